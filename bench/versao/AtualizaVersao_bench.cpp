// Upgrading a version "4.0" database of a sub-group with 50,000 insured lives
// (their invoice rows and their pending movements in the per-column layout)
// to 6.4, beside the bare engine leaving the same two large tables and their
// per-coverage rows with set statements, each table made once. The two sides
// run in turns; prints each side's fastest round, their ratio and the median
// of the rounds' ratios.
#include "bench/support/Cronometro.h"
#include "bench/support/Principal.h"
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/startup/AlteraTabelaVersao.h"
#include "platform/db/Connection.h"
#include "tests/support/BancoAntigo.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

// Each life adds one VIDAS row and one MOVIMENTO row to the template, so both tables start with
// 50,000 rows.
constexpr int kVidas = 50000;
const QString kSenha = QStringLiteral("PZLWNE");

// The template database, made once.
const QString& modelo() {
    // Static, so the folder and the template file in it last until the program ends. The lambda
    // below runs on the first call only, and later calls return the same path.
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(QStringLiteral("modelo.mdb"));
        platform::db::Connection banco =
            testsupport::criaBancoAntigo(c, kSenha, QStringLiteral("4.0"));
        // The whole fill is one transaction, committed below.
        platform::db::Transaction t(banco);
        const QString s = QStringLiteral("0000000010001");
        testsupport::insere(banco, QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO"},
                            {s, 817});
        // Five plans; lives are spread over them by 1 + i % 5, so life 7 is in plan 3.
        for (int p = 1; p <= 5; ++p) {
            testsupport::insere(banco, QStringLiteral("PLANO"),
                                {"PLA_CODSBG", "PLA_PLANO", "PLA_TIPO_COBERT", "PLA_TPDEPEND",
                                 "PLA_CAPMAX_MA", "PLA_DEP_CAP_MN"},
                                {s, p, QStringLiteral("VG"), 3, 100000, 10000});
        }
        for (int i = 0; i < kVidas; ++i) {
            const QString nome = QStringLiteral("SEGURADO NUMERO %1").arg(i);
            // The three capitals set here are nonzero, so each of them yields one VIDAS_COB row
            // per life in motorPuro.
            testsupport::insere(banco, QStringLiteral("VIDAS"),
                                {"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC",
                                 "VIDA_TPMOV", "VIDA_NOME", "VIDA_PLANO", "VIDA_SALARIO",
                                 "VIDA_CAP_COBERT_MN", "VIDA_CAP_COBERT_MA", "VIDA_CAP_COBERT_IP"},
                                {s, 1, 0, i, 1, nome, 1 + i % 5, 3000 + i, 50000, 25000, 12500});
            // MOV_VALOR_MN and MOV_VALOR_MA are nonzero, so each of them yields a MOVIMENTO_COB
            // row per life in motorPuro.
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

// QFile::copy does not overwrite an existing file, so the previous round's copy is removed first.
// Each round thus starts from the untouched template.
QString copiaDoModelo(const QTemporaryDir& pasta, const char* nome) {
    const QString destino = pasta.filePath(QString::fromLatin1(nome));
    QFile::remove(destino);
    QFile::copy(modelo(), destino);
    return destino;
}

// Runs one statement or more. On failure it throws the engine's message, or "?" when there is
// none, after freeing the message buffer. The measured lambdas catch the throw and skip the
// benchmark with that text.
void executa(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// A linear search by exact name. It returns a reference into the schema list, which is why
// reconstroi copies the entry before renaming it.
const kormov::TabelaEsquema& declarada(const QString& nome) {
    for (const auto& t : kormov::esquema64()) {
        if (t.nome == nome) {
            return t;
        }
    }
    throw std::logic_error("no table " + nome.toStdString());
}

QStringList colunasAntigas(platform::db::Connection& banco, const QString& tabela) {
    QStringList colunas;
    auto rs = banco.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabela));
    for (; !rs.atEnd(); rs.moveNext()) {
        colunas << rs.text(QStringLiteral("name"));
    }
    return colunas;
}

// The table as the new version declares it (columns, key), filled from the
// old one once: a kept column copied, or as `expressoes` changes it; a
// column the upgrade adds given the value the upgrade gives it.
void reconstroi(sqlite3* db, platform::db::Connection& banco, const QString& nome,
                const std::map<QString, QString>& expressoes) {
    // Each new column gets, in this order: its expression from expressoes, else the old column of
    // the same name, else NULL. Old columns the new declaration lacks are not copied.
    const QStringList antigas = colunasAntigas(banco, nome);
    kormov::TabelaEsquema nova = declarada(nome);
    // The copy is created beside the old table, whose name is still taken until the DROP.
    nova.nome = nome + QStringLiteral("_NOVA");
    QStringList destino;
    QStringList origem;
    for (const auto& c : nova.colunas) {
        destino << c.nome;
        const auto e = expressoes.find(c.nome);
        if (e != expressoes.end()) {
            origem << e->second;
        } else {
            origem << (antigas.contains(c.nome) ? c.nome : QStringLiteral("NULL"));
        }
    }
    // The order of these steps is required. The rename can only take the name after the DROP frees
    // it, and the DROP must follow the copy it feeds.
    executa(db, kormov::comandoCriacao(nova));
    executa(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                    .arg(nova.nome, destino.join(QStringLiteral(", ")),
                         origem.join(QStringLiteral(", ")), nome));
    executa(db, QStringLiteral("DROP TABLE %1").arg(nome));
    executa(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nova.nome, nome));
}

