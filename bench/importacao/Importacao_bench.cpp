// Importing a file of 50,000 inclusions in the insurer's layout (both passes:
// checks, intermediate file, applying it to MOVIMENTO and MOVIMENTO_COB),
// beside the bare engine inserting the same rows into an identical encrypted
// database with one prepared statement per table. Prints both times and
// their ratio, by the clock and by the processor time of the thread.
#include "bench/support/BancoBruto.h"
#include "bench/support/Cronometro.h"
#include "bench/support/Principal.h"
#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/database/Esquema64.h"
#include "kormov/import/ImportacaoArquivo.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/CpfTeste.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Lines in the file, and also the MOVIMENTO_COB rows and accepted lines each round must end with.
constexpr int kLinhas = 50000;
const QString kCodigo = QStringLiteral("1234567890001");
const QString kChave = QStringLiteral("BENCH-KEY");

using testsupport::cpfValido;

// A name of letters only for person i.
QString nome(int i) {
    QString sufixo;
    // Base-26 letters, least significant first. The loop runs once for 0, giving "A", and 26 gives
    // "AB".
    for (int n = i; n > 0 || sufixo.isEmpty(); n /= 26) {
        sufixo += QChar(u'A' + n % 26);
    }
    return QStringLiteral("SEGURADO ") + sufixo;
}

// One inclusion line of the insurer's layout for person i.
QString linha(int i) {
    // Every field is cut or padded to its width, so each line is 215 characters.
    QString l;
    auto campo = [&l](const QString& v, int largura) {
        l += v.left(largura).leftJustified(largura, QLatin1Char(' '));
    };
    campo(QStringLiteral("1"), 1);
    campo(QStringLiteral("1"), 1);
    campo(cpfValido(100000000 + i), 12);
    campo(nome(i), 40);
    // The same date the raw insert writes as '1980/06/15'. Likewise, the admission date below
    // matches '2020/03/01'.
    campo(QStringLiteral("15061980"), 8);
    campo(QStringLiteral("1"), 1);
    campo(QStringLiteral("2"), 1);
    campo(QStringLiteral("M%1").arg(i), 15);
    campo(QString(), 12);
    campo(QString(), 1);
    campo(QString(), 6);
    campo(QString(), 8);
    campo(QStringLiteral("0001"), 4);
    campo(QStringLiteral("ANALISTA"), 10);
    campo(QStringLiteral("01032020"), 8);
    // Seven digits that the raw side reads as cents: person 0 gives "0300000", which becomes
    // 3000.00.
    campo(QString::number(300000 + i).rightJustified(7, u'0'), 7);
    for (int k = 0; k < 6; ++k) {
        campo(QString(), 7);
    }
    campo(QString(), 8);
    campo(QString(), 12);
    campo(QString(), 9);
    campo(QString(), 1);
    campo(QString(), 4);
    campo(QString(), 4);
    return l;
}

struct Ambiente {
    QTemporaryDir pasta;
    QString arquivo;

