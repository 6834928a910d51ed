#include "kormov/common/registros/Criptografa.h"

#include "kormov/common/ArquivoTXT.h"
#include "platform/text/Windows1252.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kormov {
namespace {

using namespace embaralhador;
using platform::text::fromWindows1252;
using platform::text::windows1252Code;

// Every character a line can hold: the printable Windows-1252 codes, that is
// digits, letters with and without accents, blank and punctuation. 0x8F is
// the one code of that span the code page leaves undefined.
std::vector<int> conjuntoDeCaracteres() {
    std::vector<int> codigos;
    for (int c = 32; c <= 255; ++c) {
        if (c != 0x8F) {
            codigos.push_back(c);
        }
    }
    return codigos;
}

QString deCodigos(std::initializer_list<int> codigos) {
    QString s;
    for (int c : codigos) {
        s += fromWindows1252(static_cast<unsigned char>(c));
    }
    return s;
}

TEST(Criptografa, EmptyLine) {
    EXPECT_EQ(Criptografa(QString()), QString());
    EXPECT_EQ(Descriptografa(QString()), QString());
}

// Each character after each possible previous character, so both values of
// the one-bit term meet every code of the set.
TEST(Criptografa, EveryCharacterOfTheSetCrossesRangesAndComesBack) {
    const std::vector<int> conjunto = conjuntoDeCaracteres();
    for (int anterior : conjunto) {
        for (int c : conjunto) {
            const QString plano = deCodigos({anterior, c});
            const QString embaralhado = Criptografa(plano);
            ASSERT_EQ(embaralhado.size(), 2);
            const int e = windows1252Code(embaralhado[1]);
            ASSERT_GE(e, 0);
            const bool subiu = c < kLimiar;
            ASSERT_EQ(e >= kLimiar, subiu) << "code " << c << " after " << anterior;
            // Never a line terminator inside a scrambled line.
            ASSERT_NE(e, '\r');
            ASSERT_NE(e, '\n');
            ASSERT_EQ(Descriptografa(embaralhado), plano) << "code " << c << " after " << anterior;
        }
    }
}

TEST(Criptografa, FirstCharacterUsesTheStartValue) {
    const int t = termo(kCodigoInicial);
    EXPECT_EQ(windows1252Code(Criptografa(QStringLiteral("A"))[0]), 'A' + kDeslocamento + t);
    EXPECT_EQ(windows1252Code(Criptografa(QStringLiteral("é"))[0]), 0xE9 - kDeslocamento - t);
}

TEST(Criptografa, SameLetterScramblesByItsPredecessor) {
    // "B" is even and "C" odd: the term differs, so the "A" after them does.
    const QString depoisDeB = Criptografa(QStringLiteral("BA"));
    const QString depoisDeC = Criptografa(QStringLiteral("CA"));
    EXPECT_NE(depoisDeB[1], depoisDeC[1]);
    EXPECT_EQ(Criptografa(QStringLiteral("BA")), depoisDeB);
}

TEST(Criptografa, SendFileDetailLineRoundTripsWithTrailingBlanks) {
    QString linha = QStringLiteral("101000123456789JOSÉ DA CONCEIÇÃO ÁGUAS");
    while (linha.size() < 323) {
        linha += QChar(static_cast<char16_t>(u'0' + linha.size() % 10));
    }
    linha += QString(10, QLatin1Char(' '));
    ASSERT_EQ(linha.size(), 333);
    const QString embaralhado = Criptografa(linha);
    EXPECT_EQ(embaralhado.size(), 333);
    EXPECT_NE(embaralhado, linha);
    EXPECT_EQ(Criptografa(linha), embaralhado);
    EXPECT_EQ(Descriptografa(embaralhado), linha);
}

TEST(Criptografa, AnyCodeAtAllStaysEightBitAndKeepsLength) {
    QString todos;
    for (int c = 0; c < 256; ++c) {
        todos += fromWindows1252(static_cast<unsigned char>(c));
    }
    for (const QString& texto : {todos, Criptografa(todos)}) {
        for (const QString& saida : {Criptografa(texto), Descriptografa(texto)}) {
            ASSERT_EQ(saida.size(), 256);
            for (QChar ch : saida) {
                EXPECT_GE(windows1252Code(ch), 0);
            }
        }
    }
}

// A reader that checks only a line's first columns unscrambles only those.
TEST(Criptografa, ALinesBytesAndEachOfItsBeginningsUnscrambleAsItsText) {
    const std::vector<int> conjunto = conjuntoDeCaracteres();
    QString imprimivel;
    for (size_t i = 0; i < conjunto.size(); ++i) {
        imprimivel += fromWindows1252(static_cast<unsigned char>(conjunto[i]));
        imprimivel +=
            fromWindows1252(static_cast<unsigned char>(conjunto[conjunto.size() - 1 - i]));
    }
    QString linha = imprimivel;
    for (int c = 0; c < 256; ++c) {
        linha += fromWindows1252(static_cast<unsigned char>(c));
    }
    for (const QString& texto : {linha, Criptografa(linha)}) {
        const QByteArray bytes = platform::text::encodeWindows1252(texto);
        const QString inteira = Descriptografa(texto);
        EXPECT_EQ(DescriptografaBytes(bytes), inteira);
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            ASSERT_EQ(DescriptografaBytes(QByteArrayView(bytes).first(n)), inteira.left(n)) << n;
        }
    }
    EXPECT_EQ(DescriptografaBytes(CriptografaEmBytes(imprimivel)), imprimivel);
}

TEST(Criptografa, UnscramblingPlainTextGivesOtherTextOfSameLength) {
    const QString plano = QStringLiteral("0 LINHA NAO EMBARALHADA 123");
    const QString resultado = Descriptografa(plano);
    EXPECT_EQ(resultado.size(), plano.size());
    EXPECT_NE(resultado, plano);
}

// Scrambled lines survive the trip through a real Windows-1252 file: no
// scrambled character is a line end, and every byte reads back as written.
class CriptografaEmArquivo : public testsupport::ProgramFolderTest {};

TEST_F(CriptografaEmArquivo, ScrambledLinesReadBackFromTheFile) {
    std::vector<QString> linhas;
    for (int anterior : conjuntoDeCaracteres()) {
        QString linha = fromWindows1252(static_cast<unsigned char>(anterior));
        for (int c : conjuntoDeCaracteres()) {
            linha += fromWindows1252(static_cast<unsigned char>(c));
        }
        linhas.push_back(linha + QStringLiteral("   "));
    }
    const QString arquivo = path(QStringLiteral("ENV_teste.txt"));
    ArquivoTXT txt;
    txt.AbrirArquivo(arquivo, ArquivoTXT::ParaEscrita, true);
    for (const QString& linha : linhas) {
        txt.EscreverLinha(Criptografa(linha));
    }
    txt.FecharArquivo();

    txt.AbrirArquivo(arquivo, ArquivoTXT::ParaLeitura, false);
    size_t lidas = 0;
    while (!txt.AtEndOfStream()) {
        ASSERT_LT(lidas, linhas.size());
        EXPECT_EQ(Descriptografa(txt.LerLinha()), linhas[lidas]) << lidas;
        ++lidas;
    }
    txt.FecharArquivo();
    EXPECT_EQ(lidas, linhas.size());
}

}  // namespace
}  // namespace kormov
