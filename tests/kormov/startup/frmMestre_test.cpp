/*
 * Tests loading and use of the main window frmMestre in the work area. carrega() loads it against
 * the fixture's database; during the load it checks the database opens and carries a known
 * version, updates older schemas through confirmed steps, looks for a pending update or restart,
 * and checks installation files and the connection library, and each fatal outcome ends the
 * program with one box and no sub-groups listed. Once loaded, choosing a sub-group fills the
 * context and labels, choosing a plan fills the coverage frames and the scale grid, and the
 * toolbar opens working windows, disabling the main window until they close.
 */
#include "kormov/startup/ListaSubgrupos.h"
#include "platform/registry/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "tests/support/BancoAntigo.h"
#include "tests/support/JanelaMestreFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace testsupport;
using kormov::SubgrupoAtual;
using platform::shell::programEnded;
using platform::ui::Answer;
using platform::ui::MessageBoxSeam;
using platform::ui::twips;

// A missing label gives "?" so the comparison fails with a message instead of crashing.
QString texto(QLabel* rotulo) {
    return rotulo != nullptr ? rotulo->text() : QStringLiteral("?");
}

class FrmMestreTest : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        povoaDoisSubgrupos(conexao);
    }

    // isVisibleTo is relative to the main window, so the check holds even when the work area is
    // not on screen.
    bool visivel(const char* nome) const {
        auto* w = controle(nome);
        return w != nullptr && w->isVisibleTo(mestre);
    }
    // A column with no header item counts as an empty title.
    QStringList cabecalhosEscala() const {
        auto* grade = controle<QTableWidget>("Spr_Esc");
        QStringList t;
        for (int c = 0; c < grade->columnCount(); ++c) {
            t << (grade->horizontalHeaderItem(c) ? grade->horizontalHeaderItem(c)->text()
                                                 : QString());
        }
        return t;
    }
};

TEST_F(FrmMestreTest, CargaListaOsSubgruposSemEscolherNenhum) {
    carrega();
    ASSERT_FALSE(programEnded());
    auto* lista = controle<QComboBox>("CmbSubgrupos");
    ASSERT_NE(lista, nullptr);
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) {
        itens << lista->itemText(i);
    }
    // Each stored sub-group shows its code and name separated by two spaces, followed by the item
    // for new ones.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("012345678.0001  EMPRESA ALFA"),
                                  QStringLiteral("012345678.0002  EMPRESA BETA"),
                                  QStringLiteral("Novas Apólices/Grupos")}));
    // Loading selects nothing, so the context code stays kNenhum and the sub-group frames are
    // hidden.
    EXPECT_EQ(lista->currentIndex(), -1);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNenhum);
    for (const char* escondido :
         {"lbletapa", "lblEnviar", "lblDtproxenv", "Frvigfat", "cmbPLANOS", "lblPlanos", "FrAdesao",
          "FrPlano", "FrmAP", "FrmVG", "FrmServ", "FrDiv", "FrOutros", "FrNovoSubgrupo"}) {
        EXPECT_FALSE(visivel(escondido)) << escondido;
    }
    EXPECT_TRUE(visivel("Tbr_mestre"));
    EXPECT_TRUE(visivel("CmbSubgrupos"));
    // The main window is 5600 by 7380 twips, converted to pixels by twips().
    EXPECT_EQ(mestre->geometry(), QRect(0, 0, twips(5600), twips(7380)));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