// The bare engine doing what the upgrade must leave in the two large
// tables, each once, in one transaction: the per-coverage tables as the new
// version declares them (with their keys) filled by one set statement per
// coverage, then the lives and the movements rebuilt as the new version
// declares them, the columns the upgrade adds filled and the codes it
// changes changed, the movements' index made again.
void motorPuro(platform::db::Connection& banco) {
    sqlite3* db = banco.handle();
    executa(db, QStringLiteral("BEGIN"));
    // The coverage tables are filled first, because their SELECTs read the per-column capitals and
    // values that the rebuilds below leave out wherever the new declaration lacks them.
    executa(db, kormov::comandoCriacao(declarada(QStringLiteral("VIDAS_COB"))));
    executa(db, kormov::comandoCriacao(declarada(QStringLiteral("MOVIMENTO_COB"))));
    // Maps each column suffix to a branch and coverage pair. Example: "MA" gives 817/27, so a
    // VIDA_CAP_COBERT_MA of 25,000 becomes a VIDAS_COB row with 817, 27 and 25,000.
    const struct {
        const char* sufixo;
        int ramo;
        int cobertura;
    } pares[] = {{"MN", 930, 19},  {"MA", 817, 27},  {"IP", 817, 35},
                 {"DMH", 817, 51}, {"MAJ", 817, 54}, {"DIT", 817, 55}};
    for (const auto& p : pares) {
        // The three arg calls fill %1, %2 and %3 in turn. The positional SELECT must match
        // VIDAS_COB's declared column order, and a zero capital produces no row.
        executa(db,
                QStringLiteral("INSERT INTO VIDAS_COB SELECT VIDA_CODSBG, VIDA_FATURA, "
                               "VIDA_REFAT, VIDA_CERTIFIC, VIDA_TPMOV, 0, %2, %3, "
                               "VIDA_CAP_COBERT_%1, '' FROM VIDAS WHERE VIDA_CAP_COBERT_%1 <> 0")
                    .arg(QString::fromLatin1(p.sufixo))
                    .arg(p.ramo)
                    .arg(p.cobertura));
        // A row is kept when either the current or the previous value is nonzero. A NULL compares
        // as neither, and IFNULL stores a NULL that reaches the insert as 0.
        executa(db, QStringLiteral("INSERT INTO MOVIMENTO_COB SELECT MOV_CODSBG, MOV_CPF, "
                                   "MOV_TIPO, %2, %3, IFNULL(MOV_VALOR_%1, 0), "
                                   "IFNULL(MOV_VALANT_%1, 0) FROM MOVIMENTO WHERE MOV_VALOR_%1 "
                                   "<> 0 OR MOV_VALANT_%1 <> 0")
                        .arg(QString::fromLatin1(p.sufixo))
                        .arg(p.ramo)
                        .arg(p.cobertura));
    }
    // These are SQL expressions spliced in as text: the number 0 and a one-space string literal.
    const QString zero = QStringLiteral("0");
    const QString branco = QStringLiteral("' '");
    // Codes 7 and 8 become 10 and 11, and any other code is kept; the template's 1 stays 1.
    reconstroi(
        db, banco, QStringLiteral("VIDAS"),
        {{QStringLiteral("VIDA_TPMOV"),
          QStringLiteral("CASE VIDA_TPMOV WHEN 7 THEN 10 WHEN 8 THEN 11 ELSE VIDA_TPMOV END")},
         {QStringLiteral("VIDA_VAL_ASSIST1"), zero},
         {QStringLiteral("VIDA_VAL_ASSIST2"), zero},
         {QStringLiteral("VIDA_COD_SERV1"), zero},
         {QStringLiteral("VIDA_COD_SERV2"), zero},
         {QStringLiteral("VIDA_ULT_POS"), QStringLiteral("'S'")},
         {QStringLiteral("VIDA_SINAL_VG"), branco},
         {QStringLiteral("VIDA_SINAL_AP"), branco},
         {QStringLiteral("VIDA_SINAL_TOT"), branco},
         {QStringLiteral("VIDA_SEQ_MOV"), zero},
         {QStringLiteral("VIDA_TP_MOV_MULT"), zero}});
    // MOV_ESTCIVIL 5 becomes 4; every other value is copied unchanged.
    reconstroi(db, banco, QStringLiteral("MOVIMENTO"),
               {{QStringLiteral("MOV_ESTCIVIL"),
                 QStringLiteral("CASE WHEN MOV_ESTCIVIL = 5 THEN 4 ELSE MOV_ESTCIVIL END")},
                {QStringLiteral("MOV_FLGDUPL"), QStringLiteral("'N'")},
                {QStringLiteral("MOV_CERTIFIC_TIT"), zero},
                {QStringLiteral("MOV_CPF_NOVO"), zero}});
    // Dropping the old MOVIMENTO also dropped its indexes, so they are created again on the
    // rebuilt table.
    kormov::garanteIndices(banco);
    executa(db, QStringLiteral("COMMIT"));
}

