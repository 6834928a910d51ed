/*
 * Tests the database upgrade chain. Old-layout databases built by the fixture are run through
 * executaCadeiaVersao and compared with a freshly created database, its row counts and the
 * defaults written into new columns. A second group drives confereVersaoBanco through
 * MessageBoxSeam: answers are queued in advance, then each shown box's text, icon, title and
 * buttons are checked, along with the backup copy and the program's exit state. Failure cases
 * snapshot bytesDoBanco with the connection closed before and after, so an aborted upgrade must
 * leave the file byte-identical.
 */
#include "kormov/startup/AlteraTabelaVersao.h"
#include "kormov/database/Esquema64.h"
#include "kormov/startup/VersaoBanco.h"
#include "platform/ui/MessageBox.h"
#include "tests/kormov/startup/versao/VersaoFixture.h"

#include <QDir>

namespace {

using namespace versaotest;
using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::MessageBoxSeam;

// Expected title of every message box these tests check.
const QString kTitulo = QStringLiteral("Vantora - Movimentação Eletrônica de Segurados");

// Each table and index with its declaration, column by column.
QStringList descreveEsquema(platform::db::Connection& c) {
    // Builds a flat, ordered description that two databases can be compared with directly. Indexes
    // contribute only their type and name, while tables also contribute their constraint text and
    // one line per column.
    QStringList r;
    // sqlite_stat tables are left out because they exist only after statistics are gathered.
    // Ordering by type then name makes the list independent of creation order.
    platform::db::Recordset objetos = c.query(QStringLiteral(
        "SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite_stat%' "
        "ORDER BY type, name"));
    for (; !objetos.atEnd(); objetos.moveNext()) {
        const QString nome = objetos.text(QStringLiteral("name"));
        r << objetos.text(QStringLiteral("type")) + u' ' + nome;
        if (objetos.text(QStringLiteral("type")) != u"table") {
            continue;
        }
        const QString sql =
            c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {nome})
                .toString();
        // Only the text from the first CONSTRAINT onward is kept, so formatting differences in the
        // column part of the CREATE statement do not matter. A table without constraints yields an
        // empty key line.
        const qsizetype restricao = sql.indexOf(QStringLiteral("CONSTRAINT"));
        r << nome + QStringLiteral(" key ") + (restricao < 0 ? QString() : sql.mid(restricao));
        // Each table_info row is joined with '|' and includes the column position. A column added
        // in a different order, or with another type, default or not-null flag, therefore changes
        // the description.
        platform::db::Recordset info = c.query(QStringLiteral("PRAGMA table_info(%1)").arg(nome));
        for (; !info.atEnd(); info.moveNext()) {
            QStringList campos;
            for (int i = 0; i < info.fieldCount(); ++i) {
                campos << info.value(i).toString();
            }
            r << nome + u' ' + campos.join(u'|');
        }
    }
    return r;
}

// One row in every table of the old layout, every column filled.
void umaLinhaEmCadaTabela(platform::db::Connection& c, const QString& versao) {
    // Fills every old table except FLAG and RAMO_COBERTURA. Those two are checked separately after
    // the upgrade: the version string and a count of 16.
    for (const auto& t : testsupport::esquemaAntigo(versao)) {
        if (t.nome == u"FLAG" || t.nome == u"RAMO_COBERTURA") {
            continue;
        }
        QStringList colunas;
        QVariantList valores;
        for (const auto& coluna : t.colunas) {
            colunas << coluna.nome;
            // Dates get a fixed date and TEXT columns get "A", except CODSBG columns, which get a
            // 13-digit code. All other columns get 1, so every per-coverage flag in the old row is
            // set.
            if (coluna.tipo == u"DATE") {
                valores << QStringLiteral("2020/01/01");
            } else if (coluna.tipo.startsWith(QLatin1String("TEXT"))) {
                valores << (coluna.nome.endsWith(QLatin1String("CODSBG"))
                                ? QStringLiteral("0000000010001")
                                : QStringLiteral("A"));
            } else {
                valores << 1;
            }
        }
        testsupport::insere(c, t.nome, colunas, valores);
    }
}