TEST_F(FrmMestreTest, EscolherSubgrupoPreencheOContexto) {
    carrega();
    escolheSubgrupo(kAlfa);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, kAlfa);
    // The next sending date, 20/12/2026, is also what Data_Limite_Envio returns.
    EXPECT_EQ(texto(controle<QLabel>("lblDtproxenv")), QStringLiteral("20/12/2026"));
    EXPECT_EQ(texto(controle<QLabel>("lblInicVig")), QStringLiteral("31/03/2007"));
    EXPECT_EQ(texto(controle<QLabel>("lblTermVig")), QStringLiteral("30/04/2007"));
    EXPECT_EQ(texto(controle<QLabel>("lblAdesao")), QStringLiteral("Compulsória"));
    EXPECT_EQ(texto(controle<QLabel>("lblContrib")), QStringLiteral("Contributário"));
    EXPECT_EQ(mestre->Data_Limite_Envio(), QDate(2026, 12, 20));
    // One month before the start of coverage, 31/03/2007, with the day clamped to the last day of
    // February.
    EXPECT_EQ(contexto.Subgrupo_Atual.Vigencia_Menos_Mes, QDate(2007, 2, 28));
    for (const char* visto :
         {"lblEnviar", "lblDtproxenv", "Frvigfat", "cmbPLANOS", "lblPlanos", "FrAdesao"}) {
        EXPECT_TRUE(visivel(visto)) << visto;
    }
    auto* planos = controle<QComboBox>("cmbPLANOS");
    EXPECT_EQ(planos->count(), 4);
    // With several plans none is chosen, Plano_Unico stays 0 and the plan frames stay hidden.
    EXPECT_EQ(planos->currentIndex(), -1);  // several plans: none chosen
    EXPECT_EQ(contexto.Subgrupo_Atual.Plano_Unico, 0);
    for (const char* escondido : {"FrPlano", "FrmAP", "FrmVG", "FrmServ", "FrDiv", "FrOutros"}) {
        EXPECT_FALSE(visivel(escondido)) << escondido;
    }
}

// Choosing BETA after ALFA replaces the context and labels instead of mixing them.
TEST_F(FrmMestreTest, UmSubgrupoEscolhidoDeCadaVez) {
    carrega();
    escolheSubgrupo(kAlfa);
    escolheSubgrupo(kBeta);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, kBeta);
    EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->currentIndex(), 1);
    EXPECT_EQ(texto(controle<QLabel>("lblContrib")), QStringLiteral("Parcialmente Contrib."));
    EXPECT_EQ(texto(controle<QLabel>("lblInicVig")), QStringLiteral("15/03/2007"));
    // BETA's single plan is chosen at once, with its conditions.
    auto* planos = controle<QComboBox>("cmbPLANOS");
    EXPECT_EQ(planos->count(), 1);
    EXPECT_EQ(planos->currentText(), QStringLiteral("7"));
    // A sub-group with one plan has it chosen at once, and Plano_Unico holds its number.
    EXPECT_EQ(contexto.Subgrupo_Atual.Plano_Unico, 7);
    EXPECT_TRUE(visivel("FrPlano"));
    EXPECT_EQ(cabecalhosEscala(),
              (QStringList{QStringLiteral("Mult.Salarial"), QStringLiteral("Cap. Mínimo"),
                           QStringLiteral("Cap. Máximo")}));
    auto* grade = controle<QTableWidget>("Spr_Esc");
    ASSERT_EQ(grade->rowCount(), 1);
    // Numbers use a comma for decimals and dots for thousands: 2,5 and 500.000,00.
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("2,5"));
    EXPECT_EQ(grade->item(0, 2)->text(), QStringLiteral("500.000,00"));
}

