// Moving a plan of 50,000 insured lives to a plan of another group (each
// titular's main capital against the destination scale, the transferred-in
// row and its coverage written there, the origin row marked transferred out,
// one transaction), beside the bare engine reading the same rows and their
// coverages with one prepared statement each. Prints both times and their
// ratio.
#include "kormov/common/Contexto.h"
#include "kormov/startup/database/Esquema64.h"
#include "kormov/transfers/TransfereSegurados.h"
#include "platform/ui/MessageBox.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kVidas = 50000;
const QString kOrigem = QStringLiteral("1234567890001");
const QString kDestino = QStringLiteral("1234567890002");
const QString kChave = QStringLiteral("BENCH-KEY");

void passo(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) {
        std::fprintf(stderr, "insert failed\n");
        std::abort();
    }
    sqlite3_reset(s);
}

struct Ambiente {
    QTemporaryDir pasta;

    // Both groups with plan 1 (main coverage 930/19, a scale of 10.000 to
    // 400.000), and the origin plan's 50,000 titulars with their capitals.
    platform::db::Connection banco(const QString& nome) const {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile::remove(caminho);
        auto c = kormov::criaBancoNovo(caminho, kChave);
        platform::db::Transaction t(c);
        for (const QString& g : {kOrigem, kDestino}) {
            c.execute(QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_RAMO, SBG_BLOQ, "
                                     "SBG_INICVIG) VALUES (?, 930, 0, '2025/01/01')"),
                      {g});
            c.execute(
                QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, "
                               "PLA_TIPO_COBERT, PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, "
                               "PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, "
                               "PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) "
                               "VALUES (?, 1, 'MS', 'VG', 1, 2, 18, 65, 0, 0, 0, 0, 0, 'A')"),
                {g});
            c.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                                     "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, "
                                     "COB_COD_COB, COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) "
                                     "VALUES (?, 0, 0, 1, 1, 930, 19, 100, 'S', 'S')"),
                      {g});
            c.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_MULTSAL, "
                                     "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, 1, 0, 10000, 400000)"),
                      {g});
        }
        sqlite3* db = c.handle();
        sqlite3_stmt* mov = nullptr;
        sqlite3_stmt* cob = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
            "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
            "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
            "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
            "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
            "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, 1, 0, 'SEGURADO', "
            "'1980/06/15', 1, 2, 0, '2025/01/01', 'M', '', '', '', '00/00/0000', 0, 1, "
            "'ANALISTA', '2020/03/01', 3000, ?, 'S', '2025/01/01', 0, 0, 1, 1, '', '', 0, 0)",
            -1, &mov, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                           "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                           "MOV_COB_VALANT) VALUES (?, ?, 1, 930, 19, ?, 0)",
                           -1, &cob, nullptr);
        const QByteArray codigo = kOrigem.toUtf8();
        for (int i = 0; i < kVidas; ++i) {
            const qint64 cpf = 10000000000LL + i;
            sqlite3_bind_text(mov, 1, codigo.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(mov, 2, cpf);
            sqlite3_bind_int(mov, 3, i + 1);
            passo(mov);
            sqlite3_bind_text(cob, 1, codigo.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(cob, 2, cpf);
            sqlite3_bind_double(cob, 3, 5000 + (i % 100) * 5000);
            passo(cob);
        }
        sqlite3_finalize(mov);
        sqlite3_finalize(cob);
        t.commit();
        return c;
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

int contaLinhas(sqlite3_stmt* s) {
    int linhas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(s, c));
            }
        }
        ++linhas;
    }
    sqlite3_reset(s);
    return linhas;
}

// The rows the transfer moves, read by the engine alone.
void LeituraBruta(benchmark::State& state) {
    const Ambiente& a = ambiente();
    auto banco = a.banco(QStringLiteral("BRUTO.mdb"));
    sqlite3* db = banco.handle();
    const QByteArray codigo = kOrigem.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* mov = nullptr;
        sqlite3_stmt* cob = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 AND "
                           "MOV_PLANO = 1 AND MOV_TPMOV IN (0, 1, 2, 4)",
                           -1, &mov, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?", -1, &cob,
                           nullptr);
        sqlite3_bind_text(mov, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(cob, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const int lidas = contaLinhas(mov) + contaLinhas(cob);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(mov);
        sqlite3_finalize(cob);
        if (lidas != 2 * kVidas) {
            state.SkipWithError("the bare read missed rows");
            break;
        }
    }
}

void TransferenciaDoPlano(benchmark::State& state) {
    const Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        kormov::Contexto ctx;
        ctx.Conexao_Banco = a.banco(QStringLiteral("KORMOV.mdb"));
        ctx.Subgrupo_Atual.Codigo = kOrigem;
        ctx.Subgrupo_Atual.Prefixo_Apolice = kOrigem.left(9);
        ctx.Subgrupo_Atual.SBG_INICVIG = QDate(2025, 1, 1);
        kormov::TransfereSegurados transferencia(ctx, 1, 1, 2, 1, QString());
        state.ResumeTiming();
        const auto contagem = transferencia.move();
        state.PauseTiming();
        const int destino = ctx.Conexao_Banco
                                .scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO_COB "
                                                       "WHERE MOV_COB_CODSBG = ?"),
                                        {kDestino})
                                .toInt();
        if (contagem.Transferidos != kVidas || destino != kVidas) {
            state.SkipWithError("the transfer did not move every life");
            break;
        }
        ctx.Conexao_Banco.close();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(LeituraBruta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TransferenciaDoPlano)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both benchmarks run in this order; the ratio comes from their reports.
class RelatorioComRazao : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double ms = r.GetAdjustedRealTime();
            if (r.run_name.function_name == "LeituraBruta") {
                bruto_ = ms;
            } else if (r.run_name.function_name == "TransferenciaDoPlano" && bruto_ > 0) {
                std::printf("transferencia %.0f ms, leitura bruta %.0f ms, razao %.2f\n", ms,
                            bruto_, ms / bruto_);
            }
        }
    }

private:
    double bruto_ = 0;
};

int main(int argc, char** argv) {
    // The run's progress and pointer need a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    platform::ui::MessageBoxSeam::arm();
    benchmark::Initialize(&argc, argv);
    RelatorioComRazao relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return 0;
}