// Shares the VersaoTest fixture: contexto, senha, escreve, etapas and the helpers.
class AlteraTabelaVersaoTest : public VersaoTest {};

// Every supported old version must end with exactly the schema a new database gets, version 6.4,
// and its data carried over.
TEST_F(AlteraTabelaVersaoTest, CadaVersaoAntigaChegaAoEsquemaDeUmBancoNovo) {
    QStringList novo;
    {
        // Scoped so the reference connection is closed before the upgrades run.
        platform::db::Connection fresco =
            kormov::criaBancoNovo(path(QStringLiteral("novo.mdb")), senha);
        novo = descreveEsquema(fresco);
    }
    // Index-aligned with convertidas below: VIDAS_COB expects 6 rows, PLANO_LIMITE_COB 5.
    const QStringList porCobertura = {
        QStringLiteral("VIDAS_COB"),       QStringLiteral("TAXAS_COB"),
        QStringLiteral("TOTALIZ_COB"),     QStringLiteral("PLANO_COBERTURA"),
        QStringLiteral("MOVIMENTO_COB"),   QStringLiteral("LAYOUT_COB"),
        QStringLiteral("PLANO_LIMITE_COB")};
    // Rows each per-coverage table gets from one old row with every column at 1
    // (a titular-only plan gives only the titular's five limits).
    const int convertidas[] = {6, 11, 11, 11, 6, 6, 5};
    // criaAntigo rebuilds the database each iteration, so versions do not affect one another.
    for (const auto& v : testsupport::versoesAntigas()) {
        const QString versao = QString::fromLatin1(v.versao);
        SCOPED_TRACE(versao.toStdString());
        criaAntigo(versao);
        umaLinhaEmCadaTabela(contexto.Conexao_Banco, versao);
        // Only the stage labels written by this version's run are kept.
        etapas.clear();

        ASSERT_NO_THROW(kormov::executaCadeiaVersao(contexto, versao, escreve));

        EXPECT_EQ(descreveEsquema(contexto.Conexao_Banco), novo);
        EXPECT_EQ(valor(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG WHERE CHAVE = 1")).toString(),
                  QStringLiteral("6.4"));
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM RAMO_COBERTURA")).toInt(), 16);
        // The old tables keep the single row inserted above after any number of steps.
        for (const char* antiga : {"PARAMETRO", "PLANO", "VIDAS", "TAXAS", "TOTALIZADOR",
                                   "MOVIMENTO", "LAYOUT", "FATURA", "CONTROLES", "RESUMO"}) {
            EXPECT_EQ(
                valor(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(antiga))).toInt(),
                1)
                << antiga;
        }
        // Rows are spread over coverages only when the chain starts at step 11 or earlier and the
        // version is not soUltimo. Otherwise each per-coverage table keeps the one row
        // umaLinhaEmCadaTabela gave it.
        const bool converte = v.primeiroPasso <= 11 && !v.soUltimo;
        // For example, a converting version expects 11 rows in TAXAS_COB; a non-converting one
        // expects 1.
        for (int i = 0; i < porCobertura.size(); ++i) {
            EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1").arg(porCobertura[i])).toInt(),
                      converte ? convertidas[i] : 1)
                << porCobertura[i].toStdString();
        }
        // The stages are shown while the conversion runs, the label hidden after.
        if (converte) {
            // At least eleven stage labels plus the final empty write that hides the label.
            ASSERT_GE(etapas.size(), 12u);
            EXPECT_EQ(etapas[0], QStringLiteral("Etapa 1 - Criando novas tabelas"));
            EXPECT_EQ(etapas[10], QStringLiteral("Etapa 11 - Ajuste nos Ramos"));
            EXPECT_TRUE(etapas.back().isEmpty());
        } else if (v.primeiroPasso <= 12 && !v.soUltimo) {
            EXPECT_EQ(etapas, std::vector<QString>{QString()});
        } else {
            EXPECT_TRUE(etapas.empty());
        }
    }
}