TEST_F(FrmMestreTest, PlanoEscolhidoMostraSuasCondicoes) {
    carrega();
    escolheSubgrupo(kAlfa);
    // Choosing plan 1 also sets the movement type in the context to "1".
    escolhe("cmbPLANOS", 0);  // plan 1: scale by job title
    EXPECT_EQ(contexto.Registro_Movimento.Tipo, QStringLiteral("1"));
    ASSERT_TRUE(visivel("FrPlano"));
    EXPECT_EQ(controle<QGroupBox>("FrPlano")->title(),
              QStringLiteral("Limites da Cobertura Principal MN"));
    EXPECT_EQ(cabecalhosEscala(),
              (QStringList{QStringLiteral("Cargo"), QStringLiteral("Cap. Mínimo"),
                           QStringLiteral("Cap. Máximo")}));
    auto* grade = controle<QTableWidget>("Spr_Esc");
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("GERENTE"));
    EXPECT_EQ(grade->item(1, 2)->text(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(grade->item(0, 0)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(grade->item(0, 1)->textAlignment() & Qt::AlignRight);
    // Column widths follow the field sizes, 12 characters for the title against 10 for the amount.
    EXPECT_GT(grade->columnWidth(0), grade->columnWidth(1));  // 12 against 10 characters

    EXPECT_TRUE(visivel("FrmVG"));
    EXPECT_EQ(texto(controle<QLabel>("Lbl_CapVG_0")), QStringLiteral("IEA"));
    EXPECT_EQ(texto(controle<QLabel>("Lbl_PercVG_0")), QStringLiteral("100,00"));
    EXPECT_EQ(texto(controle<QLabel>("Lbl_CapVG_1")), QStringLiteral("IP"));
    // The third coverage slot is unused, so its label is blank.
    EXPECT_EQ(texto(controle<QLabel>("Lbl_CapVG_2")), QString());
    EXPECT_TRUE(visivel("FrmAP"));
    // The frames stack downward in twips: VG at 3880, AP at 4920, the two side-by-side frames at
    // 5925, services at 6565.
    EXPECT_EQ(controle("FrmVG")->y(), twips(3880));
    EXPECT_EQ(controle("FrmAP")->y(), twips(4920));
    EXPECT_EQ(controle("FrDiv")->y(), twips(5925));
    EXPECT_EQ(controle("FrOutros")->y(), twips(5925));
    EXPECT_EQ(controle("FrmServ")->y(), twips(6565));
    EXPECT_EQ(texto(controle<QLabel>("lblConj")), QStringLiteral("Cobertura Cônjuge"));
    EXPECT_EQ(texto(controle<QLabel>("lbltpConj")), QStringLiteral("Automática"));
    EXPECT_EQ(texto(controle<QLabel>("lbltpFil")), QStringLiteral("Automática"));
    EXPECT_EQ(texto(controle<QLabel>("lblIdadeMin")), QStringLiteral("14"));
    EXPECT_EQ(texto(controle<QLabel>("lblIdadeMax")), QStringLiteral("65"));
    EXPECT_TRUE(visivel("FrmServ"));
    EXPECT_EQ(texto(controle<QLabel>("lblServ1")), QStringLiteral("Assist.Funeral"));
    EXPECT_EQ(texto(controle<QLabel>("LblAssist1")), QStringLiteral("R$ 12,50"));
    EXPECT_EQ(texto(controle<QLabel>("lblServ2")), QStringLiteral("Assist.Residencial"));
    EXPECT_TRUE(visivel("lblAssist2"));

    // Plan 2 has no VG or AP coverage, so those frames hide and FrDiv rises to 3880, where VG was.
    escolhe("cmbPLANOS", 1);  // plan 2: age bands, dependants covered
    EXPECT_EQ(cabecalhosEscala().first(), QStringLiteral("Idade Mín"));
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("14"));
    EXPECT_EQ(texto(controle<QLabel>("lblConj")), QStringLiteral("Cobertura Dependentes"));
    EXPECT_EQ(texto(controle<QLabel>("lbltpConj")), QStringLiteral("Facultativa"));
    EXPECT_FALSE(visivel("FrmVG"));
    EXPECT_FALSE(visivel("FrmAP"));
    EXPECT_EQ(controle("FrDiv")->y(), twips(3880));

    // An unknown scale type still shows the frame, with a single column and no rows.
    escolhe("cmbPLANOS", 2);  // plan 3: unknown scale type
    EXPECT_TRUE(visivel("FrPlano"));
    EXPECT_EQ(grade->columnCount(), 1);
    EXPECT_EQ(grade->rowCount(), 0);

    // Without main coverage FrPlano hides and FrmAP rises to 2170.
    escolhe("cmbPLANOS", 3);  // plan 4: no main coverage, limits only
    EXPECT_FALSE(visivel("FrPlano"));
    EXPECT_TRUE(visivel("FrmAP"));
    EXPECT_EQ(controle("FrmAP")->y(), twips(2170));
    EXPECT_EQ(texto(controle<QLabel>("Lbl_CapAp_0")), QStringLiteral("MA"));
    EXPECT_EQ(texto(controle<QLabel>("Lbl_CobValAp_0")), QStringLiteral("80.000"));
}

TEST_F(FrmMestreTest, GrupoSemPlanoEAvisado) {
    conexao.execute(QStringLiteral("DELETE FROM PLANO WHERE PLA_CODSBG = ?"), {kBeta});
    carrega();
    // ALFA's plans fill the list first, so the empty list after BETA shows it is cleared, not just
    // never filled.
    escolheSubgrupo(kAlfa);
    escolheSubgrupo(kBeta);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Grupo sem Plano!\r\nFavor entrar em contato com o nosso "
                             "Departamento de Informática - HelpKor.\r\nTelefone: 0800-3141500"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Information);
    EXPECT_EQ(controle<QComboBox>("cmbPLANOS")->count(), 0);
    EXPECT_EQ(contexto.Subgrupo_Atual.Plano_Unico, 0);
    EXPECT_FALSE(visivel("FrPlano"));
}

