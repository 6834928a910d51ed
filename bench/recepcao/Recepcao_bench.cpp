// The reception of an invoice of 50,000 lives with three coverages each
// (load and reconciliation, one transaction), beside the bare engine
// inserting the same rows with prepared statements into an identical
// encrypted database, in the same run. Prints the ratio of the two.
#include "kormov/common/Contexto.h"
#include "kormov/reception/Recepcao.h"
#include "kormov/startup/database/Esquema64.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ArquivoRecebidoTeste.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kVidas = 50000;
const QString kGrupo = QStringLiteral("1234567890001");

// The tables a reception writes, whose rows the bare run inserts again.
const QStringList kTabelas = {QStringLiteral("PARAMETRO"),        QStringLiteral("PLANO"),
                              QStringLiteral("PLANO_COBERTURA"),  QStringLiteral("ESCALA"),
                              QStringLiteral("PLANO_LIMITE_COB"), QStringLiteral("VIDAS"),
                              QStringLiteral("VIDAS_COB"),        QStringLiteral("MOVIMENTO"),
                              QStringLiteral("MOVIMENTO_COB"),    QStringLiteral("CONTROLES")};

testsupport::ArquivoRecebidoTeste fatura() {
    testsupport::ArquivoRecebidoTeste a(kGrupo, 1234, 0, true);
    a.definicaoMinima();
    using Capital = testsupport::ArquivoRecebidoTeste::Capital;
    testsupport::ArquivoRecebidoTeste::Vida v;
    v.capitais = {Capital{930, 19, 150000, QStringLiteral(" ")},
                  Capital{930, 27, 150000, QStringLiteral(" ")},
                  Capital{817, 35, 75000, QStringLiteral(" ")}};
    for (int i = 0; i < kVidas; ++i) {
        v.cpf = QString::number(10000000000LL + i);
        v.certificado = QString::number(i + 1);
        v.salario = QStringLiteral("%1").arg(100000 + i, 8, 10, QLatin1Char('0'));
        a.registro06(v);
    }
    return a;
}

// A program folder with a fresh database, as an installation has one.
struct Instalacao {
    QTemporaryDir pasta;
    QString banco() const { return pasta.filePath(QStringLiteral("KORMOV.mdb")); }
    QString senha() const {
        return platform::Settings(pasta.filePath(QStringLiteral("KORMOV.ini"))).databasePassword();
    }
    Instalacao() {
        qputenv("KORMOV_PASTA", QFile::encodeName(pasta.path()));
        QDir(pasta.path()).mkpath(QStringLiteral("REC"));
        QDir(pasta.path()).mkpath(QStringLiteral("GST"));
        platform::Settings(pasta.filePath(QStringLiteral("KORMOV.ini"))).ensureFile();
        kormov::criaBancoNovo(banco(), senha()).close();
    }
};

using Linhas = std::vector<std::vector<QVariant>>;
std::map<QString, std::pair<int, Linhas>> linhasGravadas;
double segundosRecepcao = 0;
double segundosInsercao = 0;

void Recepcao50000Vidas(benchmark::State& state) {
    const testsupport::ArquivoRecebidoTeste arquivo = fatura();
    for (auto _ : state) {
        Instalacao instalacao;
        const QString caminho =
            arquivo.grava(instalacao.pasta.filePath(QStringLiteral("REC/M%1.TXT").arg(kGrupo)));
        kormov::Contexto ctx;
        ctx.Conexao_Banco.open(instalacao.banco(), instalacao.senha());
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        const auto inicio = std::chrono::steady_clock::now();
        kormov::Instancia_Recepcao(ctx).Recebe(caminho);
        const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
        state.SetIterationTime(tempo.count());
        segundosRecepcao = tempo.count();

        linhasGravadas.clear();
        for (const QString& tabela : kTabelas) {
            auto rs = ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM %1").arg(tabela));
            Linhas linhas;
            for (int i = 0; i < rs.recordCount(); ++i) {
                std::vector<QVariant> linha;
                for (int j = 0; j < rs.fieldCount(); ++j) {
                    linha.push_back(rs.at(i, j));
                }
                linhas.push_back(std::move(linha));
            }
            linhasGravadas[tabela] = {rs.fieldCount(), std::move(linhas)};
        }
    }
    state.counters["vidas"] = kVidas;
}

void vincula(sqlite3_stmt* comando, int i, const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            sqlite3_bind_int64(comando, i, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(comando, i, v.toDouble());
            break;
        default:
            if (v.isNull()) {
                sqlite3_bind_null(comando, i);
            } else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(comando, i, t.constData(), static_cast<int>(t.size()),
                                  SQLITE_TRANSIENT);
            }
    }
}

void InsercaoPreparadaDasMesmasLinhas(benchmark::State& state) {
    for (auto _ : state) {
        Instalacao instalacao;
        sqlite3* banco = nullptr;
        sqlite3_open(instalacao.banco().toUtf8().constData(), &banco);
        const QByteArray senha = instalacao.senha().toUtf8();
        sqlite3_key(banco, senha.constData(), static_cast<int>(senha.size()));
        const auto inicio = std::chrono::steady_clock::now();
        sqlite3_exec(banco, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& [tabela, conteudo] : linhasGravadas) {
            QStringList marcas;
            for (int i = 0; i < conteudo.first; ++i) {
                marcas << QStringLiteral("?");
            }
            const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                       .arg(tabela, marcas.join(QLatin1Char(',')))
                                       .toUtf8();
            sqlite3_stmt* comando = nullptr;
            sqlite3_prepare_v2(banco, sql.constData(), -1, &comando, nullptr);
            for (const auto& linha : conteudo.second) {
                for (size_t i = 0; i < linha.size(); ++i) {
                    vincula(comando, static_cast<int>(i + 1), linha[i]);
                }
                if (sqlite3_step(comando) != SQLITE_DONE) {
                    state.SkipWithError(sqlite3_errmsg(banco));
                }
                sqlite3_reset(comando);
            }
            sqlite3_finalize(comando);
        }
        sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
        const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
        state.SetIterationTime(tempo.count());
        segundosInsercao = tempo.count();
        sqlite3_close(banco);
    }
}

}  // namespace

BENCHMARK(Recepcao50000Vidas)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InsercaoPreparadaDasMesmasLinhas)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::ui::MessageBoxSeam::arm();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (segundosInsercao > 0) {
        std::printf("recepção / inserção preparada: %.2f (alvo: 1.5)\n",
                    segundosRecepcao / segundosInsercao);
    }
    return 0;
}