// Starting from 4.0 runs the earliest steps, which add columns with defaults and renumber movement
// types.
TEST_F(AlteraTabelaVersaoTest, PassosAntigosPreenchemAsColunasNovasEMudamAsClasses) {
    criaAntigo(QStringLiteral("4.0"));
    const QString s = QStringLiteral("0000000010001");
    insere(QStringLiteral("PARAMETRO"), {"SBG_CODSBG", "SBG_RAMO", "SBG_DTULTFAT"},
           {s, 930, QStringLiteral("2005/03/31")});
    insere(QStringLiteral("MOVIMENTO"),
           {"MOV_CODSBG", "MOV_CPF", "MOV_TIPO", "MOV_ESTCIVIL", "MOV_MATRICULA"},
           {s, 1, 1, 5, QStringLiteral("MATRICULA123456")});
    // One VIDAS and one TOTALIZADOR row per type 1, 7 and 8. Afterwards 1 stays, 7 becomes 10 and
    // 8 becomes 11.
    for (int tpmov : {1, 7, 8}) {
        insere(QStringLiteral("VIDAS"),
               {"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC", "VIDA_TPMOV"},
               {s, 10, 0, 100, tpmov});
        insere(QStringLiteral("TOTALIZADOR"),
               {"TOT_CODSBG", "TOT_FATURA", "TOT_REFAT", "TOT_TPMOV"}, {s, 10, 0, tpmov});
    }
    insere(QStringLiteral("FATURA"), {"FAT_CODSBG", "FAT_FATURA", "FAT_REFATURA"}, {s, 10, 0});
    insere(QStringLiteral("RESUMO"), {"RES_CODSBG", "RES_FATURA"}, {s, 10});
    insere(QStringLiteral("PLANO"), {"PLA_CODSBG", "PLA_PLANO"}, {s, 1});
    insere(QStringLiteral("TAXAS"), {"TX_CODSBG", "TX_PLANO"}, {s, 1});

    kormov::executaCadeiaVersao(contexto, QStringLiteral("4.0"), escreve);

    // linhas joins columns with '|' and prints NULL as "NULL". The new flags default to N, and the
    // issue date is copied from SBG_DTULTFAT.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SBG_IMPRDPS, SBG_FLG_MIGR, SBG_FLG_ACEITO, "
                                    "SBG_DAT_EMIS_FATURA, SBG_TIPO_GRUPO_FAT FROM PARAMETRO")),
              QStringList{QStringLiteral("N|N|N|2005/03/31|NULL")});
    // The marital status 5 inserted above reads back as 4. The new duplicate flag, holder
    // certificate and new CPF columns get N, 0 and 0.
    EXPECT_EQ(linhas(QStringLiteral("SELECT MOV_ESTCIVIL, MOV_FLGDUPL, MOV_CERTIFIC_TIT, "
                                    "MOV_CPF_NOVO, MOV_MATRICULA FROM MOVIMENTO")),
              QStringList{QStringLiteral("4|N|0|0|MATRICULA123456")});
    // The brackets make the single-space defaults of the three sign columns visible as three
    // spaces.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT VIDA_TPMOV, VIDA_ULT_POS, '[' || VIDA_SINAL_VG || "
                              "VIDA_SINAL_AP || VIDA_SINAL_TOT || ']', VIDA_SEQ_MOV, "
                              "VIDA_TP_MOV_MULT, VIDA_VAL_ASSIST1, VIDA_COD_SERV2 FROM "
                              "VIDAS ORDER BY VIDA_TPMOV")),
        (QStringList{QStringLiteral("1|S|[   ]|0|0|0|0"), QStringLiteral("10|S|[   ]|0|0|0|0"),
                     QStringLiteral("11|S|[   ]|0|0|0|0")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT TOT_TPMOV, '[' || TOT_SINAL_V_VG || TOT_SINAL_Q_TOT "
                                    "|| ']' FROM TOTALIZADOR ORDER BY TOT_TPMOV")),
              (QStringList{QStringLiteral("1|[  ]"), QStringLiteral("10|[  ]"),
                           QStringLiteral("11|[  ]")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT FAT_VALOR_SIAPE, FAT_STATUS_CANC, '[' || "
                                    "FAT_SINAL_PR_TOT || ']', FAT_TP_CONTRIB, FAT_CONTRIBUICAO "
                                    "FROM FATURA")),
              QStringList{QStringLiteral("0|N|[ ]|N|0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT '[' || RES_SINAL_PR_LIQ || ']' FROM RESUMO")),
              QStringList{QStringLiteral("[ ]")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLA_VAL_ASSIST1, PLA_COD_SERV2, PLA_IDC_COB_FILHO "
                                    "FROM PLANO")),
              QStringList{QStringLiteral("0|0|I")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT TX_VAL_ASSIST2, TX_COD_SERV1 FROM TAXAS")),
              QStringList{QStringLiteral("0|0")});
}