TEST_F(FrmMestreTest, NovasApolicesRegistraOCodigoEAbreAConexao) {
    carrega();
    escolheSubgrupo(kAlfa);
    // Index 2 is the last item, for new policies/groups.
    escolhe("CmbSubgrupos", 2);
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNovoCodigo);
    ASSERT_TRUE(visivel("FrNovoSubgrupo"));
    EXPECT_EQ(controle("FrNovoSubgrupo")->x(), twips(1300));
    for (const char* escondido : {"lblEnviar", "Frvigfat", "cmbPLANOS", "FrAdesao", "FrPlano"}) {
        EXPECT_FALSE(visivel(escondido)) << escondido;
    }
    // The previous sub-group's parameters stay in the context; only the code changes.
    EXPECT_EQ(contexto.Subgrupo_Atual.SBG_RAMO, 825);  // the previous parameters stay

    auto* codigo = controle<QLineEdit>("txtCodsbg");
    // Thirteen characters, the length registraNovoSubgrupo pads to.
    EXPECT_EQ(codigo->maxLength(), 13);
    codigo->setText(QStringLiteral("7"));
    // OK registers the code, writes LIBERADO.TXT and opens the connection window over the disabled
    // main window.
    controle<QPushButton>("Command1")->click();
    QFile liberado(path(QStringLiteral("LIBERADO.TXT")));
    ASSERT_TRUE(liberado.open(QIODevice::ReadOnly));
    EXPECT_EQ(liberado.readAll(), QByteArray("0000000000007\r\n"));
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNovosGrupos);
    QWidget* conexao = janela("FrmConexao");
    ASSERT_NE(conexao, nullptr);
    EXPECT_FALSE(mestre->isEnabled());

    // Cancelling the connection window enables the main window but leaves the kNovosGrupos state.
    conexao->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mestre->isEnabled());
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kNovosGrupos);
    MessageBoxSeam::clear();
    // In that state the other toolbar buttons only ask for a sub-group.
    clicaBarra(QStringLiteral("log"));  // only "Sair" works in this state
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Selecione a apólice/grupo desejado!"));

    // Choosing a real sub-group leaves the new-code state and hides its frame.
    escolheSubgrupo(kBeta);  // choosing a sub-group leaves that state
    EXPECT_FALSE(visivel("FrNovoSubgrupo"));
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, kBeta);
}

TEST_F(FrmMestreTest, CodigoDeTrezeCaracteresPassaOFoco) {
    carrega();
    escolhe("CmbSubgrupos", 2);
    // The area must be the active window for the focus calls to take effect.
    area->activateWindow();
    auto* codigo = controle<QLineEdit>("txtCodsbg");
    codigo->setFocus();
    // Twelve characters keep the focus in the field; the thirteenth moves it to OK.
    QTest::keyClicks(codigo, QStringLiteral("012345678000"));
    EXPECT_TRUE(codigo->hasFocus());
    QTest::keyClicks(codigo, QStringLiteral("1"));
    EXPECT_FALSE(codigo->hasFocus());
    EXPECT_TRUE(controle<QPushButton>("Command1")->hasFocus());

    // Enter on the focused "OK" still reaches it: this code is already stored.
    MessageBoxSeam::clear();
    // The code typed is ALFA's, so OK reports the duplicate.
    QTest::keyClick(controle<QPushButton>("Command1"), Qt::Key_Return);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Apólice/Grupo informado já existe no banco de dados!"));
}

TEST_F(FrmMestreTest, EnterPassaParaOProximoControle) {
    carrega();
    escolheSubgrupo(kAlfa);
    area->activateWindow();
    auto* lista = controle<QComboBox>("CmbSubgrupos");
    lista->setFocus();
    ASSERT_TRUE(lista->hasFocus());
    // Return on the list acts as Tab, moving focus to the plan list.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(controle("cmbPLANOS")->hasFocus());
}

