/*
 * Pins down the field conversions used when values are written to SQL. Formata_Campo_SQL maps a
 * value and a rule letter (C, H, D, N, V with an optional digit count, X) to a QVariant of a fixed
 * type. Formata_Decimal_SQL gives a decimal text with a point, and Formata_Valor_SQL must bind
 * exactly what the general conversion returns. Each test sets the default QLocale itself, because
 * X values and Separador_Decimal read the separator from it. Refused inputs are checked by the
 * number carried in platform::Error.
 */
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "platform/errors/Error.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <bit>

namespace {

// Each case fixes the regional settings it is read under, so the suite gives
// the same answers whatever the machine's locale is.
class FormataCampoSQLTest : public ::testing::Test {
protected:
    // QLocale::setDefault is process-wide, so without this reset a locale set by one test would
    // still be in force in the next.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kC = QLocale::c();

// One row of the conversion table: the locale to read under, the input, the rule letter, and the
// expected QVariant, whose type is checked as well as its value.
struct CasoFormatacao {
    QLocale local;
    QVariant valor;
    const char* tipo;
    QVariant esperado;
};

TEST_F(FormataCampoSQLTest, ValoresConvertidosPorTipo) {
    // V reads digits as cents by default, so 0000012345 becomes 123.45 and 2000 becomes qlonglong
    // 20, since a whole result stays integral. V4 and V1 move the point four places and one place,
    // so 0000123456 gives 12.3456. Under kBrasil, X reads 1.000 as one thousand, because the dot
    // groups digits there.
    const CasoFormatacao casos[] = {
        {kBrasil, QStringLiteral("O'NEIL"), "C", QStringLiteral("O NEIL")},
        {kBrasil, QStringLiteral(""), "C", QStringLiteral("")},
        {kBrasil, QStringLiteral(""), "H", QStringLiteral("")},
        {kBrasil, QStringLiteral("D'AVILA"), "H", QStringLiteral("D AVILA")},
        {kBrasil, QStringLiteral(""), "D", QVariant()},
        {kBrasil, QStringLiteral("2005.05.14"), "D", QStringLiteral("2005/05/14")},
        {kBrasil, QDate(2005, 5, 14), "D", QStringLiteral("2005/05/14")},
        {kBrasil, QStringLiteral(""), "N", qlonglong{0}},
        {kBrasil, QStringLiteral("00012"), "N", qlonglong{12}},
        {kBrasil, QStringLiteral(" -3.25 "), "N", -3.25},
        {kBrasil, 42, "N", qlonglong{42}},
        {kBrasil, QStringLiteral("0000012345"), "V", 123.45},
        {kBrasil, QStringLiteral(""), "V", qlonglong{0}},
        {kBrasil, QStringLiteral("0000000150"), "V", 1.5},
        {kBrasil, QStringLiteral("2000"), "V", qlonglong{20}},
        {kBrasil, QStringLiteral("0000123456"), "V4", 12.3456},
        {kBrasil, QStringLiteral("5"), "V1", 0.5},
        {kBrasil, QStringLiteral("1234,56"), "X", 1234.56},
        {kBrasil, QStringLiteral("1.000"), "X", qlonglong{1000}},
        {kC, QStringLiteral("1234.56"), "X", 1234.56},
        {kBrasil, 1234.56, "X", 1234.56},
        {kBrasil, 12345, "V", 123.45},
        // The letter is taken in upper case.
        {kBrasil, QStringLiteral("O'NEIL"), "c", QStringLiteral("O NEIL")},
        {kBrasil, QStringLiteral(""), "d", QVariant()},
        {kBrasil, QStringLiteral("00012"), "n", qlonglong{12}},
        {kBrasil, QStringLiteral("0000123456"), "v4", 12.3456},
        {kBrasil, QStringLiteral("1234,56"), "x", 1234.56},
    };
    for (const auto& c : casos) {
        QLocale::setDefault(c.local);
        const QVariant r = kormov::Formata_Campo_SQL(c.valor, QString::fromLatin1(c.tipo));
        EXPECT_EQ(r, c.esperado) << c.tipo << " " << c.valor.toString().toStdString();
        // The type is checked apart from the value, since QVariant equality could let qlonglong 12
        // match double 12.0.
        EXPECT_EQ(r.typeId(), c.esperado.typeId())
            << c.tipo << " " << c.valor.toString().toStdString();
    }
}

TEST_F(FormataCampoSQLTest, NumerosInteirosLongosEDatasForaDeQuatroDigitos) {
    QLocale::setDefault(kBrasil);
    // N keeps a text as qlonglong while it fits in 64 bits, so 9223372036854775807 stays integral,
    // and gives a double beyond that, as 99999999999999999999 shows. Spaces, tabs and newlines
    // around the digits are dropped, and -0 becomes plain 0.
    const struct {
        const char* texto;
        QVariant esperado;
    } numeros[] = {
        {"-0", qlonglong{0}},
        {"-000", qlonglong{0}},
        {"123456789012345678", qlonglong{123456789012345678}},
        {"-123456789012345678", qlonglong{-123456789012345678}},
        {"9223372036854775807", qlonglong{9223372036854775807}},
        {"99999999999999999999", 99999999999999999999.0},
        {"0.5", 0.5},
        {"-12.250", -12.25},
        {" 0012 ", qlonglong{12}},
        {"\t7\n", qlonglong{7}},
        {" 123456789012345678 ", qlonglong{123456789012345678}},
        {" 1234567890123456789 ", qlonglong{1234567890123456789}},
    };
    for (const auto& c : numeros) {
        const QVariant r =
            kormov::Formata_Campo_SQL(QString::fromLatin1(c.texto), QStringLiteral("N"));
        EXPECT_EQ(r, c.esperado) << c.texto;
        EXPECT_EQ(r.typeId(), c.esperado.typeId()) << c.texto;
    }
    // Anything other than an optional minus, digits, and an optional point with digits on both
    // sides is refused under either letter case. That includes a leading plus, an inner blank and
    // a no-break space.
    for (const char* errado : {"-", ".5", "5.", "1.2.3", "--1", "+1", "1 2", "1\u00a02", "12a"}) {
        for (const QString& letra : {QStringLiteral("N"), QStringLiteral("n")}) {
            EXPECT_THROW(kormov::Formata_Campo_SQL(QString::fromUtf8(errado), letra),
                         platform::Error)
                << errado;
        }
    }
    EXPECT_EQ(kormov::Formata_Campo_SQL(QStringLiteral(" 42 "), QStringLiteral("n")),
              QVariant(qlonglong{42}));
    // Years below 1000 are padded to four digits, and a year past 9999 keeps all its digits, so
    // 12345/12/31 is written as it is.
    EXPECT_EQ(kormov::Formata_Data_AMD(QDate(999, 3, 4)), QStringLiteral("0999/03/04"));
    EXPECT_EQ(kormov::Formata_Data_DMA(QDate(999, 3, 4)), QStringLiteral("04/03/0999"));
    EXPECT_EQ(kormov::Formata_Data_AMD(QDate(12345, 12, 31)), QStringLiteral("12345/12/31"));
    EXPECT_EQ(kormov::Formata_Data_AMD(QDate(1000, 1, 1)), QStringLiteral("1000/01/01"));
    EXPECT_EQ(kormov::Formata_Data_DMA(QDate(9999, 12, 31)), QStringLiteral("31/12/9999"));
}

TEST_F(FormataCampoSQLTest, FormaDecimalComPontoEQuatroCasas) {
    // The decimal text has at most four places. 1,23456 gives 1.2346; 0,00015 and 0,00025 both
    // give 0.0002; 0,00005 and -0,00001 give 0 with no sign. Under C, the comma in 1234,56 is a
    // group separator, so the result is 123456.
    const struct {
        QLocale local;
        QVariant valor;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {kBrasil, QStringLiteral("0000012345"), "V", "123.45"},
        {kBrasil, QStringLiteral("0000000150"), "V", "1.5"},
        {kBrasil, QStringLiteral("2000"), "V", "20"},
        {kBrasil, QStringLiteral(""), "V", "0"},
        {kBrasil, QStringLiteral("0000123456"), "V4", "12.3456"},
        {kBrasil, QStringLiteral("5"), "V1", "0.5"},
        {kBrasil, QStringLiteral("1234,56"), "X", "1234.56"},
        {kBrasil, QStringLiteral("1.000"), "X", "1000"},
        {kBrasil, QStringLiteral("1,23456"), "X", "1.2346"},
        {kBrasil, QStringLiteral("-12,5"), "X", "-12.5"},
        {kBrasil, QStringLiteral("0,00005"), "X", "0"},
        {kBrasil, QStringLiteral("0,00015"), "X", "0.0002"},
        {kBrasil, QStringLiteral("0,00025"), "X", "0.0002"},
        {kBrasil, QStringLiteral("-0,00001"), "X", "0"},
        {kBrasil, QStringLiteral("922337203685477,5807"), "X", "922337203685477.5807"},
        {kBrasil, 0.1 + 0.2, "X", "0.3"},
        {kC, QStringLiteral("1,234.5"), "X", "1234.5"},
        {kC, QStringLiteral("1234,56"), "X", "123456"},
    };
    for (const auto& c : casos) {
        QLocale::setDefault(c.local);
        EXPECT_EQ(kormov::Formata_Decimal_SQL(c.valor, QString::fromLatin1(c.tipo)),
                  QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.valor.toString().toStdString();
    }
}

TEST_F(FormataCampoSQLTest, ValoresForaDasRegrasLevantamErro) {
    // The table ties each input to one error number. 13 comes with texts that are not numbers of
    // the rule, blanks included. 6 comes with 922337203685477,5808, one step past the largest X
    // value kept, and with 1e30 under V. 5 comes with an unknown or empty rule letter.
    QLocale::setDefault(kBrasil);
    const struct {
        QVariant valor;
        const char* tipo;
        int numero;
    } casos[] = {
        {QStringLiteral("abc"), "V", 13},
        {QStringLiteral("12a"), "X", 13},
        {QStringLiteral("1,5"), "N", 13},
        // Blanks alone are not empty, so they are not 0 either.
        {QStringLiteral(" "), "N", 13},
        {QStringLiteral("    "), "N", 13},
        {QStringLiteral("   "), "V", 13},
        {QStringLiteral(" "), "V4", 13},
        {QStringLiteral(" "), "X", 13},
        {QStringLiteral("0 OR 1=1"), "N", 13},
        {QStringLiteral("1); DELETE FROM MOVIMENTO; --"), "N", 13},
        {QStringLiteral("922337203685477,5808"), "X", 6},
        {QStringLiteral("1e30"), "V", 6},
        {QStringLiteral("12"), "Z", 5},
        {QStringLiteral("12"), "", 5},
    };
    for (const auto& c : casos) {
        // ADD_FAILURE catches a case that returns instead of throwing. An exception of another
        // type escapes the catch and fails the test.
        try {
            kormov::Formata_Campo_SQL(c.valor, QString::fromLatin1(c.tipo));
            ADD_FAILURE() << "sem erro: " << c.valor.toString().toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.numero) << c.valor.toString().toStdString();
        }
    }
}

TEST_F(FormataCampoSQLTest, TextosDeDataESeparadores) {
    EXPECT_EQ(kormov::Formata_Data_AMD(QDate(2006, 1, 5)), QStringLiteral("2006/01/05"));
    EXPECT_EQ(kormov::Formata_Data_DMA(QDate(2005, 5, 14)), QStringLiteral("14/05/2005"));
    EXPECT_EQ(kormov::Formata_Data_AMD(QDate()), QString());

    // Separador_Decimal follows the default locale, not the system one.
    QLocale::setDefault(kBrasil);
    EXPECT_EQ(kormov::Separador_Decimal(), QStringLiteral(","));
    QLocale::setDefault(kC);
    EXPECT_EQ(kormov::Separador_Decimal(), QStringLiteral("."));

    // Each row names a routine that edits its string in place, so the check reads the same
    // variable again after the call.
    const struct {
        void (*rotina)(QString&);
        const char* entrada;
        const char* saida;
    } casos[] = {
        {&kormov::Retira_Ponto_Virgula, "1.234,56", "123456"},
        {&kormov::Retira_Ponto_Virgula, "", ""},
        {&kormov::Retira_Ponto_Virgula, "a.b,c", "abc"},
        {&kormov::Troca_Ponto_Barra, "01.02.2003", "01/02/2003"},
        {&kormov::Troca_Ponto_Barra, "", ""},
    };
    for (const auto& c : casos) {
        QString texto = QString::fromLatin1(c.entrada);
        c.rotina(texto);
        EXPECT_EQ(texto, QString::fromLatin1(c.saida)) << c.entrada;
    }
}

// The writers bind through the typed conversion: for every rule and every
// digit text it must bind what the general conversion binds, value and type.
TEST_F(FormataCampoSQLTest, ValorTipadoIgualAoDaConversaoGeral) {
    QLocale::setDefault(kBrasil);
    // The fixed texts cover zero, zero padding, blanks, the 64-bit limit, one step over the
    // 14-digit boundary, non-digits and the empty text.
    QStringList textos = {QStringLiteral("0"),
                          QStringLiteral("00000"),
                          QStringLiteral(" 0012345 "),
                          QStringLiteral("5"),
                          QStringLiteral("10000"),
                          QStringLiteral("12340"),
                          QStringLiteral("99999999999999"),
                          QStringLiteral("100000000000000"),
                          QStringLiteral("922337203685477"),
                          QStringLiteral("9223372036854775807"),
                          QStringLiteral("12a"),
                          QStringLiteral(" "),
                          QStringLiteral("")};
    // Digits of every length, with the fractions whose double is hardest to
    // get right by dividing.
    quint64 semente = 12345;
    for (int i = 0; i < 2000; ++i) {
        // A 64-bit linear congruential step from a fixed seed, so every run draws the same 2000
        // texts. The bits above 33 pick a length from 1 to 16, and that many trailing digits of
        // the shifted state become the text.
        semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
        const int tamanho = 1 + static_cast<int>((semente >> 33) % 16);
        textos << QString::number(semente >> 1).right(tamanho);
    }
    for (const char* tipo : {"C", "N", "V", "V1", "V4", "X", "v", "x"}) {
        for (const QString& texto : std::as_const(textos)) {
            const QString letra = QString::fromLatin1(tipo);
            QVariant geral;
            try {
                geral = kormov::Formata_Campo_SQL(texto, letra);
            } catch (const platform::Error&) {
                EXPECT_THROW(kormov::Formata_Valor_SQL(texto, letra), platform::Error)
                    << tipo << " " << texto.toStdString();
                continue;
            }
            const QVariant tipado = kormov::Formata_Valor_SQL(texto, letra).toVariant();
            EXPECT_EQ(tipado, geral) << tipo << " " << texto.toStdString();
            EXPECT_EQ(tipado.typeId(), geral.typeId()) << tipo << " " << texto.toStdString();
            if (geral.typeId() == QMetaType::Double) {
                // Exactly the same double, not one that merely compares near it.
                EXPECT_EQ(std::bit_cast<quint64>(tipado.toDouble()),
                          std::bit_cast<quint64>(geral.toDouble()))
                    << tipo << " " << texto.toStdString();
            }
        }
    }
}

}  // namespace
