/*
 * Checks the control helpers: a ControlTable builds child widgets from rows of kind, name,
 * caption, twip rectangle and optional parent name, and finds them again by name. applyTextStyle
 * changes a control's font and colour field by field, and useNarrowFace changes only the controls
 * still on the inherited font. ControlGroup shows, hides and enables its members together and
 * drops members that are deleted. Each test builds its widgets on a QWidget on the stack, so they
 * are all deleted with it.
 */
#include "platform/ui/ControlKit.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/Twips.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::ui::ControlGroup;
using platform::ui::ControlKind;
using platform::ui::ControlTable;
using platform::ui::twipsRect;

// The expected parents come from c.get("Frame1"), so the rows naming "Frame1" must end up as
// children of the very widget the table made for that row.
TEST(ControlKit, ATableMakesEachControlWithItsNameGeometryAndParent) {
    QWidget janela;
    const ControlTable c(
        &janela,
        {
            {ControlKind::Frame, "Frame1", QStringLiteral("Opções"), {60, 120, 3000, 1500}},
            {ControlKind::Label, "Label1", QStringLiteral("Nome"), {90, 240, 600, 255}, "Frame1"},
            {ControlKind::TextBox, "txtNome", {}, {720, 240, 2000, 315}, "Frame1"},
            {ControlKind::ComboBox, "cmbPlano", {}, {720, 600, 1300, 315}, "Frame1"},
            {ControlKind::OptionButton,
             "optA",
             QStringLiteral("A"),
             {90, 1000, 900, 255},
             "Frame1"},
            {ControlKind::CheckBox, "chkB", QStringLiteral("B"), {1000, 1000, 900, 255}, "Frame1"},
            {ControlKind::Button, "cmdOK", QStringLiteral("OK"), {1200, 1800, 1095, 405}},
        });
    // Each geometry is compared with twipsRect of the same twip numbers, so the test does not
    // depend on the pixel scale that twipsRect applies.
    const struct {
        const char* nome;
        const char* classe;
        QString texto;
        QRect area;
        QWidget* pai;
    } esperados[] = {
        {"Frame1", "QGroupBox", QStringLiteral("Opções"), twipsRect(60, 120, 3000, 1500), &janela},
        {"Label1", "QLabel", QStringLiteral("Nome"), twipsRect(90, 240, 600, 255), c.get("Frame1")},
        {"txtNome", "QLineEdit", QString(), twipsRect(720, 240, 2000, 315), c.get("Frame1")},
        {"cmbPlano", "QComboBox", QString(), twipsRect(720, 600, 1300, 315), c.get("Frame1")},
        {"optA", "QRadioButton", QStringLiteral("A"), twipsRect(90, 1000, 900, 255),
         c.get("Frame1")},
        {"chkB", "QCheckBox", QStringLiteral("B"), twipsRect(1000, 1000, 900, 255),
         c.get("Frame1")},
        {"cmdOK", "QPushButton", QStringLiteral("OK"), twipsRect(1200, 1800, 1095, 405), &janela},
    };
    for (const auto& e : esperados) {
        // findChild searches the whole tree, so the group box's children are found from the window
        // as well; comparing with c.get checks that the table's lookup returns that same object.
        QWidget* w = janela.findChild<QWidget*>(QString::fromLatin1(e.nome));
        ASSERT_NE(w, nullptr) << e.nome;
        EXPECT_EQ(w, c.get(e.nome)) << e.nome;
        EXPECT_STREQ(w->metaObject()->className(), e.classe) << e.nome;
        EXPECT_EQ(w->geometry(), e.area) << e.nome;
        EXPECT_EQ(w->parentWidget(), e.pai) << e.nome;
        // A group box keeps its caption in title() rather than in a text property. QComboBox has
        // no text property, so the invalid variant becomes an empty string and matches the empty
        // caption expected.
        QString texto = w->property("text").toString();
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            texto = g->title();
        }
        EXPECT_EQ(texto, e.texto) << e.nome;
    }
    // The typed get casts to the requested class; a non-null result means the combo row made a
    // real QComboBox.
    EXPECT_NE(c.get<QComboBox>("cmbPlano"), nullptr);
}

TEST(ControlKit, ATextStyleSetsFontAndColour) {
    QWidget janela;
    auto* rotulo =
        platform::ui::makeLabel(&janela, "lblVersao", QStringLiteral("Versão"), {0, 0, 1500, 300});
    // The fields are used here in this order: family, point size, pixel size, bold and colour. A
    // point size of 0 with a pixel size of 14 sets the size in pixels.
    platform::ui::applyTextStyle(rotulo, {QStringLiteral("Verdana"), 0, 14, true, Qt::white});
    EXPECT_EQ(rotulo->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(rotulo->font().pixelSize(), 14);
    EXPECT_TRUE(rotulo->font().bold());
    // The colour is stored in the palette's WindowText role, which QLabel uses to draw its text.
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(Qt::white));
    // An empty family and an invalid colour keep what was set before, while the non-zero point
    // size replaces the pixel size; bold is not checked after this call.
    platform::ui::applyTextStyle(rotulo, {{}, 9.75, 0, false, {}});
    EXPECT_EQ(rotulo->font().family(), QStringLiteral("Verdana"));
    EXPECT_DOUBLE_EQ(rotulo->font().pointSizeF(), 9.75);
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(ControlKit, TheNarrowFaceReachesTheControlsWithoutAFaceOfTheirOwn) {
    QWidget janela;
    auto* nome =
        platform::ui::makeLabel(&janela, "lblNome", QStringLiteral("Nome"), {0, 0, 450, 240});
    auto* titulo =
        platform::ui::makeLabel(&janela, "lblTitulo", QStringLiteral("Título"), {0, 300, 900, 240});
    platform::ui::applyTextStyle(titulo, {QStringLiteral("Verdana"), 12, 0, true, {}});
    // nome never got a family of its own, so it takes the narrow face at 8 points. titulo was
    // given a family, 12 points and bold by applyTextStyle, and it keeps all three.
    platform::ui::useNarrowFace(&janela);
    EXPECT_EQ(nome->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(nome->font().pointSize(), 8);
    EXPECT_EQ(titulo->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(titulo->font().pointSize(), 12);
    EXPECT_TRUE(titulo->font().bold());
}

TEST(ControlGroup, AGroupShowsHidesAndEnablesItsControlsTogether) {
    QWidget janela;
    auto* a = new QLabel(&janela);
    auto* b = new QLineEdit(&janela);
    auto* fora = new QLabel(&janela);
    auto* c = new QPushButton(&janela);
    const ControlGroup grupo{a, b};
    const ControlGroup todos{grupo, ControlGroup{c}};
    // The window must be shown, because a child of a hidden window always reports isVisible() as
    // false.
    janela.show();

    // fora belongs to no group, so it shows that hide, show and setEnabled reach only the members.
    todos.hide();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(fora->isVisible());
    grupo.show();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(c->isVisible());
    todos.setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(fora->isEnabled());
    EXPECT_EQ(todos.controls(), (QList<QWidget*>{a, b, c}));

    delete b;  // a control gone is passed over
    todos.setVisible(true);
    EXPECT_EQ(todos.controls(), (QList<QWidget*>{a, c}));
    EXPECT_TRUE(c->isVisible());
}

}  // namespace