TEST_F(FrmMestreTest, SoOCodigoDeTesteMudaOTituloDoFrame) {
    conexao.execute(QStringLiteral("DELETE FROM PARAMETRO"));
    // Only the test code stays in PARAMETRO.
    insereParametro(conexao, SubgrupoAtual::kCodigoTeste, QStringLiteral("TESTE"));
    area->setWindowTitle(QStringLiteral("KORMOV 6.4"));
    carrega();
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kCodigoTeste);
    // The test code is chosen at load, and the frame's title changes to the test version's.
    EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->currentIndex(), 0);
    EXPECT_TRUE(visivel("Frvigfat"));
    EXPECT_EQ(area->windowTitle(), QStringLiteral("KORMOV (versão para testes)"));
}

TEST_F(FrmMestreTest, SemSubgrupoSoONovoItem) {
    // With no stored sub-group the list holds only the new item, still unselected.
    conexao.execute(QStringLiteral("DELETE FROM PARAMETRO"));
    carrega();
    auto* lista = controle<QComboBox>("CmbSubgrupos");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->itemText(0), kormov::kItemNovasApolices);
    EXPECT_EQ(lista->currentIndex(), -1);
}

// Each toolbar window covers the work column and disables the main window until it closes.
TEST_F(FrmMestreTest, BarraAbreCadaJanelaEDevolveAPrincipal) {
    carrega();
    mestre->defineRelogio([] { return QDate(2026, 12, 10); });
    escolheSubgrupo(kAlfa);
    const struct {
        QString chave;
        const char* janela;
    } casos[] = {
        {QStringLiteral("manutenção"), "frmManutencao"},
        {QStringLiteral("Conexao"), "FrmConexao"},
        {QStringLiteral("log"), "frmLOG"},
    };
    for (const auto& caso : casos) {
        clicaBarra(caso.chave);
        QWidget* aberta = janela(caso.janela);
        ASSERT_NE(aberta, nullptr) << caso.janela;
        EXPECT_EQ(aberta->geometry(), kormov::kColunaTrabalho);
        EXPECT_FALSE(mestre->isEnabled());
        aberta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(mestre->isEnabled()) << caso.janela;
    }
    MessageBoxSeam::clear();
    // With no invoice received the invoice window does not open and one box says so.
    clicaBarra(QStringLiteral("fatura"));
    EXPECT_EQ(janela("frmFatura"), nullptr);
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Nenhuma fatura foi recebida para esta Apólice/Grupo."));

    // One invoice row for ALFA is enough for the button to open frmFatura.
    conexao.execute(QStringLiteral("INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                                   "FAT_VALOR_SIAPE, FAT_CONTRIBUICAO) VALUES (?, 1, 0, 0, 0)"),
                    {kAlfa});
    clicaBarra(QStringLiteral("fatura"));
    EXPECT_NE(janela("frmFatura"), nullptr);
    EXPECT_FALSE(mestre->isEnabled());
}

TEST_F(FrmMestreTest, SairEncerraComOLembreteDoPrazo) {
    carrega();
    // A clock past the limit of 20/12/2026, so leaving shows the deadline reminder before the
    // program ends.
    mestre->defineRelogio([] { return QDate(2026, 12, 21); });
    escolheSubgrupo(kAlfa);
    clicaBarra(QStringLiteral("sair"));
    EXPECT_TRUE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Data limite para envio excedida! Enviar movimentação ainda hoje!"));
}

