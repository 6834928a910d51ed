// The communication window driven by its controls, against the installed
// connection library and a real FTP server.
#include "kormov/exchange/FrmConexao.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/exchange/EstadoEnvio.h"
#include "kormov/exchange/frmLOG.h"
#include "kormov/exchange/frmLogTXT.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Twips.h"
#include "tests/kormov/exchange/JanelaConexaoFixture.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

#include <tuple>

namespace exchangetest {
namespace {

using platform::ui::Answer;
using platform::ui::MessageBoxSeam;

// The exact closing text expected after a successful send, including its double spaces before some
// line breaks.
const QString kEnviada = QStringLiteral(
    "Movimentação enviada com sucesso.\r\nPara as movimentações que necessitem de  \r\n"
    "liberação, a contagem do prazo de 15 dias\r\nserá iniciada quando a documentação for  "
    "\r\nprotocolada na Seguradora.");

class FrmConexaoTest : public JanelaConexaoTest {
protected:
    // The movements of the end-to-end send: an inclusion with two coverages,
    // an alteration, an exclusion request, a transfer in, and a dependant's
    // inclusion whose registered titular travels along.
    void movimentos() {
        // Inclusion with proposal flag "N". Both capitals are new, so each previous value is 0.
        Pessoa incluido;
        incluido.flag = QStringLiteral("N");
        pessoa(incluido);
        capital(incluido.cpf, 1, 930, 19, 30000, 0);
        capital(incluido.cpf, 1, 930, 27, 10000, 0);
        Pessoa alterado;
        alterado.cpf = 52998224725;
        alterado.nome = QStringLiteral("ANA SOUZA");
        alterado.tpmov = 2;
        alterado.matricula = QStringLiteral("M-2");
        alterado.certificado = 7;
        alterado.salario = 4000;
        pessoa(alterado);
        // The alteration raises the main capital from 30000 to 40000.
        capital(alterado.cpf, 1, 930, 19, 40000, 30000);
        Pessoa excluido;
        excluido.cpf = 39053344705;
        excluido.nome = QStringLiteral("CARLOS LIMA");
        excluido.tpmov = 7;
        excluido.matricula = QStringLiteral("M-3");
        excluido.certificado = 8;
        // The exclusion carries its own movement date.
        excluido.dtmov = QStringLiteral("2026/01/10");
        pessoa(excluido);
        Pessoa transferido;
        transferido.cpf = 12345678909;
        transferido.nome = QStringLiteral("DORA REIS");
        transferido.tpmov = 4;
        transferido.matricula = QStringLiteral("M-4");
        transferido.certificado = 9;
        pessoa(transferido);
        capital(transferido.cpf, 1, 930, 19, 30000);
        Pessoa registrado;
        registrado.cpf = 24681357928;
        registrado.nome = QStringLiteral("EDU PAIVA");
        registrado.tpmov = 0;
        registrado.matricula = QStringLiteral("M-5");
        registrado.certificado = 10;
        pessoa(registrado);
        capital(registrado.cpf, 1, 930, 19, 30000);
        // A type 3 dependant with an inclusion (the default tpmov 1) and no capital, linked
        // through `titular` to the registered person.
        Pessoa filho;
        filho.cpf = 13579246828;
        filho.tipo = 3;
        filho.titular = registrado.cpf;
        filho.nome = QStringLiteral("FABIO PAIVA");
        filho.matricula = QStringLiteral("M-6");
        pessoa(filho);
    }
};

TEST_F(FrmConexaoTest, PreValidatedMovementsAreSentAndListedInTheHistory) {
    movimentos();
    abre();
    EXPECT_FALSE(controle(*janela, "ListView2")->isVisibleTo(janela.get()));
    ok("OptPre");
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Movimentação OK")});
    // Clearing here leaves only the send's boxes in `textos()` for the checks that follow.
    MessageBoxSeam::clear();

    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptEnviar");
    // On failure the joined box texts are printed, showing which message stopped the send.
    ASSERT_FALSE(platform::shell::programEnded()) << textos().join(u'|').toStdString();
    ASSERT_GE(textos().size(), 2);
    EXPECT_TRUE(textos().front().startsWith(QStringLiteral("Prezado cliente!")));
    EXPECT_EQ(MessageBoxSeam::shown().front().icon, platform::ui::Icon::Question);
    EXPECT_EQ(textos().back(), kEnviada);

    // The server holds one archive whose one entry is the send file.
    const QStringList noServidor =
        QDir(servidor().path(QStringLiteral("ENV"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(noServidor.size(), 1);
    // The archive name starts with the group code and an underscore, as `GerarTxt` names the file.
    EXPECT_TRUE(noServidor[0].startsWith(kGrupo + u'_'));
    EXPECT_TRUE(noServidor[0].endsWith(QStringLiteral(".zsg")));
    const auto entradas = conteudo(servidor().read(QStringLiteral("ENV/") + noServidor[0]));
    ASSERT_EQ(entradas.size(), 1u);
    const QString nome = entradas[0].first;
    // The entry name with its four-character extension replaced gives the archive name. For
    // example, "0000012340001_20260120090507.txt" inside "0000012340001_20260120090507.zsg".
    EXPECT_EQ(nome.left(nome.size() - 4) + QStringLiteral(".zsg"), noServidor[0]);
    QStringList linhas;
    // Lines end in CR LF, and the piece after the final LF is empty and skipped. Each line is
    // chopped of its CR, decoded from Windows-1252 and then descrambled.
    for (const QByteArray& l : entradas[0].second.split('\n')) {
        if (!l.isEmpty()) {
            ASSERT_TRUE(l.endsWith('\r'));
            linhas << kormov::Descriptografa(platform::text::decodeWindows1252(l.chopped(1)));
        }
    }
    // One header, six detail lines and one trailer.
    ASSERT_EQ(linhas.size(), 8);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The header has these widths: group code padded to 14, company 5 and unit 9, ramo 930 in 7,
    // today's date, validity start and end, and " V6.0". Then come 230 spaces, for 300 characters
    // in all.
    EXPECT_EQ(linhas[0], QStringLiteral("00000012340001") + QStringLiteral("05886000000123") +
                             QStringLiteral("0000930") + hoje + QStringLiteral("01/01/2026") +
                             QStringLiteral("31/01/2026") + QStringLiteral(" V6.0") +
                             QString(230, u' '));
    // The titular of the dependant becomes an alteration: 1 inclusion
    // (and the dependant's), 2 alterations, 1 exclusion, 1 transfer.
    EXPECT_EQ(linhas[7], QStringLiteral("9") + QStringLiteral("00000002") +
                             QStringLiteral("00000002") + QStringLiteral("00000001") +
                             QStringLiteral("00000006") + QStringLiteral("00000001") +
                             QString(209, u' '));
    QStringList inicios;
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(linhas[i].size(), 333);
        // A detail starts with the movement digit, the 2-digit type and the CPF padded to 12. For
        // example, "1"+"01"+"011144477735". The sort makes the check independent of the order the
        // file uses.
        inicios << linhas[i].left(15);
    }
    inicios.sort();
    EXPECT_EQ(inicios,
              (QStringList{QStringLiteral("101011144477735"), QStringLiteral("103013579246828"),
                           QStringLiteral("201024681357928"), QStringLiteral("201052998224725"),
                           QStringLiteral("401012345678909"), QStringLiteral("701039053344705")}));
    const QString incluido = *std::find_if(linhas.begin(), linhas.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("101011144477735"));
    });
    // The salary 3000 appears as "00300000", eight digits with two decimals. Each coverage slot is
    // ramo 4 + coverage 4 + capital 8, as in "0930001900030000" for 930/19 at 30000. Six empty
    // slots make eight in all.
    EXPECT_EQ(incluido, QStringLiteral("101011144477735") +
                            QStringLiteral("JOAO DA SILVA").leftJustified(40) +
                            QStringLiteral("1506198012") + QStringLiteral("M-1").leftJustified(15) +
                            QStringLiteral("12345678    9SSP   1002199800") +
                            QStringLiteral("01ANALISTA  0103201000300000") +
                            QStringLiteral("0930001900030000") +
                            QStringLiteral("0930002700010000") + QString(6 * 16, u'0') +
                            QStringLiteral("01012026") + QStringLiteral("0000000000000000000001") +
                            QString(28, u'0') + QString(10, u' '));

    // After a successful send the stored state is 1, the last-send date is today, and the
    // in-memory copy reads "1" too.
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 1);
    EXPECT_EQ(parametro(QStringLiteral("SBG_DTULTENV")).toString(),
              QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(ctx.Subgrupo_Atual.SBG_BLOQ, QStringLiteral("1"));
    const auto log = ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM CONTROLES"));
    // One CONTROLES row records the send, with status 1, type 2 and the note "OK".
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.value(QStringLiteral("LOG_SEQUENCIA")).toInt(), 1);
    EXPECT_EQ(log.value(QStringLiteral("LOG_STATUS")).toInt(), 1);
    EXPECT_EQ(log.value(QStringLiteral("LOG_TIPO")).toInt(), 2);
    EXPECT_EQ(log.text(QStringLiteral("LOG_OBS")), QStringLiteral("OK"));