TEST_F(AlteraTabelaVersaoTest, DuasLinhasQueSoASequenciaSepararaNaoCabemNaChaveNova) {
    // Step 8 (a 4.2 database) turns an 8 left behind into 11: a row already at
    // 11 with the same key makes the upgrade fail as a whole.
    criaAntigo(QStringLiteral("4.2"));
    // The two rows below differ only in VIDA_TPMOV. Every column the 4.2 layout has is filled, so
    // only the key collision can fail.
    const QString s = QStringLiteral("0000000010001");
    for (int tpmov : {8, 11}) {
        insere(QStringLiteral("VIDAS"),
               {"VIDA_CODSBG", "VIDA_FATURA", "VIDA_REFAT", "VIDA_CERTIFIC", "VIDA_TPMOV",
                "VIDA_SEQ_MOV", "VIDA_VAL_ASSIST1", "VIDA_VAL_ASSIST2", "VIDA_COD_SERV1",
                "VIDA_COD_SERV2", "VIDA_TP_MOV_MULT"},
               {s, 1, 0, 5, tpmov, 0, 0, 0, 0, 0, 0});
    }
    // The connection is closed so the snapshot reflects the file on disk; it is reopened for the
    // run.
    contexto.Conexao_Banco.close();
    const QByteArray antes = bytesDoBanco();
    contexto.Conexao_Banco.open(banco(), senha);
    EXPECT_THROW(kormov::executaCadeiaVersao(contexto, QStringLiteral("4.2"), escreve),
                 platform::Error);
    // The failed chain must not leave a transaction open, and the file must match the snapshot
    // exactly.
    EXPECT_FALSE(contexto.Conexao_Banco.inTransaction());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(bytesDoBanco(), antes);
}

// The chain as the main window runs it: messages, backup offer, answers.
class DialogoVersaoTest : public VersaoTest {
protected:
    // Every box shown since the seam was last cleared, in order.
    static const std::vector<MessageBoxSeam::Shown>& mostradas() { return MessageBoxSeam::shown(); }
};