TEST_F(FrmMestreTest, AtualizacaoPendenteSoDeixaAConexao) {
    // A downloaded package waits in "UPD" for the updater.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("UPD")));
    QFile pacote(path(QStringLiteral("UPD/kormov_")));
    ASSERT_TRUE(pacote.open(QIODevice::WriteOnly));
    pacote.close();
    // An old version together with a package waiting in UPD.
    conexao.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = '5.0' WHERE CHAVE = 1"));

    // No to the restart question leads to a request to restart and the end of the program.
    MessageBoxSeam::setNextAnswer(Answer::No);
    carrega();
    EXPECT_TRUE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].title,
              QStringLiteral("Vantora - KORMOV - Movimentação Eletrônica de Segurados"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].buttons, platform::ui::Buttons::YesNo);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.endsWith(
        QStringLiteral("\r\n\r\nVocê já reiniciou o computador ? ")));
    EXPECT_EQ(MessageBoxSeam::shown()[1].text, QStringLiteral("Favor reiniciar seu computador"));
    // The main window is deleted so the next carrega() loads a new one.
    delete mestre.data();

    platform::shell::resetProgramEnd();
    MessageBoxSeam::clear();
    // Yes lets the load go on in the kTravado state: only the connection window opens, the list
    // stays empty, and the main window stays disabled.
    MessageBoxSeam::setNextAnswer(Answer::Yes);
    carrega();
    EXPECT_FALSE(programEnded());
    // A single box, the restart question; no update is offered for the old schema in this state.
    EXPECT_EQ(MessageBoxSeam::shown().size(), 1u);  // no version question for the old schema
    EXPECT_EQ(contexto.Subgrupo_Atual.Codigo, SubgrupoAtual::kTravado);
    EXPECT_NE(janela("FrmConexao"), nullptr);
    EXPECT_EQ(janela("frmManutencao"), nullptr);
    EXPECT_FALSE(mestre->isEnabled());
    EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->count(), 0);
}

TEST_F(FrmMestreTest, TravaNoRegistroTambemPerguntaPeloReinicio) {
    // The registry mark alone leads to the same restart question as a waiting package.
    ASSERT_TRUE(platform::registry::Registry().setValue(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vantora\\KorMov"), QStringLiteral("UPD"),
        platform::registry::Value::sz(QStringLiteral("TRAV "))));
    MessageBoxSeam::setNextAnswer(Answer::No);
    carrega();
    EXPECT_TRUE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_EQ(MessageBoxSeam::shown()[1].text, QStringLiteral("Favor reiniciar seu computador"));
}

TEST_F(FrmMestreTest, BancoQueNaoAbreEncerra) {
    // A wrong password makes the database fail to open, ending with a critical box.
    platform::Settings().setValue(QStringLiteral("Banco/Senha"), QStringLiteral("ERRADA"));
    carrega();
    EXPECT_TRUE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown()[0].text,
              QStringLiteral("Falha na Abertura do Banco de Dados!\r\nFavor anotar todo o "
                             "conteúdo desta tela e entrar em contato com nosso nosso "
                             "Departamento de Informática - HelpKor.\r\nTelefone: 0800-3141500"));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
}

TEST_F(FrmMestreTest, ArquivoQueNaoEONossoBancoTemOTextoDeFalhaNaAbertura) {
    const QString banco = path(QStringLiteral("KORMOV.mdb"));
    QByteArray deOutroPrograma;
    {
        ASSERT_TRUE(QFile::remove(banco));
        platform::db::Connection outro;
        outro.create(banco, QStringLiteral("PZLWNE"));
        outro.execute(QStringLiteral("CREATE TABLE CLIENTES (NOME TEXT)"));
        outro.close();
        // Bytes of a database another program made, a valid file without this program's tables.
        deOutroPrograma = read(QStringLiteral("KORMOV.mdb"));
    }
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {{"vazio", QByteArray()}, {"de outro programa", deOutroPrograma}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        write(QStringLiteral("KORMOV.mdb"), c.bytes);
        platform::shell::resetProgramEnd();
        MessageBoxSeam::clear();
        carrega();
        EXPECT_TRUE(programEnded());
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        EXPECT_TRUE(MessageBoxSeam::shown()[0].text.startsWith(
            QStringLiteral("Falha na Abertura do Banco de Dados!\r\n")))
            << MessageBoxSeam::shown()[0].text.toStdString();
        // The file is left byte for byte as it was; the failed load writes nothing to it.
        EXPECT_EQ(read(QStringLiteral("KORMOV.mdb")), c.bytes);
    }
}

TEST_F(FrmMestreTest, VersaoDoBanco) {
    const struct {
        const char* comando;
        bool encerra;
    } casos[] = {
        {"UPDATE FLAG SET FLAG_VERSAO = '6.4'", false},
        {"UPDATE FLAG SET FLAG_VERSAO = NULL", false},
        {"UPDATE FLAG SET FLAG_VERSAO = ''", true},
        {"UPDATE FLAG SET FLAG_VERSAO = '6.5'", true},
        {"DELETE FROM FLAG", true},
    };
    for (const auto& caso : casos) {
        conexao.execute(QString::fromLatin1(caso.comando));
        platform::shell::resetProgramEnd();
        MessageBoxSeam::clear();
        carrega();
        EXPECT_EQ(programEnded(), caso.encerra) << caso.comando;
        EXPECT_EQ(MessageBoxSeam::shown().size(), caso.encerra ? 1u : 0u) << caso.comando;
        EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->count(), caso.encerra ? 0 : 3)
            << caso.comando;
        // Each case loads a new main window.
        delete mestre.data();
    }
}

