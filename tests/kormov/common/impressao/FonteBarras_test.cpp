/*
 * Tests installing and removing the bar-code font as a counted printer font resource. Each
 * Instala_Fonte_Barras adds one load of the font file and each Remove_Fonte_Barras drops one, and
 * the font stays usable until the count reaches zero. The fixture copies the font file into the
 * program folder. It tells whether the font is active by measuring "(" through the printer.
 * Removing when nothing is loaded must neither throw nor delete the file, and installing without
 * the file raises a program error and loads nothing.
 */
#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"
#include "platform/printer/FontResources.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

using namespace kormov;

namespace {

class FonteBarras : public testsupport::ProgramFolderTest {
protected:
    Contexto ctx;

    void instalaArquivo() {
        ASSERT_TRUE(
            QFile::copy(testsupport::buildPath(QStringLiteral("tools/fonte_barras/I2of5nt.ttf")),
                        Caminho_Fonte_Barras()));
    }

    // The start pattern is four narrow modules (0.16 of the size) wide in the
    // bar-code font; any other font draws "(" otherwise.
    bool fonteEmUso() {
        ctx.Printer.setFontName(QStringLiteral("Interleaved 2of5 NT"));
        ctx.Printer.setFontSize(18);
        // At size 18 the bar-code font gives 0.16 × 18 pt × 20 twips per point = 57.6 twips, and
        // the 0.01 tolerance separates it from any fallback font's "(".
        return std::abs(ctx.Printer.textWidth(QStringLiteral("(")) - 0.16 * 18 * 20) < 0.01;
    }
};

TEST_F(FonteBarras, InstalarDuasVezesPedeDuasRemocoes) {
    instalaArquivo();
    // Precondition: the copied file alone must not make the font usable, or the checks after each
    // install and removal would prove nothing.
    ASSERT_FALSE(fonteEmUso());
    EXPECT_TRUE(Instala_Fonte_Barras());
    EXPECT_TRUE(fonteEmUso());
    EXPECT_TRUE(Instala_Fonte_Barras());
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 2);
    Remove_Fonte_Barras();
    // The first removal only lowers the count, so the font must still be usable.
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 1);
    EXPECT_TRUE(fonteEmUso());
    Remove_Fonte_Barras();
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
    EXPECT_FALSE(fonteEmUso());
}

TEST_F(FonteBarras, RemoverSemInstalarNaoMudaNada) {
    instalaArquivo();
    EXPECT_NO_THROW(Remove_Fonte_Barras());
    EXPECT_NO_THROW(Remove_Fonte_Barras());
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
    EXPECT_FALSE(fonteEmUso());
    EXPECT_TRUE(QFile::exists(Caminho_Fonte_Barras()));
}

// No instalaArquivo here, so the font file is absent when installing.
TEST_F(FonteBarras, ArquivoAusenteLevantaOErroENadaCarrega) {
    try {
        Instala_Fonte_Barras();
        ADD_FAILURE() << "no error raised";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.source(), QStringLiteral("Módulo KORMOV GeralInstall BarCode Font"));
        EXPECT_EQ(e.description(),
                  QStringLiteral("Fonte para Código de Barras não está instalada"));
    }
    EXPECT_EQ(platform::printer::fontResourceLoads(Caminho_Fonte_Barras()), 0);
    EXPECT_FALSE(fonteEmUso());
}

}  // namespace