    // The copy in "BKP" in the history view.
    EXPECT_EQ(arquivos(QStringLiteral("BKP")), QStringList{nome});
    EXPECT_TRUE(arquivos(QStringLiteral("ENV")).isEmpty());
    // The history chooser with the text-file option checked. The view is built from it and lists
    // the files of "BKP".
    kormov::frmLOG escolha(ctx);
    escolha.OptTXT->setChecked(true);
    kormov::frmLogTXT visao(ctx, &escolha);
    auto* lista = controle<QListWidget>(visao, "FileMoviment");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    // Selecting the row and emitting the click fills the file label. `CmdOK` then loads the lines
    // without raising any box.
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(controle<QLabel>(visao, "lblArqTxt")->text(), nome);
    MessageBoxSeam::clear();
    controle<QPushButton>(visao, "CmdOK")->click();
    EXPECT_TRUE(MessageBoxSeam::shown().empty()) << textos().join(u'|').toStdString();
    auto* linhasVisao = controle<QTreeWidget>(visao, "ListView1");
    // One row per detail line of the file: six.
    ASSERT_EQ(linhasVisao->topLevelItemCount(), 6);
    QStringList cabecalhos;
    for (int c = 0; c < linhasVisao->columnCount(); ++c) {
        cabecalhos << linhasVisao->headerItem()->text(c);
    }
    ASSERT_GE(cabecalhos.size(), 24);
    EXPECT_EQ(cabecalhos[16], QStringLiteral("MN"));
    EXPECT_EQ(cabecalhos.mid(0, 3),
              (QStringList{QStringLiteral("Mov"), QStringLiteral("CPF"), QStringLiteral("T/C")}));
    EXPECT_EQ(cabecalhos[15], QStringLiteral("Salário"));
    // One column per listed coverage of the sub-group's plans (the main
    // one here: the other is mandatory and never listed).
    EXPECT_EQ(cabecalhos.size(), 16 + 1 + 8);
    EXPECT_EQ(cabecalhos.last(), QStringLiteral("CPF novo"));
    const QTreeWidgetItem* primeira = nullptr;
    for (int i = 0; i < linhasVisao->topLevelItemCount(); ++i) {
        if (linhasVisao->topLevelItem(i)->text(1) == QStringLiteral("11144477735")) {
            primeira = linhasVisao->topLevelItem(i);
        }
    }
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->text(0), QStringLiteral("Incl"));
    EXPECT_EQ(primeira->text(2), QStringLiteral("Tit"));
    EXPECT_EQ(primeira->text(3), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(primeira->text(4), QStringLiteral("15/06/1980"));
    EXPECT_EQ(primeira->text(5), QStringLiteral("Masculino"));
    // The salary column shows "3.000,00", with a dot for thousands and a comma for decimals. The
    // next column holds the main coverage capital of 30000.
    EXPECT_EQ(primeira->text(15), QStringLiteral("3.000,00"));
    EXPECT_EQ(primeira->text(16), QStringLiteral("30000"));
    EXPECT_EQ(primeira->text(17), QStringLiteral("000000000000"));
    // After loading, the line list replaces the file list.
    EXPECT_TRUE(controle(visao, "ListView1")->isVisibleTo(&visao));
    EXPECT_FALSE(controle(visao, "FileMoviment")->isVisibleTo(&visao));

    // Pictures of the windows for a look by eye (scripts/screenshot-conexao).
    const QString capturas = qEnvironmentVariable("KORMOV_CAPTURAS");
    // Images are written only when KORMOV_CAPTURAS names a folder, so ordinary runs save nothing.
    if (!capturas.isEmpty()) {
        EXPECT_TRUE(janela->grab().save(capturas + QStringLiteral("/FrmConexao.png")));
        EXPECT_TRUE(escolha.grab().save(capturas + QStringLiteral("/frmLOG.png")));
        EXPECT_TRUE(visao.grab().save(capturas + QStringLiteral("/frmLogTXT.png")));
    }
}

TEST_F(FrmConexaoTest, ASendAfterTheEmissionDateIsRefusedAndTheStateBecomesTwo) {
    movimentos();
    // An emission date of yesterday has already passed when the send is tried.
    defineParametro(QStringLiteral("SBG_DAT_EMIS_FATURA"), QDate::currentDate().addDays(-1));
    abre();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptEnviar");
    // The question box, then the refusal naming the validity start 01/01/2026.
    ASSERT_EQ(textos().size(), 2);
    EXPECT_TRUE(textos()[1].startsWith(
        QStringLiteral("A previsão de emissão da fatura vigência 01/01/2026 foi dia ")));
    // The refused send moves the state to 2, in the table and in memory, without ending the
    // program or uploading anything.
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 2);
    EXPECT_EQ(ctx.Subgrupo_Atual.SBG_BLOQ, QStringLiteral("2"));
    EXPECT_FALSE(platform::shell::programEnded());
    EXPECT_TRUE(QDir(servidor().path(QStringLiteral("ENV"))).isEmpty());
    EXPECT_EQ(controles(), 0);
    // The window stays usable: `Command1` is enabled again.
    EXPECT_TRUE(controle(*janela, "Command1")->isEnabled());
}

