/*
 * Table-driven checks of the validators: date text, whole-year age and the copy kept in the
 * context, CPF numbers that may be zero-padded in place, and identity-document fields checked
 * against a birth date and a given today. Each case loop streams the failing input into the
 * message, so one bad row does not hide the others.
 */
#include "kormov/common/validacao/Validadores.h"

#include "kormov/common/Contexto.h"
#include "platform/errors/Error.h"

#include <gtest/gtest.h>

namespace kormov {
namespace {

TEST(Valida_Data, Cases) {
    struct Caso {
        const char* texto;
        bool valida;
    };
    // The cases cover the leap day in a leap and a common year, the 1900 lower bound on the year,
    // month 13, day 0 and day 32, and fields that are not two, two and four digits; 31/04 fails
    // because April has 30 days.
    const Caso casos[] = {
        {"29/02/2004", true},  {"29/02/2005", false},
        {"31/04/2005", false}, {"01/01/1899", false},
        {"01/01/1900", true},  {"15/13/2005", false},
        {"00/05/2005", false}, {"1/1/2005", false},
        {"", false},           {"31/12/2005", true},
        {"32/01/2005", false}, {"14-05-2005", true},  // separators not examined
        {"ab/05/2005", false}, {"14/05/20", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valida_Data(QString::fromUtf8(c.texto)), c.valida) << c.texto;
    }
}

TEST(Calcula_Idade, AcrossBirthdaysAnd29February) {
    struct Caso {
        QDate nascimento;
        QDate referencia;
        int idade;
    };
    // Someone born on 29 February reaches the next age on 1 March in a common year: born
    // 2000-02-29, the reference 2010-02-28 still gives 9 and 2010-03-01 gives 10. A reference one
    // day before the birth gives -1, not zero.
    const Caso casos[] = {
        {QDate(1980, 6, 15), QDate(2010, 6, 15), 30}, {QDate(1980, 6, 15), QDate(2010, 6, 14), 29},
        {QDate(2000, 2, 29), QDate(2010, 2, 28), 9},  {QDate(2000, 2, 29), QDate(2010, 3, 1), 10},
        {QDate(2000, 2, 29), QDate(2004, 2, 29), 4},  {QDate(2010, 1, 2), QDate(2010, 1, 1), -1},
    };
    // One context serves all cases, so each call must overwrite Idade_Calculada with its own
    // result rather than keep an earlier one.
    Contexto ctx;
    for (const Caso& c : casos) {
        EXPECT_EQ(Calcula_Idade(ctx, c.nascimento, c.referencia), c.idade);
        EXPECT_EQ(ctx.Idade_Calculada, c.idade);
    }
}

TEST(Valida_CPF, Cases) {
    struct Caso {
        const char* entrada;
        bool valido;
        const char* depois;  // the caller's text after the call
    };
    // Valida_CPF takes the text by reference: the five- and ten-digit inputs come back left-padded
    // with zeros to eleven digits whatever the verdict, while four digits, punctuation and letters
    // leave it as it was.
    const Caso casos[] = {
        {"52998224725", true, "52998224725"},
        {"52998224726", false, "52998224726"},  // wrong last digit
        {"52998224735", false, "52998224735"},  // wrong first check digit
        {"1234567970", true, "01234567970"},    // ten digits padded in place
        {"12345", false, "00000012345"},        // padded, then wrong
        {"1234", false, "1234"},                // too short
        {"", false, ""},
        {"11111111111", false, "11111111111"},  // all equal
        {"00000000191", false, "00000000191"},  // eight equal leading digits, right check digits
        {"529.982.247-25", false, "529.982.247-25"},  // punctuated
        {"ABCDEFG", false, "ABCDEFG"},                // not a number stays unchanged
        {"5299822472X", false, "5299822472X"},
        {"11144477735", true, "11144477735"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, since the call may rewrite it.
        QString cpf = QString::fromUtf8(c.entrada);
        EXPECT_EQ(Valida_CPF(cpf), c.valido) << c.entrada;
        EXPECT_EQ(cpf, QString::fromUtf8(c.depois)) << c.entrada;
    }
}

TEST(Valida_Documento, Cases) {
    const QDate hoje(2010, 6, 15);
    struct Caso {
        const char* numero;
        const char* digito;
        const char* orgao;
        const char* emissao;
        bool valido;
    };
    const char* nascimento = "15/06/1980";
    // Emission dates are accepted from the birth date up to hoje, both ends included. An all-blank
    // record with emission 00000000 passes while one with an empty emission fails, and a dot as
    // number and as body passes.
    const Caso casos[] = {
        {"", "", "", "00000000", true},  // no document given
        {"", "", "", "", false},
        {"987123456", "", "SSP", "10/10/2000", true},
        {"111111999", "", "SSP", "10/10/2000", false},
        {"123456999", "", "SSP", "10/10/2000", false},
        {"987654000", "", "SSP", "10/10/2000", false},
        {"98712", "", "SSP", "10/10/2000", false},      // five characters
        {"987123456", "", "SSP", "15/06/1980", true},   // issued on the birth date
        {"987123456", "", "SSP", "14/06/1980", false},  // before the birth
        {"987123456", "", "SSP", "16/06/2010", false},  // tomorrow
        {"987123456", "", "SSP", "15/06/2010", true},   // today
        {".", "", ".", "10/10/2000", true},             // declared, not numbered
        {"987123456", "", "", "10/10/2000", false},     // no issuing body
        {"987123456", "", "SSP", "31/04/2000", false},
        {"987123456", "", "SSP", "1/2/2000", false},  // a date, but not typed dd/mm/yyyy
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valida_Documento(c.numero, c.digito, c.orgao, c.emissao, nascimento, hoje),
                  c.valido)
            << c.numero << " " << c.orgao << " " << c.emissao;
    }
}

TEST(Valida_Documento, BirthDateThatIsNotADateRaisesTypeMismatch) {
    // Both an empty and an impossible birth date raise platform::Error number 13; ADD_FAILURE
    // records a case where no exception came.
    for (const char* nascimento : {"", "99/99/9999"}) {
        try {
            Valida_Documento("987123456", "", "SSP", "10/10/2000", nascimento, QDate(2010, 1, 1));
            ADD_FAILURE() << nascimento;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
    // A document not given never reads the birth date.
    EXPECT_TRUE(Valida_Documento("", "", "", "00000000", "", QDate(2010, 1, 1)));
}

}  // namespace
}  // namespace kormov