// Answers are consumed in the order boxes appear: notice, backup question, copy confirmation,
// duration notice, start prompt.
TEST_F(DialogoVersaoTest, MensagensCopiaEAtualizacao) {
    criaAntigo(QStringLiteral("6.0.1"));
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::Yes);  // the backup
    MessageBoxSeam::setNextAnswer(Answer::Ok);   // the copy's own message
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::Yes);  // start
    // A successful upgrade returns true and does not end the program.
    ASSERT_TRUE(kormov::confereVersaoBanco(contexto, escreve));
    EXPECT_FALSE(platform::shell::programEnded());

    ASSERT_EQ(mostradas().size(), 6u);
    EXPECT_EQ(
        mostradas()[0].text,
        QStringLiteral("ATENÇÃO!\r\n\r\nEstaremos realizando algumas atualizações no programa "
                       "Kormov.\r\nPor motivos de segurança, recomendamos efetuar um Back-up "
                       "do Banco de Dados."));
    EXPECT_EQ(mostradas()[0].icon, Icon::Information);
    EXPECT_EQ(mostradas()[0].title, kTitulo);
    EXPECT_EQ(mostradas()[1].text,
              QStringLiteral("Você deseja realizar o Back-up do Banco de Dados agora?"));
    EXPECT_EQ(mostradas()[1].icon, Icon::Question);
    EXPECT_EQ(mostradas()[1].buttons, platform::ui::Buttons::YesNo);
    EXPECT_EQ(mostradas()[1].title, kTitulo);
    EXPECT_TRUE(
        mostradas()[2].text.startsWith(QStringLiteral("Banco de Dados copiado com sucesso!")));
    EXPECT_EQ(mostradas()[3].text,
              QStringLiteral("O processo de atualização poderá levar alguns minutos. \r\nFavor não "
                             "fechar o programa ou desligar o computador até que o processo seja "
                             "finalizado. \r\nQualquer dúvida, favor entrar em contato com o nosso "
                             "Departamento de Informática - HelpKor e informar esta mensagem.\r\n"
                             "Telefone: 0800-3141500"));
    EXPECT_EQ(mostradas()[4].text,
              QStringLiteral("Para iniciar o processo de atualização agora pressione SIM."));
    EXPECT_EQ(mostradas()[4].buttons, platform::ui::Buttons::YesNo);
    EXPECT_EQ(mostradas()[5].text,
              QStringLiteral("Alterações realizadas com sucesso. O Kormov foi atualizado!!!"));

    // The copy was taken before the upgrade, and opens with the password.
    platform::db::Connection copia;
    // The copy is written as KORMOV_BCK602.MDB even though the source is 6.0.1. It must still hold
    // the old version and open with the same password.
    copia.open(path(QStringLiteral("KORMOV_BCK602.MDB")), senha);
    EXPECT_EQ(copia.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              QStringLiteral("6.0.1"));
    // No copy is written under the 601 name for this version.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KORMOV_BCK601.MDB"))));
    EXPECT_EQ(valor(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              QStringLiteral("6.4"));
}

// For 5.0, answering No at the start prompt ends the program with the refused exit code. The sixth
// box is the closing notice.
TEST_F(DialogoVersaoTest, RecusarOInicioDeixaACopiaEOBancoIntocado) {
    criaAntigo(QStringLiteral("5.0"));
    contexto.Conexao_Banco.close();
    const QByteArray antes = bytesDoBanco();
    contexto.Conexao_Banco.open(banco(), senha);
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::No);
    EXPECT_FALSE(kormov::confereVersaoBanco(contexto, escreve));
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_EQ(platform::shell::programExitCode(), platform::shell::kExitRefused);
    ASSERT_EQ(mostradas().size(), 6u);
    EXPECT_EQ(mostradas()[5].text,
              QStringLiteral("ATENÇÃO!\r\n\r\nAs atualizações não foram efetuadas em seu banco de "
                             "dados, o Kormov será fechado automaticamente. \r\nPara utilização do "
                             "programa, o procedimento de atualização deverá ser executado."));
    // The backup taken before the refusal is kept, no stage was shown, and the database file is
    // unchanged.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("KORMOV_BCK601.MDB"))));
    EXPECT_TRUE(etapas.empty());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(bytesDoBanco(), antes);
}