    Ambiente() {
        // Set before anything reads the program folder. The static in ambiente() makes the file
        // written once and reused by every round.
        qputenv("KORMOV_PASTA", pasta.path().toUtf8());
        QByteArray bytes;
        for (int i = 0; i < kLinhas; ++i) {
            // Encoded in Windows-1252, with a CRLF after every line.
            bytes += platform::text::encodeWindows1252(linha(i)) + "\r\n";
        }
        arquivo = QDir(pasta.path()).filePath(QStringLiteral("MOV.TXT"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    // A fresh database with the sub-group's plan, scale and coverage.
    platform::db::Connection banco(const QString& nome) const {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        // Any file from an earlier round is removed, so each round starts on an empty database.
        QFile::remove(caminho);
        auto c = kormov::criaBancoNovo(caminho, kChave);
        bench::insereGrupoComPlanoUm(
            c, kCodigo,
            {.cobertura = QStringLiteral("CN"), .tpconj = 2, .multsal = 10, .inicioVigencia = {}});
        return c;
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// Passes the import a notices object that keeps the base class's behaviour unchanged.
struct AvisosMudos : kormov::AvisosImportacao {};

void contexto(kormov::Contexto& ctx) {
    auto& s = ctx.Subgrupo_Atual;
    s.Codigo = kCodigo;
    s.Prefixo_Apolice = kCodigo.left(9);
    s.SBG_INICVIG = QDate(2025, 1, 1);
    s.SBG_TERMVIG = QDate(2025, 12, 31);
    s.SBG_DTULTENV = QDate(2024, 12, 10);
    // Called once the three dates above are set.
    s.derivaDatas();
    s.SBG_DPS = QStringLiteral("N");
    s.SBG_IMPRDPS = QStringLiteral("N");
    s.SBG_FLG_MIGR = QStringLiteral("S");
    s.SBG_FLG_ACEITO = QStringLiteral("N");
    s.SBG_NOVO = QStringLiteral("N");
    s.SBG_TPIMPORT = 1;
}

// The rows the import writes for the file, inserted by the engine alone.
void insercaoBruta(sqlite3* db) {
    const bench::Comando mov(
        db,
        "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
        "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
        "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, MOV_SALARIO_ANT, "
        "MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, MOV_CERTIFIC, MOV_FLAG_PROPOSTA, "
        "MOV_DTMOV, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, MOV_BENEFANT, MOV_FLGIMPORT, "
        "MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) VALUES (?, ?, 1, 0, ?, '1980/06/15', "
        "1, 2, 1, '2025/01/01', ?, '            ', ' ', '      ', '00/00/0000', 0, 1, "
        "'ANALISTA  ', '2020/03/01', ?, 0, 'S', '2025/01/01', 0, 0, 1, 1, '', 'S', 0, 0)");
    const bench::Comando cob(db,
                             "INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                             "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                             "MOV_COB_VALANT) VALUES (?, ?, 1, 930, 19, ?, 0)");
    const QByteArray codigo = kCodigo.toUtf8();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kLinhas; ++i) {
        const qint64 cpf = cpfValido(100000000 + i).toLongLong();
        const QByteArray nomePessoa = nome(i).leftJustified(40).toUtf8();
        const QByteArray matricula = QStringLiteral("M%1").arg(i).leftJustified(15).toUtf8();
        const double salario = (300000 + i) / 100.0;
        sqlite3_bind_text(mov.s, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(mov.s, 2, cpf);
        sqlite3_bind_text(mov.s, 3, nomePessoa.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(mov.s, 4, matricula.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(mov.s, 5, salario);
        bench::passo(db, mov.s);
        sqlite3_bind_text(cob.s, 1, codigo.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(cob.s, 2, cpf);
        // The salary times 10, held between 10000 and 400000. Person 0 gives 30000, and none of
        // the 50,000 reaches either bound.
        sqlite3_bind_double(cob.s, 3, qMin(qMax(salario * 10, 10000.0), 400000.0));
        bench::passo(db, cob.s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void ImportacaoAoLadoDaInsercao(benchmark::State& state) {
    const Ambiente& a = ambiente();
    for (auto _ : state) {
        bench::Tempos bruto;
        bench::Tempos importacao;
        // Rounds stop once one has failed its check.
        for (int rodada = 0; rodada < bench::kRodadas && !state.error_occurred(); ++rodada) {
            // Both files are made and opened before the clock: the key
            // derivation is no part of the work.
            auto banco = a.banco(QStringLiteral("BRUTO.mdb"));
            kormov::Contexto ctx;
            ctx.Conexao_Banco = a.banco(QStringLiteral("KORMOV.mdb"));
            contexto(ctx);
            AvisosMudos avisos;
            kormov::ImportacaoArquivo importa(ctx, avisos);
            const auto medeBruto = [&] {
                const bench::Cronometro c;
                insercaoBruta(banco.handle());
                bruto.conta(c);
            };
            const auto medeImportacao = [&] {
                const bench::Cronometro c;
                importa.executa(a.arquivo, false);
                importacao.conta(c);
            };
            bench::emTurnos(rodada, medeBruto, medeImportacao);
            const auto gravadas =
                ctx.Conexao_Banco.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO_COB"))
                    .toInt();
            // Both the stored coverage rows and the import's count of accepted lines must equal
            // the file's line count.
            if (gravadas != kLinhas || importa.estado().Qtd_Aceitos != kLinhas) {
                state.SkipWithError("the import did not apply every line");
            }
            ctx.Conexao_Banco.close();
            banco.close();
            platform::ui::MessageBoxSeam::clear();
        }
        // The manual time is the import's wall seconds. Ratios are given by wall time, by
        // processor time and as the median of the rounds.
        state.SetIterationTime(importacao.parede / 1e3);
        state.counters["importacao_ms"] = importacao.parede;
        state.counters["bruta_ms"] = bruto.parede;
        state.counters["razao"] = importacao.parede / bruto.parede;
        state.counters["razao_cpu"] = importacao.cpu / bruto.cpu;
        state.counters["razao_mediana"] =
            bench::medianaDasRazoes(importacao.paredes, bruto.paredes);
        if (!state.error_occurred()) {
            bench::imprimeRazoes("importacao", importacao, "insercao bruta", bruto);
        }
    }
}

}  // namespace

BENCHMARK(ImportacaoAoLadoDaInsercao)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // No widget is shown, so a core application is enough.
    QCoreApplication app(argc, argv);
    return bench::rodaBenchmarks(argc, argv);
}
