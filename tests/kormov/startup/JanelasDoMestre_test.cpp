/*
 * Tests what other windows reach through the shared context on a main window loaded with two
 * sub-groups: choosing a plan in the main list, hiding and restoring the plan frames, showing the
 * stage label, and opening windows by name through contexto.Janelas. Opening a window disables the
 * main window until every window opened over it has closed. An unknown name raises the program's
 * error. The message log is cleared in SetUp, so each test sees only its own messages.
 */
#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/common/Contexto.h"
#include "kormov/invoices/frmImprimir.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/JanelaMestreFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace testsupport;
using kormov::Origem;
using platform::ui::MessageBoxSeam;

// What the other windows reach through the shared context: the main window's
// plan list, plan frames and stage label, and the opening of windows by name.
class JanelasPeloContexto : public JanelaMestreTest {
protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        povoaDoisSubgrupos(conexao);
        carrega();
        MessageBoxSeam::clear();
    }

    // isVisibleTo checks visibility relative to the main window, so it holds whether or not the
    // main window itself is on screen.
    bool visivel(const char* nome) const {
        auto* w = controle(nome);
        return w != nullptr && w->isVisibleTo(mestre);
    }

    // Windows closed with deleteLater are destroyed only when deferred deletes are processed; this
    // forces that, so a closed window is no longer found by name.
    static void descarrega() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(JanelasPeloContexto, OutraJanelaEscolheOPlanoDaListaPrincipal) {
    escolheSubgrupo(kAlfa);
    ASSERT_FALSE(visivel("FrPlano"));
    // A type other than "1" is set first, so the test can see that choosing a plan resets it.
    contexto.Registro_Movimento.Tipo = QStringLiteral("3");
    contexto.frmMestre->escolhePlano(QStringLiteral("1"));
    EXPECT_EQ(controle<QComboBox>("cmbPLANOS")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(contexto.Registro_Movimento.Tipo, QStringLiteral("1"));
    EXPECT_EQ(contexto.Dados_Plano.PLA_TIPO_ESCALA, QStringLiteral("CG"));
    EXPECT_TRUE(visivel("FrPlano"));

    contexto.frmMestre->escolhePlano(QStringLiteral("2"));
    EXPECT_EQ(contexto.Dados_Plano.PLA_TIPO_ESCALA, QStringLiteral("FE"));
    EXPECT_FALSE(visivel("FrmVG"));

    // A plan the list lacks changes nothing.
    contexto.frmMestre->escolhePlano(QStringLiteral("77"));
    // The list keeps plan 2, chosen before.
    EXPECT_EQ(controle<QComboBox>("cmbPLANOS")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(contexto.Dados_Plano.PLA_TIPO_ESCALA, QStringLiteral("FE"));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
}

TEST_F(JanelasPeloContexto, OsFramesDoPlanoSomemEVoltamComoOPlanoOsArranjou) {
    escolheSubgrupo(kAlfa);
    escolhe("cmbPLANOS", 1);  // age bands: no proportional or limit frames
    const char* frames[] = {"FrPlano", "FrmVG", "FrmAP", "FrDiv", "FrOutros", "FrmServ"};
    // Each frame's visibility, in the same order as frames, as the plan left them.
    std::vector<bool> arranjo;
    for (const char* f : frames) {
        arranjo.push_back(visivel(f));
    }
    EXPECT_FALSE(arranjo[1]);
    EXPECT_TRUE(arranjo[3]);

    contexto.frmMestre->mostraFramesPlano(false);
    for (const char* f : frames) {
        EXPECT_FALSE(visivel(f)) << f;
    }
    // Restoring gives back exactly the arrangement recorded, not all frames shown.
    contexto.frmMestre->mostraFramesPlano(true);
    for (size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_EQ(visivel(frames[i]), arranjo[i]) << frames[i];
    }

    // Another sub-group hides them for good: nothing of the old plan comes back.
    escolheSubgrupo(kBeta);
    contexto.frmMestre->mostraFramesPlano(false);
    escolheSubgrupo(kAlfa);
    // No plan is chosen after the switch back, so restoring shows none of the frames.
    contexto.frmMestre->mostraFramesPlano(true);
    for (const char* f : frames) {
        EXPECT_FALSE(visivel(f)) << f;
    }
}

TEST_F(JanelasPeloContexto, AEtapaApareceNaFrenteEDepoisSome) {
    auto* etapa = controle<QLabel>("lbletapa");
    ASSERT_NE(etapa, nullptr);
    ASSERT_FALSE(visivel("lbletapa"));
    contexto.frmMestre->mostraEtapa(QStringLiteral("Etapa 1 - Criando novas tabelas"));
    EXPECT_TRUE(visivel("lbletapa"));
    EXPECT_EQ(etapa->text(), QStringLiteral("Etapa 1 - Criando novas tabelas"));
    EXPECT_EQ(etapa->pos(), QPoint(platform::ui::twips(1000), platform::ui::twips(3500)));
    // Raising a widget moves it to the end of its parent's child list, so being last means it is
    // drawn over its siblings.
    EXPECT_EQ(mestre->children().last(), etapa);  // in front of its siblings
    contexto.frmMestre->mostraEtapa(QStringLiteral("Etapa 2 - Atualizando Tabela de Vidas"));
    EXPECT_EQ(etapa->text(), QStringLiteral("Etapa 2 - Atualizando Tabela de Vidas"));
    contexto.frmMestre->escondeEtapa();
    EXPECT_FALSE(visivel("lbletapa"));
}

TEST_F(JanelasPeloContexto, UmaJanelaAbreOutraPeloNomeComOProtocoloDeSaida) {
    ASSERT_NE(contexto.Janelas, nullptr);
    // A window of a later subsystem, opened by another working window; its
    // load is marked so that the opening is seen to run it.
    lista->registra(QStringLiteral("frmImprimir"),
                    {[](kormov::Contexto& c) { return std::make_unique<kormov::frmImprimir>(c); },
                     [](QWidget& j) {
                         static_cast<kormov::frmImprimir&>(j).Form_Load();
                         j.setProperty("carregada", true);
                     }});

    // The menu disables the main window while it is open.
    QWidget& menu = contexto.Janelas->abre(QStringLiteral("frmManutencao"));
    EXPECT_FALSE(mestre->isEnabled());
    // The window opened from the menu runs its registered load and takes the working column's
    // geometry.
    QWidget& imprimir =
        contexto.Janelas->abre(QStringLiteral("frmImprimir"), Origem::MenuManutencao);
    EXPECT_EQ(janela("frmImprimir"), &imprimir);
    EXPECT_TRUE(imprimir.property("carregada").toBool());
    EXPECT_EQ(imprimir.geometry(), kormov::kColunaTrabalho);

    // Its "Voltar".
    imprimir.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    descarrega();
    EXPECT_EQ(janela("frmImprimir"), nullptr);
    EXPECT_FALSE(mestre->isEnabled());  // the menu beneath still holds it
    EXPECT_EQ(janela("frmManutencao"), &menu);
    menu.close();
    descarrega();
    EXPECT_TRUE(mestre->isEnabled());
}

TEST_F(JanelasPeloContexto, UmNomeSemJanelaLevantaOErroDoPrograma) {
    try {
        // The main window must still be enabled afterwards, so a failed opening leaves it as it
        // was.
        contexto.Janelas->abre(QStringLiteral("frmInexistente"));
        FAIL() << "no error";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.number(), platform::erroPrograma);
        EXPECT_TRUE(erro.description().contains(QStringLiteral("frmInexistente")));
    }
    EXPECT_TRUE(mestre->isEnabled());
}

TEST_F(JanelasPeloContexto, AListaSaiDoContextoComOFrame) {
    // Destroying the list clears the context's pointer, so other windows cannot reach a destroyed
    // list.
    lista.reset();
    EXPECT_EQ(contexto.Janelas, nullptr);
}

}  // namespace
