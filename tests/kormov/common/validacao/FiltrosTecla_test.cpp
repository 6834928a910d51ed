/*
 * Tests the key filters, which take a key code by reference and set it to 0 to refuse it,
 * sometimes changing it instead. `Valida_Tecla_Valor` and `Mascara_Data` return their answer.
 * Table tests pin each filter's accepted set. The `CamposFiltrados` fixture then installs filters
 * on real line edits in an active window and types through `QTest`. This shows the same rules
 * holding for key presses, the Delete key, composed input, the date mask and Enter moving focus.
 */
#include "kormov/common/validacao/FiltrosTecla.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace kormov {
namespace {

// These are the character codes the filters see for Enter and Backspace.
constexpr int kEnter = 13;
constexpr int kBackspace = 8;

TEST(FiltrosTecla, SomenteNumeros) {
    struct Caso {
        int tecla;
        int resultado;
    };
    for (const Caso& c :
         {Caso{'0', '0'}, Caso{'9', '9'}, Caso{kEnter, kEnter}, Caso{kBackspace, kBackspace},
          Caso{1, 1}, Caso{'a', 0}, Caso{',', 0}, Caso{' ', 0}, Caso{0xC7, 0}}) {
        int t = c.tecla;
        Somente_Numeros(t);
        EXPECT_EQ(t, c.resultado) << c.tecla;
    }
}

TEST(FiltrosTecla, SomenteValor) {
    struct Caso {
        const char* texto;
        int tecla;
        int resultado;
    };
    const Caso casos[] = {
        {"12", ',', ','}, {"12,5", ',', 0},     {"12,5", '3', '3'},           {"12", '.', 0},
        {"12", 'a', 0},   {"", kEnter, kEnter}, {"", kBackspace, kBackspace},
    };
    for (const Caso& c : casos) {
        int t = c.tecla;
        Somente_Valor(t, c.texto);
        EXPECT_EQ(t, c.resultado) << c.texto << " " << c.tecla;
    }
}

TEST(FiltrosTecla, SomenteLetras) {
    struct Caso {
        int tecla;
        int resultado;
    };
    // Lowercase letters are turned into uppercase rather than refused. Space and ç are zeroed.
    const Caso casos[] = {
        {'a', 'A'},
        {'y', 'Y'},
        {'z', 'Z'},
        {'Z', 'Z'},
        {'A', 'A'},
        {'1', 0},
        {kBackspace, kBackspace},
        {kEnter, kEnter},
        {' ', 0},
        {0xE7 /* ç */, 0},
    };
    for (const Caso& c : casos) {
        int t = c.tecla;
        Somente_Letras(t);
        EXPECT_EQ(t, c.resultado) << c.tecla;
    }
}

TEST(FiltrosTecla, BloqueiaApostrofo) {
    // Every code from 1 to 255 is tried, and only the apostrophe may become 0.
    for (int tecla = 1; tecla < 256; ++tecla) {
        int t = tecla;
        Bloqueia_Apostrofo(t);
        EXPECT_EQ(t, tecla == '\'' ? 0 : tecla);
    }
}

TEST(FiltrosTecla, SomenteAlfanumericoOverEveryCode) {
    for (int tecla = 1; tecla < 256; ++tecla) {
        // Besides digits and letters in either case, space, Backspace, 127 and 255 pass unchanged,
        // and letters are not uppercased.
        const bool aceita = tecla == ' ' || tecla == kBackspace || tecla == 127 || tecla == 255 ||
                            (tecla >= '0' && tecla <= '9') || (tecla >= 'A' && tecla <= 'Z') ||
                            (tecla >= 'a' && tecla <= 'z');
        int t = tecla;
        Somente_Alfanumerico(t);
        EXPECT_EQ(t, aceita ? tecla : 0) << tecla;
    }
    // Enter is refused here, unlike in the other filters.
    int enter = kEnter;
    Somente_Alfanumerico(enter);
    EXPECT_EQ(enter, 0);
    int cedilha = 0xC7;
    Somente_Alfanumerico(cedilha);
    EXPECT_EQ(cedilha, 0);
}

TEST(FiltrosTecla, ValidaTeclaValor) {
    struct Caso {
        const char* texto;
        int tecla;
        int resultado;
    };
    const Caso casos[] = {
        {"12", 'a', 'a'}, {"12", ',', ','}, {"12", '.', 0},     {"12", '7', '7'},
        {"12,5", 'a', 0}, {"12,5", ',', 0}, {"12,5", '3', '3'}, {"12,5", kBackspace, kBackspace},
        {"12,5", '.', 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valida_Tecla_Valor(c.tecla, c.texto), c.resultado) << c.texto << " " << c.tecla;
    }
}

TEST(FiltrosTecla, MascaraData) {
    struct Caso {
        const char* antes;
        const char* depois;
        bool barra;
    };
    const Caso casos[] = {
        {"1", "1", false},       {"15", "15/", true},       {"15/", "15/", false},
        {"15/0", "15/0", false}, {"15/03", "15/03/", true}, {"15/03/2", "15/03/2", false},
        {" 15 ", "15/", true},   {"  1", "1", false},       {"15/03/2008", "15/03/2008", false},
        {"", "", false},         {"ab", "ab/", true},
    };
    for (const Caso& c : casos) {
        QString texto = QString::fromUtf8(c.antes);
        EXPECT_EQ(Mascara_Data(texto), c.barra) << c.antes;
        EXPECT_EQ(texto, QString::fromUtf8(c.depois)) << c.antes;
    }
}

// The filters at work on real fields, typed into through the window.
class CamposFiltrados : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        for (QLineEdit** campo : {&primeiro, &segundo, &terceiro}) {
            *campo = new QLineEdit(&janela);
            layout->addWidget(*campo);
        }
        primeiro->setObjectName(QStringLiteral("TxtPrimeiro"));
        segundo->setObjectName(QStringLiteral("TxtSegundo"));
        janela.show();
        // The window must be active before key events sent by `QTest` reach the fields.
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    QWidget janela;
    QLineEdit* primeiro = nullptr;
    QLineEdit* segundo = nullptr;
    QLineEdit* terceiro = nullptr;
};