// The backup is declined here, so five boxes appear: notice, backup question, duration notice,
// start prompt and the error.
TEST_F(DialogoVersaoTest, PassoQueFalhaDesfazTudoMostraOErroEEncerra) {
    // A "4.3" file that already has the column step 10 adds: its version
    // record does not match its tables.
    criaAntigo(QStringLiteral("4.3"));
    // Adding the column beforehand makes step 10's own ALTER TABLE fail partway through the chain.
    contexto.Conexao_Banco.execute(
        QStringLiteral("ALTER TABLE FATURA ADD COLUMN FAT_VALOR_SIAPE NUMBER"));
    contexto.Conexao_Banco.close();
    const QByteArray antes = bytesDoBanco();
    contexto.Conexao_Banco.open(banco(), senha);
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::No);
    MessageBoxSeam::setNextAnswer(Answer::Ok);
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    EXPECT_FALSE(kormov::confereVersaoBanco(contexto, escreve));
    EXPECT_TRUE(platform::shell::programEnded());
    // The error box is Critical and names the failing column. It ends with the same support
    // contact as the duration notice, and the program exits with the failure code.
    EXPECT_EQ(platform::shell::programExitCode(), platform::shell::kExitFailure);
    ASSERT_EQ(mostradas().size(), 5u);
    const auto& erro = mostradas()[4];
    EXPECT_EQ(erro.icon, Icon::Critical);
    EXPECT_EQ(erro.title, kTitulo);
    EXPECT_TRUE(erro.text.contains(QStringLiteral("FAT_VALOR_SIAPE"))) << erro.text.toStdString();
    EXPECT_TRUE(erro.text.endsWith(QStringLiteral("HelpKor.\r\nTelefone: 0800-3141500")));
    // Every step already applied must be rolled back, leaving no open transaction and the same
    // bytes.
    EXPECT_FALSE(contexto.Conexao_Banco.inTransaction());
    contexto.Conexao_Banco.close();
    EXPECT_EQ(bytesDoBanco(), antes);
}

// An empty version and versions newer than the program are refused with a single Critical box, and
// the file is not touched.
TEST_F(DialogoVersaoTest, VersaoVaziaOuMaisNovaERecusadaSemTocarNoArquivo) {
    for (const char* versao : {"", "6.5", "7.0"}) {
        SCOPED_TRACE(versao);
        criaAntigo(QStringLiteral("6.3"));
        contexto.Conexao_Banco.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = ?"),
                                       {QString::fromLatin1(versao)});
        contexto.Conexao_Banco.close();
        const QByteArray antes = bytesDoBanco();
        contexto.Conexao_Banco.open(banco(), senha);
        // Clears the boxes recorded in the previous iteration so the count below covers only this
        // one.
        MessageBoxSeam::clear();
        EXPECT_FALSE(kormov::confereVersaoBanco(contexto, escreve));
        ASSERT_EQ(mostradas().size(), 1u);
        EXPECT_EQ(mostradas()[0].icon, Icon::Critical);
        EXPECT_TRUE(mostradas()[0].text.contains(QStringLiteral("O KORMOV será encerrado.")));
        // Only a non-empty version is quoted back in the message as the newer one.
        if (*versao != '\0') {
            EXPECT_TRUE(mostradas()[0].text.contains(
                QStringLiteral("\"%1\", mais nova").arg(QLatin1String(versao))));
        }
        contexto.Conexao_Banco.close();
        EXPECT_EQ(bytesDoBanco(), antes);
    }
}

// A NULL version is not refused: the check returns true with no box shown, and FLAG_VERSAO is left
// NULL.
TEST_F(DialogoVersaoTest, VersaoNulaNaoComecaAtualizacao) {
    criaAntigo(QStringLiteral("6.3"));
    contexto.Conexao_Banco.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = NULL"));
    EXPECT_TRUE(kormov::confereVersaoBanco(contexto, escreve));
    EXPECT_TRUE(mostradas().empty());
    EXPECT_TRUE(valor(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).isNull());
}

}  // namespace