int linhas(platform::db::Connection& banco, const char* tabela) {
    return banco.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabela)))
        .toInt();
}

void Atualiza40Para64AoLadoDoMotor(benchmark::State& state) {
    // The folder holds both copies and is reused by every round.
    QTemporaryDir pasta;
    // Builds the template here, so the first round's copy finds it already made.
    modelo();
    for (auto _ : state) {
        bench::Tempos programa;
        bench::Tempos motor;
        for (int rodada = 0; rodada < bench::kRodadas && !state.error_occurred(); ++rodada) {
            // Both copies are made and opened before the clock.
            kormov::Contexto contexto;
            // Opening and keying both copies happen outside the timed lambdas.
            contexto.Conexao_Banco.open(copiaDoModelo(pasta, "programa.mdb"), kSenha);
            platform::db::Connection bare;
            bare.open(copiaDoModelo(pasta, "motor.mdb"), kSenha);
            const auto medePrograma = [&] {
                try {
                    const bench::Cronometro c;
                    kormov::executaCadeiaVersao(contexto, QStringLiteral("4.0"), {});
                    programa.conta(c);
                } catch (const std::exception& e) {
                    state.SkipWithError(e.what());
                }
            };
            const auto medeMotor = [&] {
                try {
                    const bench::Cronometro c;
                    motorPuro(bare);
                    motor.conta(c);
                } catch (const std::exception& e) {
                    state.SkipWithError(e.what());
                }
            };
            bench::emTurnos(rodada, medePrograma, medeMotor);
            if (!state.error_occurred()) {
                // Only row counts are compared, not values. Every table that differs calls
                // SkipWithError again.
                for (const char* t : {"VIDAS", "VIDAS_COB", "MOVIMENTO", "MOVIMENTO_COB"}) {
                    if (linhas(contexto.Conexao_Banco, t) != linhas(bare, t)) {
                        state.SkipWithError("the two sides left different rows");
                    }
                }
            }
            // Both connections are closed before the next round removes and replaces their files.
            contexto.Conexao_Banco.close();
            bare.close();
        }
        // The wall-clock figures are in milliseconds; dividing by 1e3 gives the seconds that
        // manual time expects.
        state.SetIterationTime(programa.parede / 1e3);
        state.counters["programa_ms"] = programa.parede;
        state.counters["motor_ms"] = motor.parede;
        state.counters["razao"] = programa.parede / motor.parede;
        // The median of the per-round ratios is less swayed by a single slow round than the ratio
        // of the two totals.
        state.counters["razao_mediana"] = bench::medianaDasRazoes(programa.paredes, motor.paredes);
        if (!state.error_occurred()) {
            bench::imprimeRazoes("atualizacao", programa, "motor", motor);
            std::printf("alvo: razao 2 ou menos\n");
        }
    }
}

}  // namespace

// The state loop runs once; all repetition comes from the kRodadas rounds inside it.
BENCHMARK(Atualiza40Para64AoLadoDoMotor)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Always forces the offscreen platform, even when the environment names another.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::rodaBenchmarks(argc, argv);
}