TEST_F(CamposFiltrados, TypedKeysAreFilteredAndChanged) {
    instalaFiltro(primeiro, {Filtro::Somente_Letras});
    instalaFiltro(segundo, {Filtro::Bloqueia_Apostrofo, Filtro::Somente_Alfanumerico});
    instalaFiltro(terceiro, {Filtro::Valida_Tecla_Valor});
    // The letters filter uppercases each key and drops the digit 1.
    QTest::keyClicks(primeiro, QStringLiteral("ssp1z"));
    EXPECT_EQ(primeiro->text(), QStringLiteral("SSPZ"));
    QTest::keyClick(primeiro, Qt::Key_Backspace);
    EXPECT_EQ(primeiro->text(), QStringLiteral("SSP"));
    // The apostrophe and Ç are refused, while the spaces and the digit 2 pass.
    QTest::keyClicks(segundo, QStringLiteral("O'NEIL ÇA 2"));
    EXPECT_EQ(segundo->text(), QStringLiteral("ONEIL A 2"));
    // The period is refused, and after the first comma the second comma and the x are refused too.
    QTest::keyClicks(terceiro, QStringLiteral("12.5,3,x9"));
    EXPECT_EQ(terceiro->text(), QStringLiteral("125,39"));
}

// The keyboard layer gives the Delete key the character 127; it still edits.
TEST_F(CamposFiltrados, DeleteKeyEditsEveryFilteredField) {
    const std::initializer_list<Filtro> filtros[] = {
        {Filtro::Somente_Numeros},    {Filtro::Somente_Valor},        {Filtro::Somente_Letras},
        {Filtro::Valida_Tecla_Valor}, {Filtro::Somente_Alfanumerico},
    };
    for (const auto& filtro : filtros) {
        QLineEdit campo(&janela);
        instalaFiltro(&campo, filtro);
        campo.setText(QStringLiteral("12,5"));
        campo.setCursorPosition(0);
        // The key carries 127 as its text, so each filter must let it through for the field to
        // delete the 1 at the cursor.
        QTest::sendKeyEvent(QTest::Click, &campo, Qt::Key_Delete, QChar(127), Qt::NoModifier);
        EXPECT_EQ(campo.text(), QStringLiteral("2,5"));
    }
}

