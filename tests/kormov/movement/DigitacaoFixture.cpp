/*
 * Drives the entry window through its widgets as a user would. SetUp seeds the database with
 * povoaDigitacao, runs carrega, and opens frmPrincipal for kGrupo through contexto.Janelas, as the
 * maintenance menu does. The helpers find controls by object name and pump the event queue after
 * each action, so focus and activation handlers run before the test reads the result. Message
 * boxes never block: MessageBoxSeam records their texts and answers with whatever responde queued,
 * and it is cleared after each opening and at teardown.
 */
#include "tests/kormov/movement/DigitacaoFixture.h"

#include "kormov/common/AbridorJanelas.h"
#include "tests/support/ControlesTeste.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace testsupport {

using platform::ui::MessageBoxSeam;

void DigitacaoTest::SetUp() {
    JanelaMestreTest::SetUp();
    povoaDigitacao(conexao);
    carrega();
    abreCom(kGrupo);
}

void DigitacaoTest::TearDown() {
    // The QPointer is null if the window is already gone, and deleting null does nothing. Posted
    // deferred deletes are then flushed so no widget outlives the base teardown.
    delete principal.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageBoxSeam::clear();
    JanelaMestreTest::TearDown();
}

void DigitacaoTest::abreCom(const QString& codigo) {
    // Any window from an earlier opening is destroyed first, so findChild cannot return a control
    // from the old one.
    delete principal.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    escolheSubgrupo(codigo);
    principal = qobject_cast<kormov::frmPrincipal*>(
        &contexto.Janelas->abre(QStringLiteral("frmPrincipal"), kormov::Origem::MenuManutencao));
    // ASSERT_TRUE returns only from abreCom, so the calling test goes on with a null principal.
    ASSERT_TRUE(principal);
    area->activateWindow();
    // The window must be active for Tab and focus changes to reach the boxes.
    QApplication::setActiveWindow(area.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
    // Messages raised while opening are dropped, so mensagens() reports only what the test itself
    // triggers.
    MessageBoxSeam::clear();
}

QLineEdit* DigitacaoTest::capital(int i) const {
    return principal->findChild<QLineEdit*>(QStringLiteral("TxtCap_%1").arg(i));
}

QString DigitacaoTest::texto(const char* nome) const {
    return textoDoControle(w(nome));
}

bool DigitacaoTest::visivel(const char* nome) const {
    QWidget* c = w(nome);
    // isVisibleTo judges visibility relative to the window, not whether it is on screen.
    return c != nullptr && c->isVisibleTo(principal);
}

bool DigitacaoTest::habilitado(const char* nome) const {
    QWidget* c = w(nome);
    return c != nullptr && c->isEnabled();
}

QString DigitacaoTest::focado() const {
    return nomeDoFocado();
}

void DigitacaoTest::botao(const QString& chave) {
    auto* barra = w<QToolBar>("Tbr_principal");
    for (QAction* a : barra->actions()) {
        // The first action whose object name matches is triggered. A missing key is a non-fatal
        // failure.
        if (a->objectName() == chave) {
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no button " << chave.toStdString();
}

bool DigitacaoTest::botaoHabilitado(int posicao) const {
    // The position is 1-based.
    return w<QToolBar>("Tbr_principal")->actions().at(posicao - 1)->isEnabled();
}

void DigitacaoTest::foca(const char* nome) {
    QWidget* c = w(nome);
    c->setFocus(Qt::TabFocusReason);
    // Processing events lets focus-in handlers, such as selecting text, run before typing.
    QCoreApplication::processEvents();
}

void DigitacaoTest::digita(const char* nome, const QString& t) {
    digitaNaCaixa(caixa(nome), t);
}

void DigitacaoTest::digitaDependente(const NovoDependente& d) {
    // The steps follow the window's order. Choosing the plan and type comes before the CPF,
    // because leaving the CPF box loads the person. The last step is the marital status, so the
    // test itself confirms.
    botao(QStringLiteral("incluir"));
    escolhePlano(d.plano);
    escolhe("CmbTipo", d.tipo);
    carregaCpf(d.cpf);
    digita("TxtidTitConj", cpfTexto(d.titular));
    digita("TxtNome", d.nome);
    digita("TxtDatanasc", d.nascimento);
    escolhe("CmbSexo", d.sexo);
    escolhe("CmbEstcivil", d.estadoCivil);
}

void DigitacaoTest::sai() {
    saiComTab();
}

void DigitacaoTest::escolhe(const char* nome, int indice) {
    auto* c = lista(nome);
    c->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand.
    emit c->activated(indice);
    QCoreApplication::processEvents();
}

void DigitacaoTest::escolhePlano(int plano) {
    auto* c = lista("CmbPlano");
    const int i = c->findText(QString::number(plano));
    // The plan must be listed by its number. Otherwise the helper stops here and the test carries
    // on.
    ASSERT_GE(i, 0) << plano;
    escolhe("CmbPlano", i);
}

void DigitacaoTest::clica(const char* nome) {
    QWidget* c = w(nome);
    // Taking focus first lets the previous box's focus-out run before the click. Non-button
    // widgets only receive focus.
    c->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        b->click();
    }
    QCoreApplication::processEvents();
}

void DigitacaoTest::carregaCpf(double cpf) {
    digita("TxtCPF", cpfTexto(cpf));
}

QString DigitacaoTest::cpfTexto(double cpf) {
    // A double would be printed in exponent form, so 11144477735 would come out as "1.11445e+10".
    // The integer cast keeps every digit.
    return QString::number(static_cast<qlonglong>(cpf));
}

QStringList DigitacaoTest::mensagens() {
    QStringList t;
    for (const auto& s : MessageBoxSeam::shown()) {
        // Texts are listed in the order the boxes were raised.
        t << s.text;
    }
    return t;
}

void DigitacaoTest::limpaMensagens() {
    MessageBoxSeam::clear();
}

void DigitacaoTest::responde(platform::ui::Answer resposta) {
    MessageBoxSeam::setNextAnswer(resposta);
}

}  // namespace testsupport