TEST_F(FrmConexaoTest, AFailedReceiveInStateTwoMovesItToThree) {
    defineParametro(QStringLiteral("SBG_BLOQ"), 2);
    defineParametro(QStringLiteral("SBG_DAT_EMIS_FATURA"), QDate::currentDate().addDays(-1));
    // The in-memory state is set as well, so the window opens in state 2.
    ctx.Subgrupo_Atual.SBG_BLOQ = QStringLiteral("2");
    abre();
    ok("OptReceber");
    // The receive ends the program with a non-zero code and leaves state 3 stored, and the notice
    // says the program is free to send again.
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_NE(platform::shell::programExitCode(), 0);
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 3);
    EXPECT_TRUE(textos().join(u'|').contains(
        QStringLiteral("Kormov está liberado para envio de movimentação")))
        << textos().join(u'|').toStdString();
}

TEST_F(FrmConexaoTest, AFailedUploadLeavesTheMovementsAndTheStateAsTheyWere) {
    movimentos();
    // Removing the server's "ENV" folder makes the upload fail after the file has been built.
    ASSERT_TRUE(QDir(servidor().path(QStringLiteral("ENV"))).removeRecursively());
    abre();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptEnviar");
    EXPECT_TRUE(platform::shell::programEnded());
    // The state stays 0, and the registered person keeps movement 0 even though the file had
    // carried him as an alteration. His change is not kept after the failed upload.
    EXPECT_EQ(parametro(QStringLiteral("SBG_BLOQ")).toInt(), 0);
    EXPECT_EQ(ctx.Conexao_Banco
                  .scalar(QStringLiteral("SELECT MOV_TPMOV FROM MOVIMENTO WHERE MOV_CPF = ?"),
                          {24681357928.})
                  .toInt(),
              0);
    const auto log = ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM CONTROLES"));
    ASSERT_EQ(log.recordCount(), 1);
    // The failed send is logged with status 2, type 2 and the server's reason.
    EXPECT_EQ(log.value(QStringLiteral("LOG_STATUS")).toInt(), 2);
    EXPECT_EQ(log.value(QStringLiteral("LOG_TIPO")).toInt(), 2);
    EXPECT_EQ(log.text(QStringLiteral("LOG_OBS")), QStringLiteral("Caminho FTP origem não existe"));
}

