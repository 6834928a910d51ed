/*
 * Shared fixtures for the transfer tests. TransferenciaTest extends RegrasPlanoTest with a policy
 * of three groups that share the same plan rules, and gives readers that return rows as strings.
 * JanelaTransferenciaTest adds a window list so that form tests can open a window by name and
 * drive it as a user would. Tests seed with familia(), dependente() and the base helpers, run the
 * code under test, then compare through tpmov, texto, capitais, textos and tabelas. In the window
 * fixture, abre() must come before any control helper, since each of them looks controls up inside
 * janela.
 */
#pragma once

#include "kormov/startup/JanelasDoMestre.h"
#include "kormov/startup/JanelasTrabalho.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ControlesTeste.h"
#include "tests/support/RegrasPlanoFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
// Failures show texts as text.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

namespace testsupport {

// kFilho2 is the CPF that the failure triggers in both test files name.
inline constexpr double kTitular = 11144477735;
inline constexpr double kConjuge = 22233344405;
inline constexpr double kFilho1 = 33322211100;
inline constexpr double kFilho2 = 44455566602;
inline constexpr double kOutro = 55566677708;
inline const QString kGrupo3 = QStringLiteral("1234567890003");

// One policy of three groups starting their vigência on the same day: group 1
// (the current one) with plans 1 and 2, group 2 with plans 1 and 3, group 3
// with plan 1. Every plan: 930/19 main ("MN"), 930/27 ("IEA") and 930/43
// ("IPD") optional; spouses get 50% of the main capital, dependants 10%; a
// scale of 100.000 to 300.000 without salary multiple.
class TransferenciaTest : public RegrasPlanoTest {
protected:
    void SetUp() override {
        RegrasPlanoTest::SetUp();
        // The origin's transferred-out rows take this date, hence 2005/01/01 in the asserts.
        ctx.Subgrupo_Atual.SBG_INICVIG = QDate(2005, 1, 1);
        ctx.Subgrupo_Atual.Prefixo_Apolice = kPolice;
        // The same vigência start is written into each group's parameter row.
        for (const QString& g : {kGrupo1, kGrupo2, kGrupo3}) {
            parametro(g, 930);
            ctx.Conexao_Banco.execute(
                QStringLiteral("UPDATE PARAMETRO SET SBG_INICVIG = '2005/01/01' WHERE "
                               "SBG_CODSBG = ?"),
                {g});
        }
        // Group 1 has plans 1 and 2, group 2 has plans 1 and 3, and group 3 has plan 1, so plan 3
        // exists only in group 2.
        for (const auto& [g, p] : std::initializer_list<std::pair<QString, int>>{
                 {kGrupo1, 1}, {kGrupo1, 2}, {kGrupo2, 1}, {kGrupo2, 3}, {kGrupo3, 1}}) {
            regrasDoPlano(g, p);
        }
    }

    // Only type 1 gets coverages 27 and 43. Types 2 and 3 get only 19, at 50% and 10% of the
    // titular's main capital, each with a maximum of 300000.
    void regrasDoPlano(const QString& g, int p) {
        plano(g, {.plano = p});
        cobertura(g, {.plano = p, .tipo = 1, .ramo = 930, .cob = 19, .princ = "S", .obrig = "S"});
        cobertura(g, {.plano = p, .tipo = 1, .ramo = 930, .cob = 27});
        cobertura(g, {.plano = p, .tipo = 1, .ramo = 930, .cob = 43});
        cobertura(g, {.plano = p, .tipo = 2, .ramo = 930, .cob = 19, .perc = 50});
        limite(g, p, 2, 930, 19, 0, 300000);
        cobertura(g, {.plano = p, .tipo = 3, .ramo = 930, .cob = 19, .perc = 10});
        limite(g, p, 3, 930, 19, 0, 300000);
        escala(g, {.plano = p, .capmin = 100000, .capmax = 300000});
    }

    // A titular of plan 1 of group 1 with three capitals, a spouse and two
    // children (the first an unsent inclusion).
    void familia(int tpmovTitular = 0) {
        // Main 80000 lies below the 100000 scale minimum, which the transfer tests rely on to see
        // it raised.
        pessoa(kGrupo1,
               {.cpf = kTitular, .tipo = 1, .plano = 1, .tpmov = tpmovTitular, .salario = 3000});
        // The last argument is the second figure that capitais shows after the slash.
        capitalPessoa(kGrupo1, kTitular, 1, 930, 19, 80000, 70000);
        capitalPessoa(kGrupo1, kTitular, 1, 930, 27, 200000, 190000);
        capitalPessoa(kGrupo1, kTitular, 1, 930, 43, 1000);
        // Spouse at tpmov 0, first child at 1 (the unsent inclusion), second child at 2.
        dependente(kConjuge, 2, 0);
        dependente(kFilho1, 3, 1);
        dependente(kFilho2, 3, 2);
    }
    // Seeds a group 1 spouse or dependant with salary 500 and main capital 40000. The titular
    // defaults to kTitular but may name a CPF with no row.
    void dependente(double cpf, int tipo, int tpmov, double titular = kTitular, int plano = 1) {
        pessoa(kGrupo1, {.cpf = cpf,
                         .tipo = tipo,
                         .titular = titular,
                         .plano = plano,
                         .tpmov = tpmov,
                         .salario = 500});
        capitalPessoa(kGrupo1, cpf, tipo, 930, 19, 40000);
    }