TEST_F(FrmMestreTest, VersaoAnteriorEAtualizadaNaCarga) {
    conexao.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = '6.3'"));
    // The confirmations are answered in this order; the last is Yes, so the update goes through,
    // ends with a fifth box reporting success, and stamps FLAG_VERSAO as 6.4.
    for (Answer a : {Answer::Ok, Answer::No, Answer::Ok, Answer::Yes}) {
        MessageBoxSeam::setNextAnswer(a);
    }
    carrega();
    EXPECT_FALSE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 5u);
    EXPECT_EQ(MessageBoxSeam::shown()[4].text,
              QStringLiteral("Alterações realizadas com sucesso. O Kormov foi atualizado!!!"));
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT FLAG_VERSAO FROM FLAG")).toString(),
              QStringLiteral("6.4"));
    EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->count(), 3);
    // The stage label is hidden once the update finishes.
    EXPECT_FALSE(controle<QLabel>("lbletapa")->isVisible());
}

TEST_F(FrmMestreTest, ConversaoMostraSuasEtapasNoRotulo) {
    conexao.close();
    QFile::remove(path(QStringLiteral("KORMOV.mdb")));
    // A database built with the old 5.0 schema, closed at once so only the program opens it.
    testsupport::criaBancoAntigo(path(QStringLiteral("KORMOV.mdb")),
                                 platform::Settings().databasePassword(), QStringLiteral("5.0"))
        .close();
    for (Answer a : {Answer::Ok, Answer::No, Answer::Ok, Answer::Yes}) {
        MessageBoxSeam::setNextAnswer(a);
    }
    carrega();
    EXPECT_FALSE(programEnded());
    auto* etapa = controle<QLabel>("lbletapa");
    // The last stage stays written on the label, which is hidden at the end.
    EXPECT_EQ(etapa->text(), QStringLiteral("Etapa 11 - Ajuste nos Ramos"));
    EXPECT_FALSE(etapa->isVisible());
    // The stage label sits at 1000, 3500 twips.
    EXPECT_EQ(etapa->pos(), QPoint(twips(1000), twips(3500)));
    EXPECT_EQ(MessageBoxSeam::shown().back().text,
              QStringLiteral("Alterações realizadas com sucesso. O Kormov foi atualizado!!!"));
}

// A normal load makes the help page and the updater writable without any box.
TEST_F(FrmMestreTest, ArquivosDaInstalacaoFicamGravaveisEAFaltaEAvisada) {
    carrega();
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    for (const char* arquivo : {"KORMOVHLP/index.html", "korupdate"}) {
        EXPECT_TRUE(QFile::permissions(path(QString::fromLatin1(arquivo))) &
                    QFileDevice::WriteOwner)
            << arquivo;
    }
    delete mestre.data();

    ASSERT_TRUE(QFile::remove(path(QStringLiteral("KORMOVHLP/index.html"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("korupdate"))));
    carrega();
    EXPECT_FALSE(programEnded());  // reported, and the program goes on
    // Each missing file gets its own box, the help page first and the updater second, and the list
    // still fills.
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.contains(QStringLiteral("index.html")));
    EXPECT_TRUE(MessageBoxSeam::shown()[1].text.contains(QStringLiteral("korupdate")));
    EXPECT_EQ(controle<QComboBox>("CmbSubgrupos")->count(), 3);
}

TEST_F(FrmMestreTest, BibliotecaQueNaoSeCriaEncerra) {
    // Without the connection library the load ends with a critical box.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("libKorConn.so"))));
    carrega();
    EXPECT_TRUE(programEnded());
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.endsWith(QStringLiteral("Telefone: 0800-3141500")));
    EXPECT_EQ(MessageBoxSeam::shown()[0].icon, platform::ui::Icon::Critical);
}

}  // namespace