// Accented letters typed with a dead key arrive composed, not as a key press.
TEST_F(CamposFiltrados, ComposedLettersPassTheSameFilters) {
    struct Caso {
        Filtro filtro;
        const char* antes;
        const char* composto;
        const char* depois;
    };
    // Composed text is filtered character by character. In "ão1" only the ã is dropped, and ",5,"
    // loses its second comma.
    const Caso casos[] = {
        {Filtro::Somente_Alfanumerico, "JO", "Ã", "JO"},
        {Filtro::Somente_Alfanumerico, "JO", "ão1", "JOo1"},
        {Filtro::Somente_Letras, "SS", "p", "SSP"},
        {Filtro::Somente_Letras, "SS", "é", "SS"},
        {Filtro::Somente_Valor, "12", ",5,", "12,5"},
        {Filtro::Bloqueia_Apostrofo, "D", "'Á", "DÁ"},
    };
    for (const Caso& c : casos) {
        QLineEdit campo(&janela);
        instalaFiltro(&campo, {c.filtro});
        campo.setText(QString::fromUtf8(c.antes));
        // The event has only a commit string, as a dead-key composition finishing would deliver.
        QInputMethodEvent composicao;
        composicao.setCommitString(QString::fromUtf8(c.composto));
        QApplication::sendEvent(&campo, &composicao);
        EXPECT_EQ(campo.text(), QString::fromUtf8(c.depois)) << c.composto;
    }
}

// Typing the eight digits of a date gives dd/mm/yyyy; a Backspace that
// leaves two characters gets its slash back at once.
TEST_F(CamposFiltrados, DateMaskAddsTheSlashesAsTheDigitsComeIn) {
    instalaFiltro(primeiro, {Filtro::Somente_Numeros, Filtro::Mascara_Data});
    primeiro->setFocus();
    QTest::keyClicks(primeiro, QStringLiteral("15"));
    EXPECT_EQ(primeiro->text(), QStringLiteral("15/"));
    // The cursor is expected after the added slash, so the next digit lands past it.
    EXPECT_EQ(primeiro->cursorPosition(), 3);
    QTest::keyClicks(primeiro, QStringLiteral("03"));
    EXPECT_EQ(primeiro->text(), QStringLiteral("15/03/"));
    QTest::keyClicks(primeiro, QStringLiteral("2008"));
    EXPECT_EQ(primeiro->text(), QStringLiteral("15/03/2008"));

    primeiro->setText(QStringLiteral("15/"));
    primeiro->end(false);
    // Backspace removes the slash and leaves two characters, so the mask puts the slash back.
    QTest::keyClick(primeiro, Qt::Key_Backspace);
    EXPECT_EQ(primeiro->text(), QStringLiteral("15/"));

    // Blanks at either end go at the next key release, whatever the key.
    primeiro->setText(QStringLiteral(" 1"));
    // Shift types nothing, but its release still runs the trim.
    QTest::keyClick(primeiro, Qt::Key_Shift);
    EXPECT_EQ(primeiro->text(), QStringLiteral("1"));
}

TEST_F(CamposFiltrados, EnterMovesTheFocusOnceOtherKeysDoNot) {
    instalaFiltro(primeiro, {Filtro::Somente_Numeros, Filtro::Enter_Tab});
    primeiro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), primeiro);
    // The numbers filter refuses A, and focus stays put.
    QTest::keyClick(primeiro, Qt::Key_A);
    EXPECT_EQ(QApplication::focusWidget(), primeiro);
    // Return moves focus to the next field in creation order.
    QTest::keyClick(primeiro, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), segundo);
}

}  // namespace
}  // namespace kormov