    // Joins title and text with " | " so a single string checks both.
    QStringList textos() const {
        QStringList t;
        for (const auto& s : platform::ui::MessageBoxSeam::shown()) {
            t << s.title + QStringLiteral(" | ") + s.text;
        }
        return t;
    }
    QStringList mensagens() const {
        QStringList t;
        for (const auto& s : platform::ui::MessageBoxSeam::shown()) {
            t << s.text;
        }
        return t;
    }

    // Every row of both movement tables, to compare a database before and after.
    QStringList tabelas() {
        // Ordering by the first five columns keeps the list stable for before-and-after
        // comparisons.
        QStringList linhas;
        for (const char* tabela : {"MOVIMENTO", "MOVIMENTO_COB"}) {
            auto rs =
                ctx.Conexao_Banco.query(QStringLiteral("SELECT * FROM ") + QLatin1String(tabela) +
                                        QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"));
            for (; !rs.atEnd(); rs.moveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    campos << rs.value(i).toString();
                }
                linhas << campos.join(QLatin1Char('|'));
            }
        }
        return linhas;
    }
    // Returns "-" when the person has no row, so a missing row never reads as a number.
    QString tpmov(const QString& g, double cpf, int tipo) {
        const QVariant v = valorMovimento(g, cpf, tipo, QStringLiteral("MOV_TPMOV"));
        return v.isNull() ? QStringLiteral("-") : QString::number(v.toInt());
    }
    QString texto(const QString& g, double cpf, int tipo, const char* coluna) {
        return valorMovimento(g, cpf, tipo, QLatin1String(coluna)).toString();
    }
};

// The same policy with the program's window list over a client area, the
// windows opened by name and driven by their control names.
class JanelaTransferenciaTest : public TransferenciaTest {
protected:
    // The window list needs a shown, active client area before forms open in it; the wait fails
    // the test if activation never comes.
    void SetUp() override {
        TransferenciaTest::SetUp();
        area = std::make_unique<QWidget>();
        area->resize(900, 560);
        trabalho = std::make_unique<kormov::JanelasTrabalho>(
            *area, []() -> QWidget* { return nullptr; }, []() -> QWidget* { return nullptr; });
        lista = std::make_unique<kormov::JanelasDoMestre>(ctx, *trabalho);
        area->show();
        area->activateWindow();
        QApplication::setActiveWindow(area.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }
    // Deletes the open window while the objects around it still exist and flushes deferred
    // deletes, then releases the rest in reverse order of creation.
    void TearDown() override {
        // QPointer yields null once the window is gone, and deleting null does nothing.
        delete janela.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lista.reset();
        trabalho.reset();
        area.reset();
        platform::ui::MessageBoxSeam::clear();
        TransferenciaTest::TearDown();
    }

    QWidget& abre(const char* nome) {
        // Boxes shown while the window opens are cleared, so tests see only what their own actions
        // produce.
        janela = &ctx.Janelas->abre(QString::fromLatin1(nome), kormov::Origem::MenuManutencao);
        QCoreApplication::processEvents();
        platform::ui::MessageBoxSeam::clear();
        return *janela;
    }

    template <class T = QWidget>
    T* w(const char* nome) const {
        // A missing control fails the test with its name, and the pointer returned is then null.
        auto* c = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    QStringList itens(const char* nome) const {
        QStringList t;
        auto* c = w<QComboBox>(nome);
        for (int i = 0; i < c->count(); ++i) {
            t << c->itemText(i);
        }
        return t;
    }
    QString texto(const char* nome) const { return textoDoControle(w(nome)); }
    using TransferenciaTest::texto;
    bool visivel(const char* nome) const { return w(nome)->isVisibleTo(janela); }
    QString focado() const { return nomeDoFocado(); }

    // Chooses the item with that text, as a click on it does.
    void escolhe(const char* nome, const QString& item) {
        // setCurrentIndex alone does not emit activated, as a user's choice does, so the signal is
        // emitted by hand.
        auto* c = w<QComboBox>(nome);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << nome << " " << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        QCoreApplication::processEvents();
    }
    void foca(const char* nome) {
        w(nome)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Types into a box and leaves it with Tab.
    void digita(const char* nome, const QString& t) { digitaNaCaixa(w<QLineEdit>(nome), t); }
    void sai() { saiComTab(); }
    // Focus moves first, as with a mouse press, so any leave handler of the previous control runs
    // before the click.
    void clica(const char* nome) {
        auto* b = w<QAbstractButton>(nome);
        b->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        b->click();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> area;
    std::unique_ptr<kormov::JanelasTrabalho> trabalho;
    std::unique_ptr<kormov::JanelasDoMestre> lista;
    QPointer<QWidget> janela;
};

}  // namespace testsupport
