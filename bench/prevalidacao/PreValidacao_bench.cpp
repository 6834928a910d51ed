// Pre-validating and writing the send file for a sub-group of 50,000 pending
// inclusions with two coverages each, beside one full read of MOVIMENTO and
// MOVIMENTO_COB by the bare engine in the same run. Prints both times and
// their ratio.
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/exchange/GerarTxt.h"
#include "kormov/exchange/PreValidacao.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

// Each pending inclusion gets one MOVIMENTO row and two MOVIMENTO_COB rows, 150,000 rows in all.
constexpr int kPessoas = 50000;
const QString kGrupo = QStringLiteral("0000012340001");

// Holds the temporary folder, the offscreen application and the context whose database is filled
// once by povoa.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<QApplication> app;
    kormov::Contexto ctx;
    double ultimaLeitura = 0;

    Ambiente() {
        // These variables are set before QApplication is built, so no display is needed and the
        // program folder is the temporary one.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("KORMOV_PASTA", QFile::encodeName(pasta.path()));
        // The statics keep argc and argv alive for as long as the QApplication that refers to
        // them.
        static int argc = 1;
        static char nome[] = "bench_prevalidacao";
        static char* argv[] = {nome, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        platform::ui::MessageBoxSeam::arm();
        const platform::Settings settings(
            QDir(pasta.path()).filePath(QStringLiteral("KORMOV.ini")));
        // Makes sure the ini file exists before its database password is read on the next line.
        settings.ensureFile();
        ctx.Conexao_Banco = kormov::criaBancoNovo(
            QDir(pasta.path()).filePath(QStringLiteral("KORMOV.mdb")), settings.databasePassword());
        // povoa must run before the PARAMETRO query, or carregaParametro would find no row for
        // kGrupo.
        povoa();
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT * FROM PARAMETRO WHERE SBG_CODSBG = ?"), {kGrupo});
        ctx.Subgrupo_Atual.Codigo = kGrupo;
        ctx.Subgrupo_Atual.carregaParametro(rs);
    }

    void povoa() {
        auto& b = ctx.Conexao_Banco;
        // A single transaction holds all inserts and is committed at the end. Without it, each of
        // the roughly 150,000 inserts would commit on its own.
        platform::db::Transaction t(b);
        b.execute(QStringLiteral(
                      "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_CIA, SBG_UOP, SBG_RAMO, SBG_INICVIG, "
                      "SBG_TERMVIG, SBG_DTULTFAT, SBG_DAT_EMIS_FATURA, SBG_DPS, SBG_NOVO, "
                      "SBG_MATR, SBG_IMPRDPS, SBG_FLG_MIGR, SBG_FLG_ACEITO, SBG_BLOQ) VALUES (?, "
                      "'05886', '000000123', 930, '2026/01/01', '2026/01/31', '2025/12/01', "
                      "'2099/12/31', 'N', 'N', 'S', 'N', 'N', 'S', 0)"),
                  {kGrupo});
        b.execute(QStringLiteral(
                      "INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, "
                      "PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, "
                      "PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, "
                      "PLA_IDC_COB_FILHO) VALUES (?, 1, 'MS', 'VG', 2, 3, 18, 60, 0, 0, 0, 0, 0, "
                      "'A')"),
                  {kGrupo});
        // Both coverages belong to branch 930 and plan 1. Only 19 is flagged principal, and both
        // are obligatory.
        for (int cob : {19, 27}) {
            b.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                                     "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, "
                                     "COB_COD_COB, COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) "
                                     "VALUES (?, 0, 0, 1, 1, 930, ?, 100, ?, 'S')"),
                      {kGrupo, cob, cob == 19 ? QStringLiteral("S") : QStringLiteral("N")});
        }
        // The limit row covers coverage 27 only, from 1000 to 50000, and the 10000 capital given
        // below lies inside it.
        b.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, "
                                 "PLL_TIPO_DEP, PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, "
                                 "PLL_LIMITE_CAP_MAX) VALUES (?, 1, 1, 930, 27, 1000, 50000)"),
                  {kGrupo});
        // The plan's scale has a salary multiplier of 10 and capitals from 10000 to 500000.
        b.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_SALARIO_MIN, "
                                 "ESC_IDADE_MIN, ESC_CARGO, ESC_SALARIO_MAX, ESC_IDADE_MAX, "
                                 "ESC_MULTSAL, ESC_CAPMIN, ESC_CAPMAX) VALUES "
                                 "(?, 1, 0, 0, '', 0, 0, 10, 10000, 500000)"),
                  {kGrupo});
        for (int i = 0; i < kPessoas; ++i) {
            // The CPF runs from 10000000000 up to 10000049999, one per person, and the
            // registration is M-0 to M-49999.
            const double cpf = 10000000000.0 + i;
            b.execute(
                QStringLiteral(
                    "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, "
                    "MOV_NOME, MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, "
                    "MOV_MATRICULA, MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, "
                    "MOV_DOCTO_EMISS, MOV_SALARIO_ANT, MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, "
                    "MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, MOV_GRUPO_DE, MOV_PLANO_DE, "
                    "MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, MOV_FLGDUPL, MOV_CERTIFIC_TIT, "
                    "MOV_CPF_NOVO) VALUES (?, ?, 1, 0, 'JOAO DA CONCEICAO ARAUJO', "
                    "'1980/06/15', 1, 2, 1, '2026/01/01', ?, '12345678', '9', 'SSP', "
                    "'10/02/1998', 0, 1, 'ANALISTA', '2010/03/01', 3000, 0, 'S', 0, 0, 1, 1, "
                    "'N', 'N', 0, 0)"),
                {kGrupo, cpf, QStringLiteral("M-%1").arg(i)});
            // Coverage 19 gets 30000 and coverage 27 gets 10000, the same for every person.
            for (const auto& [cob, valor] : {std::pair{19, 30000}, {27, 10000}}) {
                b.execute(QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                                         "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                                         "MOV_COB_VALANT) VALUES (?, ?, 1, 930, ?, ?, 0)"),
                          {kGrupo, cpf, cob, valor});
            }
        }
        t.commit();
    }
};

