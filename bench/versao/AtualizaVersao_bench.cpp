// Upgrading a version "4.0" database of a sub-group with 50,000 insured lives
// (their invoice rows and their pending movements in the per-column layout)
// to 6.4, beside the bare engine moving the same rows of the two large tables
// with set statements. Prints both times and their ratio.
#include "kormov/common/Contexto.h"
#include "kormov/startup/AlteraTabelaVersao.h"
#include "platform/db/Connection.h"
#include "tests/support/BancoAntigo.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr int kVidas = 50000;
const QString kSenha = QStringLiteral("PZLWNE");

QApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "bench_versao";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The template database, made once.
const QString& modelo() {
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(QStringLiteral("modelo.mdb"));
        platform::db::Connection banco =
            testsupport::criaBancoAntigo(c, kSenha, QStringLiteral("4.0"));
        platform::db::Transaction t(banco);
        const QString s = QStringLiteral("0000000010001");
        testsupport::insere(banco, QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"},
                            {s, 817});
        for (int p = 1; p <= 5; ++p) {
            testsupport::insere(banco, QStringLiteral("PLANO"),
                                {"PLA_CODSBG", "PLA_PLANO", "PLA_TIPO_COBERT", "PLA_TPDEPEND",
                                 "PLA_CAPMAX_MA", "PLA_DEP_CAP_MN"},
                                {s, p, QStringLiteral("VG"), 3, 100000, 10000});
        }
        for (int i = 0; i < kVidas; ++i) {
            const QString nome = QStringLiteral("SEGURADO NUMERO %1").arg(i);
            testsupport::insere(banco, QStringLiteral("VIDAS"),
                                {"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC",
                                 "VIDA_TPMOV", "VIDA_NOME", "VIDA_PLANO", "VIDA_SALARIO",
                                 "VIDA_CAP_COBERT_MN", "VIDA_CAP_COBERT_MA", "VIDA_CAP_COBERT_IP"},
                                {s, 1, 0, i, 1, nome, 1 + i % 5, 3000 + i, 50000, 25000, 12500});
            testsupport::insere(banco, QStringLiteral("MOVIMENTO"),
                                {"MOV_CODSBG", "MOV_CPF", "MOV_TIPO", "MOV_NOME", "MOV_PLANO",
                                 "MOV_TPMOV", "MOV_VALOR_MN", "MOV_VALOR_MA"},
                                {s, 10000000000.0 + i, 1, nome, 1 + i % 5, 2, 50000, 25000});
        }
        t.commit();
        return c;
    }();
    return caminho;
}

QString copiaDoModelo(const QTemporaryDir& pasta, const char* nome) {
    const QString destino = pasta.filePath(QString::fromLatin1(nome));
    QFile::remove(destino);
    QFile::copy(modelo(), destino);
    return destino;
}

void executa(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// The bare engine: the new rows of lives and movements as set statements and
// the two tables rebuilt without their per-coverage columns, in one
// transaction.
void motorPuro(platform::db::Connection& banco) {
    sqlite3* db = banco.handle();
    executa(db, "BEGIN");
    executa(db,
            "CREATE TABLE VIDAS_COB (VIDA_COB_CODSBG TEXT, VIDA_COB_FATURA INTEGER, "
            "VIDA_COB_REFAT INTEGER, VIDA_COB_CERTIFIC DOUBLE, VIDA_COB_TPMOV TINYINT, "
            "VIDA_COB_SEQ_MOV DOUBLE, VIDA_COB_RAMO INTEGER, VIDA_COB_COD INTEGER, "
            "VIDA_COB_CAP_COBERT DOUBLE, VIDA_COB_SINAL_CAP TEXT)");
    executa(db,
            "CREATE TABLE MOVIMENTO_COB (MOV_COB_CODSBG TEXT, MOV_COB_CPF DOUBLE, "
            "MOV_COB_TIPO SMALLINT, MOV_COB_RAMO INTEGER, MOV_COB_COD INTEGER, "
            "MOV_COB_VALOR DOUBLE, MOV_COB_VALANT DOUBLE)");
    const struct {
        const char* sufixo;
        int ramo;
        int cobertura;
    } pares[] = {{"MN", 930, 19},  {"MA", 817, 27},  {"IP", 817, 35},
                 {"DMH", 817, 51}, {"MAJ", 817, 54}, {"DIT", 817, 55}};
    for (const auto& p : pares) {
        const std::string vidas =
            "INSERT INTO VIDAS_COB SELECT VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, VIDA_CERTIFIC, "
            "VIDA_TPMOV, 0, " +
            std::to_string(p.ramo) + ", " + std::to_string(p.cobertura) + ", VIDA_CAP_COBERT_" +
            p.sufixo + ", '' FROM VIDAS WHERE VIDA_CAP_COBERT_" + p.sufixo + " <> 0";
        executa(db, vidas.c_str());
        const std::string movimento =
            "INSERT INTO MOVIMENTO_COB SELECT MOV_CODSBG, MOV_CPF, MOV_TIPO, " +
            std::to_string(p.ramo) + ", " + std::to_string(p.cobertura) + ", IFNULL(MOV_VALOR_" +
            p.sufixo + ", 0), IFNULL(MOV_VALANT_" + p.sufixo +
            ", 0) FROM MOVIMENTO WHERE MOV_VALOR_" + p.sufixo + " <> 0 OR MOV_VALANT_" + p.sufixo +
            " <> 0";
        executa(db, movimento.c_str());
    }
    executa(db,
            "CREATE TABLE VIDAS_NOVA AS SELECT VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, "
            "VIDA_CERTIFIC, VIDA_TPMOV, VIDA_NOME, VIDA_PLANO, VIDA_SALARIO FROM VIDAS");
    executa(db, "DROP TABLE VIDAS");
    executa(db, "ALTER TABLE VIDAS_NOVA RENAME TO VIDAS");
    executa(db,
            "CREATE TABLE MOVIMENTO_NOVA AS SELECT MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_NOME, "
            "MOV_PLANO, MOV_TPMOV FROM MOVIMENTO");
    executa(db, "DROP TABLE MOVIMENTO");
    executa(db, "ALTER TABLE MOVIMENTO_NOVA RENAME TO MOVIMENTO");
    executa(db, "COMMIT");
}

double segundos(const std::function<void()>& trabalho) {
    const auto inicio = std::chrono::steady_clock::now();
    trabalho();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void BM_Atualiza40Para64(benchmark::State& state) {
    aplicacao();
    QTemporaryDir pasta;
    modelo();
    double motor = 0;
    double programa = 0;
    for (auto _ : state) {
        const QString arquivoPrograma = copiaDoModelo(pasta, "programa.mdb");
        const QString arquivoMotor = copiaDoModelo(pasta, "motor.mdb");
        kormov::Contexto contexto;
        contexto.Conexao_Banco.open(arquivoPrograma, kSenha);
        const double p =
            segundos([&] { kormov::executaCadeiaVersao(contexto, QStringLiteral("4.0"), {}); });
        contexto.Conexao_Banco.close();
        platform::db::Connection bare;
        bare.open(arquivoMotor, kSenha);
        const double m = segundos([&] { motorPuro(bare); });
        bare.close();
        state.SetIterationTime(p);
        programa += p;
        motor += m;
    }
    state.counters["programa_s"] = programa / static_cast<double>(state.iterations());
    state.counters["motor_s"] = motor / static_cast<double>(state.iterations());
    state.counters["razao"] = programa / motor;
}

BENCHMARK(BM_Atualiza40Para64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
