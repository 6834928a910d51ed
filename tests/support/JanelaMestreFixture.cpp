/*
 * Sets up and tears down the main-window tests. The database fixture and the installed program
 * files come first. Then come a client area holding the working windows and the window list, and
 * the main window, which is made on demand. Helpers work its controls as a user would.
 */
#include "tests/support/JanelaMestreFixture.h"

#include "platform/shell/ProgramEnd.h"
#include "tests/support/InstalacaoTeste.h"

#include <QAction>
#include <QComboBox>
#include <QToolBar>

namespace testsupport {

void JanelaMestreTest::SetUp() {
    BancoTeste::SetUp();
    platform::shell::resetProgramEnd();
    instalaArquivosDoPrograma(folder());

    area = std::make_unique<QWidget>();
    area->resize(800, 500);
    // The first callback reads the main window through the QPointer. It returns null until carrega
    // runs and again after the window is destroyed.
    janelas = std::make_unique<kormov::JanelasTrabalho>(
        *area, [this]() -> QWidget* { return mestre.data(); },
        []() -> QWidget* { return nullptr; });
    lista = std::make_unique<kormov::JanelasDoMestre>(contexto, *janelas);
    area->show();
}

void JanelaMestreTest::TearDown() {
    // Torn down in reverse order of creation. Deleting area also deletes the main window, which is
    // parented to it.
    lista.reset();
    janelas.reset();
    area.reset();
    contexto.Conexao_Banco.close();
    platform::shell::resetProgramEnd();
    BancoTeste::TearDown();
}

kormov::frmMestre& JanelaMestreTest::carrega() {
    mestre = new kormov::frmMestre(contexto, *janelas, area.get());
    mestre->Form_Load();
    return *mestre;
}

QWidget* JanelaMestreTest::janela(const char* nome) const {
    auto* j = area->findChild<QWidget*>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly);
    return j != nullptr && j->isVisible() ? j : nullptr;
}

void JanelaMestreTest::escolhe(const char* lista, int indice) {
    auto* combo = controle<QComboBox>(lista);
    ASSERT_NE(combo, nullptr) << lista;
    combo->setCurrentIndex(indice);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user interaction, so
    // it is emitted here to run the same handlers a user's choice would.
    emit combo->activated(indice);
}

void JanelaMestreTest::escolheSubgrupo(const QString& codigo) {
    auto* combo = controle<QComboBox>("CmbSubgrupos");
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i) {
        // Joins the first nine characters to the four after the tenth, skipping one separator. For
        // example, an item "123456789-0001 ..." matches the code "1234567890001".
        if (combo->itemText(i).left(9) + combo->itemText(i).mid(10, 4) == codigo) {
            escolhe("CmbSubgrupos", i);
            return;
        }
    }
    FAIL() << "no item for " << codigo.toStdString();
}

void JanelaMestreTest::clicaBarra(const QString& chave) {
    auto* barra = controle<QToolBar>("Tbr_mestre");
    ASSERT_NE(barra, nullptr);
    for (QAction* acao : barra->actions()) {
        if (acao->objectName() == chave) {
            acao->trigger();
            return;
        }
    }
    FAIL() << "no button " << chave.toStdString();
}

}  // namespace testsupport