TEST_F(FrmConexaoTest, WithoutThePdfFolderTheInstallerAddressIsOpenedAndNothingSent) {
    movimentos();
    // Removes the "GST" folder that the send checks for.
    ASSERT_TRUE(QDir(path(QStringLiteral("GST"))).removeRecursively());
    abre();
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    ok("OptEnviar");
    EXPECT_TRUE(platform::shell::programEnded());
    // The installer address from the settings is opened exactly once. Three boxes follow: the
    // question, the notice and the closing message. No file is left in "ENV".
    ASSERT_EQ(platform::shell::DesktopOpenSeam::opened().size(), 1u);
    EXPECT_EQ(platform::shell::DesktopOpenSeam::opened()[0].toString(),
              platform::Settings().pdfPrinterInstallerAddress());
    ASSERT_EQ(textos().size(), 3);
    EXPECT_TRUE(textos()[1].startsWith(QStringLiteral("Voce estará recebendo nesta conexão")));
    EXPECT_TRUE(textos()[2].startsWith(QStringLiteral(" O KORMOV será encerrado.")));
    EXPECT_TRUE(arquivos(QStringLiteral("ENV")).isEmpty());
}

TEST_F(FrmConexaoTest, ABlockedSubgroupOnlyGetsTheNotice) {
    defineParametro(QStringLiteral("SBG_BLOQ"), 1);
    abre();
    // In state 1 pre-validation shows only the waiting notice, one box in all.
    ok("OptPre");
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("Apólice/grupo aguardando recepção")));
    EXPECT_TRUE(textos()[0].endsWith(QStringLiteral("\r\nTelefone: 0800-3141500")));
}

