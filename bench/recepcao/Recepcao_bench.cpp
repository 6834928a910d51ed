// The reception of an invoice of 50,000 lives with three coverages each
// (load and reconciliation, one transaction), beside the bare engine
// inserting the same rows with prepared statements into an identical
// encrypted database, in the same run. Prints both times and their ratio,
// by the clock and by the processor time of the thread.
#include "bench/support/Cronometro.h"
#include "bench/support/Principal.h"
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ArquivoRecebidoTeste.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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
    // A whole invoice: a file of lives alone is refused as cut short.
    std::vector<testsupport::ArquivoRecebidoTeste::Vida> vidas;
    vidas.reserve(kVidas);
    for (int i = 0; i < kVidas; ++i) {
        v.cpf = QString::number(10000000000LL + i);
        v.certificado = QString::number(i + 1);
        v.salario = QStringLiteral("%1").arg(100000 + i, 8, 10, QLatin1Char('0'));
        vidas.push_back(v);
    }
    a.corpoDaFatura(vidas, testsupport::ArquivoRecebidoTeste::Boleto{});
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
// Each table's column count and rows, as the reception left them.
using Tabelas = std::map<QString, std::pair<int, Linhas>>;

Tabelas linhasGravadas(platform::db::Connection& banco) {
    Tabelas tabelas;
    for (const QString& tabela : kTabelas) {
        auto rs = banco.query(QStringLiteral("SELECT * FROM %1").arg(tabela));
        Linhas linhas;
        for (int i = 0; i < rs.recordCount(); ++i) {
            std::vector<QVariant> linha;
            for (int j = 0; j < rs.fieldCount(); ++j) {
                linha.push_back(rs.at(i, j));
            }
            linhas.push_back(std::move(linha));
        }
        tabelas[tabela] = {rs.fieldCount(), std::move(linhas)};
    }
    return tabelas;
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

// The same rows inserted by the engine alone: one transaction, one prepared
// statement per table. The engine's message when a row is refused.
QString insercaoBruta(sqlite3* banco, const Tabelas& tabelas) {
    QString falha;
    sqlite3_exec(banco, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [tabela, conteudo] : tabelas) {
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
            if (sqlite3_step(comando) != SQLITE_DONE && falha.isEmpty()) {
                falha = QString::fromUtf8(sqlite3_errmsg(banco));
            }
            sqlite3_reset(comando);
        }
        sqlite3_finalize(comando);
    }
    sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
    return falha;
}

void RecepcaoAoLadoDaInsercao(benchmark::State& state) {
    const testsupport::ArquivoRecebidoTeste arquivo = fatura();
    for (auto _ : state) {
        bench::Tempos recepcao;
        bench::Tempos bruto;
        // The rows of the first reception, which the bare side inserts in
        // every round (the reception runs first in the first round).
        Tabelas linhas;
        for (int rodada = 0; rodada < bench::kRodadas && !state.error_occurred(); ++rodada) {
            // Both databases are made and opened before the clock: the key
            // derivation is no part of the work.
            Instalacao instalacao;
            const QString caminho =
                arquivo.grava(instalacao.pasta.filePath(QStringLiteral("REC/M%1.TXT").arg(kGrupo)));
            auto banco = kormov::criaBancoNovo(
                instalacao.pasta.filePath(QStringLiteral("BRUTO.mdb")), instalacao.senha());
            kormov::Contexto ctx;
            ctx.Conexao_Banco.open(instalacao.banco(), instalacao.senha());
            ctx.Subgrupo_Atual.Codigo = kGrupo;
            const auto medeRecepcao = [&] {
                try {
                    const bench::Cronometro c;
                    kormov::Instancia_Recepcao(ctx).Recebe(caminho);
                    recepcao.conta(c);
                } catch (const platform::Error& e) {
                    state.SkipWithError(e.description().toStdString().c_str());
                    return;
                }
                if (linhas.empty()) {
                    linhas = linhasGravadas(ctx.Conexao_Banco);
                }
            };
            const auto medeBruto = [&] {
                const bench::Cronometro c;
                const QString falha = insercaoBruta(banco.handle(), linhas);
                bruto.conta(c);
                if (!falha.isEmpty()) {
                    state.SkipWithError(falha.toStdString().c_str());
                }
            };
            bench::emTurnos(rodada, medeRecepcao, medeBruto);
            const auto vidas =
                ctx.Conexao_Banco.scalar(QStringLiteral("SELECT count(*) FROM VIDAS")).toInt();
            const auto vidasBrutas =
                banco.scalar(QStringLiteral("SELECT count(*) FROM VIDAS")).toInt();
            if (!state.error_occurred() && (vidas != kVidas || vidasBrutas != kVidas)) {
                state.SkipWithError("a side did not store every life");
            }
            ctx.Conexao_Banco.close();
            banco.close();
            platform::ui::MessageBoxSeam::clear();
        }
        state.SetIterationTime(recepcao.parede / 1e3);
        state.counters["vidas"] = kVidas;
        state.counters["recepcao_ms"] = recepcao.parede;
        state.counters["bruta_ms"] = bruto.parede;
        state.counters["razao"] = recepcao.parede / bruto.parede;
        state.counters["razao_cpu"] = recepcao.cpu / bruto.cpu;
        state.counters["razao_mediana"] = bench::medianaDasRazoes(recepcao.paredes, bruto.paredes);
        if (!state.error_occurred()) {
            bench::imprimeRazoes("recepcao", recepcao, "insercao bruta", bruto);
            std::printf("alvo: razao 1.5 ou menos\n");
        }
    }
}

}  // namespace

BENCHMARK(RecepcaoAoLadoDaInsercao)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::rodaBenchmarks(argc, argv);
}
