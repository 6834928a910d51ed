/*
 * Tests the boleto bar code. codificaBarras turns an even-length digit string into text between
 * '(' and ')', one character per pair of digits, and refuses odd lengths. The fixture copies the
 * bar code font into the program folder, installs it and selects the PDF printer with that font.
 * Each printing test places codes with Imprime_Posicao. le() then ends the job, converts the spool
 * file to PDF and reads the bar codes back off the page. TearDown removes the font again.
 */
#include "tests/support/LeituraPdf.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/impressao/CodigoBarras.h"
#include "kormov/common/impressao/FonteBarras.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/common/impressao/ghost.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/text/Windows1252.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QFile>

using namespace kormov;

namespace {

// value() throws std::bad_optional_access when the digits are refused, which fails the calling
// test.
QString codifica(const QString& digitos) {
    return codificaBarras(digitos).value();
}

class CodigoBarras : public testsupport::ProgramFolderTest {
protected:
    Contexto ctx;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(
            QFile::copy(testsupport::buildPath(QStringLiteral("tools/fonte_barras/I2of5nt.ttf")),
                        Caminho_Fonte_Barras()));
        // A failed ASSERT here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(Instala_Fonte_Barras());
        ctx.Printer.select(platform::printer::pdfPrinter());
        ctx.Printer.setFontName(QStringLiteral("Interleaved 2of5 NT"));
        ctx.Printer.setFontSize(18);
    }

    void TearDown() override {
        Remove_Fonte_Barras();
        ProgramFolderTest::TearDown();
    }

    // Converts the spool file and reads every bar code of the page.
    QStringList le() {
        ctx.Printer.endDoc();
        const QString pdf = path(QStringLiteral("PDF/Boleto teste.PDF"));
        EXPECT_TRUE(Converte_PS_PDF(path(QStringLiteral("PDF/PADRAO.PRN")), pdf));
        QStringList lidos =
            testsupport::codigosIntercalados(pdf, path(QStringLiteral("pagina.png")));
        // Sorted so the comparison does not depend on the order in which codes are found on the
        // page.
        lidos.sort();
        return lidos;
    }
};

TEST_F(CodigoBarras, OsQuarentaEQuatroDigitosDoBoletoSaoLidosDeVolta) {
    const QString digitos = QStringLiteral("0123456789") + QString(34, QLatin1Char('0'));
    const QString codigo = codifica(digitos);
    // 44 digits make 22 pair characters plus the two parentheses.
    ASSERT_EQ(codigo.size(), 24);
    EXPECT_EQ(platform::text::encodeWindows1252(codigo.mid(1, 5)),
              QByteArray("\x31\x47\x5d\xd1\xe7"));
    // Printed three times, overlapping, as the slip makes its bars taller.
    for (int topo : {7700, 7900, 8000}) {
        Imprime_Posicao(ctx, topo, 1000, codigo);
    }
    EXPECT_EQ(le(), QStringList{digitos});
}

TEST_F(CodigoBarras, CadaParDeDigitosTemSuasBarras) {
    // Five codes of twenty pairs each cover the pairs 00 to 99.
    QStringList esperados;
    // Each block holds pairs bloco*20 to bloco*20+19, 40 digits per code, printed 1500 units lower
    // than the one before.
    for (int bloco = 0; bloco < 5; ++bloco) {
        QString digitos;
        for (int par = bloco * 20; par < bloco * 20 + 20; ++par) {
            digitos += QStringLiteral("%1").arg(par, 2, 10, QLatin1Char('0'));
        }
        esperados << digitos;
        Imprime_Posicao(ctx, 1000 + bloco * 1500, 1000, codifica(digitos));
    }
    esperados.sort();
    EXPECT_EQ(le(), esperados);
}

TEST(CodificaBarras, CadaParViraUmCaractereEntreParenteses) {
    const struct {
        QString digitos;
        QByteArray codigos;  // Windows-1252; empty: refused
    } casos[] = {
        {QString(), QByteArray("()")},
        {QStringLiteral("00"), QByteArray("(0)")},
        {QStringLiteral("49"), QByteArray("(a)")},
        {QStringLiteral("50"), QByteArray("(\xc0)")},
        {QStringLiteral("99"), QByteArray("(\xf1)")},
        {QStringLiteral("0149509900"), QByteArray("(1a\xc0\xf1"
                                                  "0)")},
        {QStringLiteral("1"), QByteArray()},
        {QStringLiteral("123"), QByteArray()},
    };
    for (const auto& caso : casos) {
        const auto texto = codificaBarras(caso.digitos);
        // An empty expectation marks a row whose odd digit count must be refused.
        if (caso.codigos.isEmpty()) {
            EXPECT_FALSE(texto.has_value()) << caso.digitos.toStdString();
        } else {
            ASSERT_TRUE(texto.has_value()) << caso.digitos.toStdString();
            EXPECT_EQ(platform::text::encodeWindows1252(*texto), caso.codigos)
                << caso.digitos.toStdString();
        }
    }
}

}  // namespace