TEST_F(FrmConexaoTest, AFailedPreValidationShowsTheErrorList) {
    Pessoa p;
    pessoa(p);
    // A main capital of 1 is below the scale's minimum of 10000, so pre-validation fails for this
    // person.
    capital(p.cpf, 1, 930, 19, 1);
    abre();
    ok("OptPre");
    auto* lista = controle<QTreeWidget>(*janela, "ListView2");
    EXPECT_TRUE(lista->isVisibleTo(janela.get()));
    // With errors, `Label2` and the list are shown and `Label1` is hidden. The single row is keyed
    // by the CPF.
    EXPECT_TRUE(controle(*janela, "Label2")->isVisibleTo(janela.get()));
    EXPECT_FALSE(controle(*janela, "Label1")->isVisibleTo(janela.get()));
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("11144477735"));
    // Each cell's whole text between the margins the style keeps.
    const int margem =
        2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
    for (int c = 0; c < lista->columnCount(); ++c) {
        const QString texto = lista->topLevelItem(0)->text(c);
        EXPECT_GE(lista->columnWidth(c), lista->fontMetrics().horizontalAdvance(texto) + margem)
            << texto.toStdString();
    }
}

TEST_F(FrmConexaoTest, WithoutTheConnectionLibraryTheErrorShowsInTheProgramsBox) {
    // The library's classes cannot be created: its own report is out of
    // reach, so the program's box says why and the program ends.
    ASSERT_TRUE(platform::registry::Registry().deleteKey(
        platform::com::progidKey(QString::fromLatin1(korconn::ProgIdAtualizar))));
    abre();
    ok("OptReceber");
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_NE(platform::shell::programExitCode(), 0);
    // Exactly one critical box, with the program's title. It opens with "Erro 429 - ", names the
    // ProgID and ends with the program's help text. The attempt is logged with status 2.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u) << textos().join(u'|').toStdString();
    const auto& caixa = MessageBoxSeam::shown().front();
    EXPECT_EQ(caixa.title, kormov::kTituloPrograma);
    EXPECT_EQ(caixa.icon, platform::ui::Icon::Critical);
    EXPECT_TRUE(caixa.text.startsWith(QStringLiteral("Erro 429 - "))) << caixa.text.toStdString();
    EXPECT_TRUE(caixa.text.contains(QString::fromLatin1(korconn::ProgIdAtualizar)));
    EXPECT_TRUE(caixa.text.endsWith(kormov::kAjudaAnotarTela));
    const auto log = ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM CONTROLES"));
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.value(QStringLiteral("LOG_STATUS")).toInt(), 2);
}

TEST_F(FrmConexaoTest, TheUpdatePendingModeChecksForUpdatesAndEnds) {
    // With `kTravado` as the code, the window offers no option (`frmTipo` hidden) and asks only to
    // connect for updates.
    ctx.Subgrupo_Atual.Codigo = kormov::SubgrupoAtual::kTravado;
    abre();
    EXPECT_FALSE(controle(*janela, "frmTipo")->isVisibleTo(janela.get()));
    EXPECT_EQ(controle<QLabel>(*janela, "lblMens")->text(),
              QStringLiteral("Conecte-se a Internet e tecle OK para efetivar atualizações"));
    // `nullptr` confirms without choosing an option. The program ends with exit code 0.
    ok(nullptr);
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_EQ(platform::shell::programExitCode(), 0);
    EXPECT_EQ(controles(), 0);
}