Ambiente& ambiente() {
    // The environment is built on the first call, including the full fill, and later calls and
    // both benchmarks reuse it.
    static Ambiente a;
    return a;
}

// Every column of every row, stepped by the engine alone.
void leTabela(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // Both queries passed in have exactly one placeholder, the sub-group code.
    sqlite3_bind_text(st, 1, "0000012340001", -1, SQLITE_STATIC);
    const int colunas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            // Asking for every column as text makes the engine read and convert each value.
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
    }
    sqlite3_finalize(st);
}

void LeituraCompleta(benchmark::State& state) {
    Ambiente& a = ambiente();
    for (auto _ : state) {
        leTabela(a.ctx.Conexao_Banco.handle(), "SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ?");
        leTabela(a.ctx.Conexao_Banco.handle(),
                 "SELECT * FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?");
    }
}
// The iteration count is fixed at 5 rather than chosen by the library.
BENCHMARK(LeituraCompleta)->Unit(benchmark::kMillisecond)->Iterations(5);

// Wall and processor time of one call.
struct Tempo {
    double parede = 0;
    double processador = 0;
};

// The result is in seconds. The processor time covers all threads of the process. With c0 = 1 s
// 900000000 ns and c1 = 2 s 100000000 ns, the result is 1 + (−0.8) = 0.2 s, so a negative
// nanosecond difference still comes out right.
template <typename F>
Tempo mede(F&& f) {
    timespec c0{};
    timespec c1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    return {std::chrono::duration<double>(t1 - t0).count(),
            static_cast<double>(c1.tv_sec - c0.tv_sec) +
                static_cast<double>(c1.tv_nsec - c0.tv_nsec) / 1e9};
}

void PreValidaEGeraArquivo(benchmark::State& state) {
    Ambiente& a = ambiente();
    // The bare read runs right before each run, so both meet the same load
    // on a shared machine; the ratios are of the sums.
    Tempo leitura;
    Tempo total;
    for (auto _ : state) {
        // Pausing keeps the bare read out of the library's own time, though mede still records it
        // for the ratios.
        state.PauseTiming();
        const Tempo l = mede([&a] {
            leTabela(a.ctx.Conexao_Banco.handle(), "SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ?");
            leTabela(a.ctx.Conexao_Banco.handle(),
                     "SELECT * FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?");
        });
        leitura.parede += l.parede;
        leitura.processador += l.processador;
        state.ResumeTiming();
        bool ok = true;
        const Tempo t = mede([&a, &state, &ok] {
            // A fresh pre-validation runs each time. GerarTxt only runs after it succeeds, and it
            // takes what that pre-validation read.
            kormov::PreValidacao pv(a.ctx);
            if (!pv.PRE_VALIDACAO()) {
                state.SkipWithError("pre-validation failed");
                ok = false;
                return;
            }
            if (!kormov::GerarTxt(a.ctx, pv.leitura())) {
                state.SkipWithError("no send file");
                ok = false;
            }
        });
        if (!ok) {
            // After a failure the benchmark ends without setting its counters.
            return;
        }
        total.parede += t.parede;
        total.processador += t.processador;
    }
    // leitura_ms is the mean wall time of the bare read per iteration. razao divides the sums: a
    // total of 10 s against a read of 2 s gives 5.
    state.counters["leitura_ms"] = leitura.parede * 1000 / static_cast<double>(state.iterations());
    state.counters["razao"] = total.parede / leitura.parede;
    state.counters["razao_cpu"] = total.processador / leitura.processador;
}
// The count matches LeituraCompleta's, so both report over five runs.
BENCHMARK(PreValidaEGeraArquivo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
