// Moving a plan of 50,000 insured lives to a plan of another group (each
// titular's main capital against the destination scale, the transferred-in
// row and its coverage written there, the origin row marked transferred out,
// one transaction), beside the bare engine doing the same writes on an
// identical encrypted file: the origin rows read, and for each life its
// coverage read, the destination row and its coverage inserted and the
// origin row marked, through prepared statements in one transaction. The two
// sides run in turns; prints each side's fastest round, their ratio and the
// median of the rounds' ratios.
#include "bench/support/BancoBruto.h"
#include "bench/support/Cronometro.h"
#include "bench/support/Principal.h"
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/transfers/TransfereSegurados.h"
#include "platform/errors/Error.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kVidas = 50000;
const QString kOrigem = QStringLiteral("1234567890001");
const QString kDestino = QStringLiteral("1234567890002");
const QString kChave = QStringLiteral("BENCH-KEY");

using bench::Comando;
using bench::passo;

// Both groups with plan 1 (main coverage 930/19, a scale of 10.000 to
// 400.000), and the origin plan's 50,000 titulars with their capitals.
platform::db::Connection banco(const QString& caminho) {
    QFile::remove(caminho);
    auto c = kormov::criaBancoNovo(caminho, kChave);
    platform::db::Transaction t(c);
    for (const QString& g : {kOrigem, kDestino}) {
        bench::insereGrupoComPlanoUm(c, g,
                                     {.cobertura = QStringLiteral("VG"),
                                      .tpconj = 1,
                                      .multsal = 0,
                                      .inicioVigencia = QStringLiteral("2025/01/01")});
    }
    sqlite3* db = c.handle();
    const Comando mov(
        db,
        "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
        "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
        "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
        "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
        "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
        "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, 1, 0, 'SEGURADO', "
        "'1980/06/15', 1, 2, 0, '2025/01/01', 'M', '', '', '', '00/00/0000', 0, 1, "
        "'ANALISTA', '2020/03/01', 3000, ?, 'S', '2025/01/01', 0, 0, 1, 1, '', '', 0, 0)");
    const Comando cob(db,
                      "INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                      "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                      "MOV_COB_VALANT) VALUES (?, ?, 1, 930, 19, ?, 0)");
    const QByteArray codigo = kOrigem.toUtf8();
    for (int i = 0; i < kVidas; ++i) {
        const qint64 cpf = 10000000000LL + i;
        sqlite3_bind_text(mov.s, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(mov.s, 2, cpf);
        sqlite3_bind_int(mov.s, 3, i + 1);
        passo(db, mov.s);
        sqlite3_bind_text(cob.s, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(cob.s, 2, cpf);
        sqlite3_bind_double(cob.s, 3, 5000 + (i % 100) * 5000);
        passo(db, cob.s);
    }
    t.commit();
    return c;
}

// The columns of a movement row, in the table's order, and the positions of
// those the move changes.
constexpr int kColunas = 31;
constexpr int kCodsbg = 0;
constexpr int kCpf = 1;
constexpr int kTpmov = 8;
constexpr int kPlano = 16;
constexpr int kFlagProposta = 21;
constexpr int kDtmov = 22;
constexpr int kGrupoDe = 23;
constexpr int kPlanoDe = 24;

struct LiberaValor {
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using Valor = std::unique_ptr<sqlite3_value, LiberaValor>;

// The same move by the engine alone: the origin plan's titulars read whole
// (the writes below change the table the read walks), then for each one its
// coverage read, the destination row and its coverage inserted and the
// origin row marked transferred out. Answers the lives moved.
int transferenciaBruta(sqlite3* db) {
    const QByteArray origem = kOrigem.toUtf8();
    const QByteArray destino = kDestino.toUtf8();
    const char* inicio = "2025/01/01";
    const char* hoje = "2026/01/01";
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const Comando linhas(db,
                         "SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 AND "
                         "MOV_PLANO = 1 AND MOV_TPMOV IN (0, 1, 2, 4)");
    const Comando capitais(db,
                           "SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT "
                           "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                           "AND MOV_COB_TIPO = 1");
    const Comando insereLinha(db,
                              "INSERT INTO MOVIMENTO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const Comando insereCapital(db, "INSERT INTO MOVIMENTO_COB VALUES (?, ?, 1, ?, ?, ?, ?)");
    const Comando marca(db,
                        "UPDATE MOVIMENTO SET MOV_TPMOV = 5, MOV_FLAG_PROPOSTA = 'S', "
                        "MOV_DTMOV = ? WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = 1 "
                        "AND MOV_TPMOV IN (0, 2, 4)");
    std::vector<std::vector<Valor>> lidas;
    sqlite3_bind_text(linhas.s, 1, origem.constData(), -1, SQLITE_STATIC);
    while (sqlite3_step(linhas.s) == SQLITE_ROW) {
        std::vector<Valor> linha;
        linha.reserve(kColunas);
        for (int c = 0; c < kColunas; ++c) {
            linha.emplace_back(sqlite3_value_dup(sqlite3_column_value(linhas.s, c)));
        }
        lidas.push_back(std::move(linha));
    }
    sqlite3_reset(linhas.s);
    int movidas = 0;
    for (const auto& linha : lidas) {
        sqlite3_value* cpf = linha[kCpf].get();
        sqlite3_bind_text(capitais.s, 1, origem.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(capitais.s, 2, cpf);
        while (sqlite3_step(capitais.s) == SQLITE_ROW) {
            sqlite3_bind_text(insereCapital.s, 1, destino.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_value(insereCapital.s, 2, cpf);
            for (int c = 0; c < 4; ++c) {
                sqlite3_bind_value(insereCapital.s, 3 + c, sqlite3_column_value(capitais.s, c));
            }
            passo(db, insereCapital.s);
        }
        sqlite3_reset(capitais.s);
        for (int c = 0; c < kColunas; ++c) {
            sqlite3_bind_value(insereLinha.s, c + 1, linha[c].get());
        }
        sqlite3_bind_text(insereLinha.s, kCodsbg + 1, destino.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insereLinha.s, kTpmov + 1, 4);
        sqlite3_bind_int(insereLinha.s, kPlano + 1, 1);
        sqlite3_bind_text(insereLinha.s, kFlagProposta + 1, "S", 1, SQLITE_STATIC);
        sqlite3_bind_text(insereLinha.s, kDtmov + 1, hoje, -1, SQLITE_STATIC);
        sqlite3_bind_int(insereLinha.s, kGrupoDe + 1, 1);
        sqlite3_bind_int(insereLinha.s, kPlanoDe + 1, 1);
        passo(db, insereLinha.s);
        sqlite3_bind_text(marca.s, 1, inicio, -1, SQLITE_STATIC);
        sqlite3_bind_text(marca.s, 2, origem.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_value(marca.s, 3, cpf);
        passo(db, marca.s);
        ++movidas;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return movidas;
}

int linhasNoDestino(platform::db::Connection& c) {
    return c
        .scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?"),
                {kDestino})
        .toInt();
}

void TransferenciaAoLadoDaEscrita(benchmark::State& state) {
    for (auto _ : state) {
        bench::Tempos transferencia;
        bench::Tempos bruto;
        for (int rodada = 0; rodada < bench::kRodadas && !state.error_occurred(); ++rodada) {
            // Both files are made and opened before the clock.
            QTemporaryDir pasta;
            kormov::Contexto ctx;
            ctx.Conexao_Banco = banco(pasta.filePath(QStringLiteral("KORMOV.mdb")));
            ctx.Subgrupo_Atual.Codigo = kOrigem;
            ctx.Subgrupo_Atual.Prefixo_Apolice = kOrigem.left(9);
            ctx.Subgrupo_Atual.SBG_INICVIG = QDate(2025, 1, 1);
            auto bruta = banco(pasta.filePath(QStringLiteral("BRUTO.mdb")));
            kormov::ContagemTransferencia contagem;
            int movidas = 0;
            const auto medeTransferencia = [&] {
                try {
                    kormov::TransfereSegurados t(ctx, 1, 1, 2, 1, QString());
                    const bench::Cronometro c;
                    contagem = t.move();
                    transferencia.conta(c);
                } catch (const platform::Error& e) {
                    state.SkipWithError(e.description().toStdString().c_str());
                }
            };
            const auto medeBruto = [&] {
                const bench::Cronometro c;
                movidas = transferenciaBruta(bruta.handle());
                bruto.conta(c);
            };
            bench::emTurnos(rodada, medeTransferencia, medeBruto);
            if (!state.error_occurred() &&
                (contagem.Transferidos != kVidas || linhasNoDestino(ctx.Conexao_Banco) != kVidas ||
                 movidas != kVidas || linhasNoDestino(bruta) != kVidas)) {
                state.SkipWithError("a side did not move every life");
            }
            ctx.Conexao_Banco.close();
            bruta.close();
        }
        state.SetIterationTime(transferencia.parede / 1e3);
        state.counters["vidas"] = kVidas;
        state.counters["transferencia_ms"] = transferencia.parede;
        state.counters["bruta_ms"] = bruto.parede;
        state.counters["razao"] = transferencia.parede / bruto.parede;
        state.counters["razao_mediana"] =
            bench::medianaDasRazoes(transferencia.paredes, bruto.paredes);
        if (!state.error_occurred()) {
            bench::imprimeRazoes("transferencia", transferencia, "escrita bruta", bruto);
            std::printf("alvo: razao 1.5 ou menos\n");
        }
    }
}

}  // namespace

BENCHMARK(TransferenciaAoLadoDaEscrita)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The run's progress and pointer need a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return bench::rodaBenchmarks(argc, argv);
}