TEST_F(FrmConexaoTest, ALiberadoLineThatIsNoCodeIsRefusedBeforeAnyReception) {
    // The first line is a valid 13-digit code and the second is not.
    write(QStringLiteral("LIBERADO.TXT"), "0000012340002\r\n1234'; DROP TABLE X\r\n");
    ctx.Subgrupo_Atual.Codigo = kormov::SubgrupoAtual::kNovosGrupos;
    // Both the current code and the master window's text use `kNovosGrupos`, the mode for
    // receiving new groups.
    mestre.texto = kormov::SubgrupoAtual::kNovosGrupos;
    abre();
    EXPECT_EQ(controle<QLabel>(*janela, "lblMens")->text(),
              QStringLiteral("Conecte-se a Internet e tecle OK para a recepção de Novas "
                             "Apólices/Grupos"));
    ok(nullptr);
    // The bad line stops the run before any reception. The program ends non-zero, and the message
    // names LIBERADO.TXT.
    EXPECT_TRUE(platform::shell::programEnded());
    EXPECT_NE(platform::shell::programExitCode(), 0);
    EXPECT_TRUE(textos().join(u'|').contains(QStringLiteral("LIBERADO.TXT")))
        << textos().join(u'|').toStdString();
    // The file is kept, nothing reaches "REC", and `mestre.recarregado` stays 0.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("LIBERADO.TXT"))));
    EXPECT_TRUE(arquivos(QStringLiteral("REC")).isEmpty());
    EXPECT_EQ(mestre.recarregado, 0);
}

TEST_F(FrmConexaoTest, LiberadoLinesAreCheckedOneByOne) {
    const struct {
        QByteArray conteudo;
        bool aceito;
    } casos[] = {
        {"0000012340002\r\n9999999999999\r\n", true},
        {"0000012340002\n", true},
        {"000001234000\r\n", false},
        {"00000123400021\r\n", false},
        {" 000001234000\r\n", false},
        {"../../etc/pas\r\n", false},
        {"\r\n", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.conteudo.toStdString());
        write(QStringLiteral("LIBERADO.TXT"), caso.conteudo);
        bool aceito = true;
        try {
            // A rejected line shows up as a thrown `platform::Error`. Returning normally means the
            // whole file was accepted.
            kormov::codigosLiberados(path(QStringLiteral("LIBERADO.TXT")));
        } catch (const platform::Error&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, caso.aceito);
    }
}

// The log's two list views stand where the window places them, not shrunk
// into its corner, and hold the sub-group's rows.
TEST_F(FrmConexaoTest, TheControlAndCheckViewsListTheLogRowsAtTheirPlace) {
    auto& b = ctx.Conexao_Banco;
    // Two log rows of the group, both with status 3 and the same date.
    for (const auto& [sequencia, status, obs] :
         {std::tuple{1, 3, "SALARIO DIFERENTE"}, {2, 3, "ENVIADO MAS NÃO RECEBIDO"}}) {
        b.execute(QStringLiteral("INSERT INTO CONTROLES (LOG_CODSBG, LOG_DATA, LOG_HORA, "
                                 "LOG_SEQUENCIA, LOG_TIPO, LOG_STATUS, LOG_OBS, LOG_CPF, "
                                 "LOG_NOME, LOG_TITCONJ, LOG_ENVIADO, LOG_RECEBIDO) VALUES (?, "
                                 "'2026/01/20', '10:11:12', ?, 1, ?, ?, '11144477735', 'ANA', "
                                 "'1', '4000', '4512.34')"),
                  {kGrupo, sequencia, status, QString::fromUtf8(obs)});
    }
    struct Visao {
        bool controle;
        QRect lugar;
        int linhas;
        QString primeira;
    };
    // Positions are given in twips and converted with `twipsRect`. The control view is expected to
    // list 1 row and the validation view 2. The first cell of each shows the date as 20/01/2026.
    for (const Visao& v :
         {Visao{true, platform::ui::twipsRect(800, 2250, 4700, 4550), 1, "20/01/2026"},
          Visao{false, platform::ui::twipsRect(500, 1500, 5500, 5200), 2, "20/01/2026"}}) {
        kormov::frmLOG escolha(ctx);
        (v.controle ? escolha.OptControle : escolha.OptValida)->setChecked(true);
        kormov::frmLogTXT visao(ctx, &escolha);
        auto* lista = controle<QTreeWidget>(visao, "ListView1");
        EXPECT_EQ(lista->geometry(), v.lugar) << v.controle;
        ASSERT_EQ(lista->topLevelItemCount(), v.linhas) << v.controle;
        EXPECT_EQ(lista->topLevelItem(0)->text(0), v.primeira);
        EXPECT_TRUE(lista->isVisibleTo(&visao));
    }
}

}  // namespace
}  // namespace exchangetest
