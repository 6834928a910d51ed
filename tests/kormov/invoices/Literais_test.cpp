/*
 * Checks the translation of a movement row's numeric codes into display texts, and the helpers
 * that build and read back the fixed-width line of the proposal list. TRATA_LIT is fed a one-row
 * recordset built by linha. MONTA_LISTA_PROP's output is parsed again by cpfDaLinha, so the two
 * must agree on where the CPF sits. CalculaPercentual is checked with whole, fractional and zero
 * capitals.
 */
#include "kormov/invoices/ListaProposta.h"
#include "kormov/invoices/LiteraisMovimento.h"
#include "kormov/invoices/PropostaAdesao.h"

#include <gtest/gtest.h>

using namespace kormov;

namespace {

// Builds one row whose values follow the order of the column names, so that each code stands under
// its own column for TRATA_LIT.
platform::db::Recordset linha(double tipo, double sexo, double cpf, double estado, double tpmov) {
    platform::db::Recordset rs({QStringLiteral("MOV_TIPO"), QStringLiteral("MOV_SEXO"),
                                QStringLiteral("MOV_CPF"), QStringLiteral("MOV_ESTCIVIL"),
                                QStringLiteral("MOV_TPMOV")});
    for (double valor : {tipo, sexo, cpf, estado, tpmov}) {
        rs.appendReal(valor);
    }
    return rs;
}

TEST(TrataLit, CadaCodigoComSeuTexto) {
    struct Caso {
        double tipo, sexo, cpf, estado, tpmov;
        const char* lTipo;
        const char* lSexo;
        const char* lCpf;
        const char* lEstado;
        const char* lMov;
    };
    // Tipo codes 0 and 1 both give "Titular", and sexo 0 gives "Fem". Marital code 5 gives six
    // blanks, while 0 and 9 give empty text, as does movement 3. A short CPF such as 12 is
    // zero-padded to 11 digits before the dots and dash go in: "000.000.000-12".
    const Caso casos[] = {
        {1, 1, 11144477735, 1, 0, "Titular", "Masc", "111.444.777-35", "Solteiro", "Sem Movimento"},
        {0, 2, 1234567890, 2, 1, "Titular", "Fem", "012.345.678-90", "Casado", "Inclusão"},
        {2, 2, 12, 3, 2, "Cônjuge", "Fem", "000.000.000-12", "Viúvo", "Alteração"},
        {3, 1, 52998224725, 4, 4, "Dependente", "Masc", "529.982.247-25", "Desq/Divorc",
         "Incl.p/Transf."},
        {3, 0, 52998224725, 5, 5, "Dependente", "Fem", "529.982.247-25", "      ",
         "Excl.p/Transf."},
        {1, 1, 52998224725, 0, 7, "Titular", "Masc", "529.982.247-25", "", "Exclusão"},
        {1, 1, 52998224725, 9, 3, "Titular", "Masc", "529.982.247-25", "", ""},
    };
    for (const Caso& c : casos) {
        const LiteraisMovimento lit = TRATA_LIT(linha(c.tipo, c.sexo, c.cpf, c.estado, c.tpmov));
        // Streaming tpmov into the failure message tells which case failed, since the cases share
        // one loop.
        EXPECT_EQ(lit.Lit_Tipo, QString::fromUtf8(c.lTipo)) << c.tpmov;
        EXPECT_EQ(lit.Lit_Sexo, QString::fromUtf8(c.lSexo)) << c.tpmov;
        EXPECT_EQ(lit.Lit_CPF, QString::fromUtf8(c.lCpf)) << c.tpmov;
        EXPECT_EQ(lit.Lit_Estado_Civil, QString::fromUtf8(c.lEstado)) << c.tpmov;
        EXPECT_EQ(lit.Lit_Movimento, QString::fromUtf8(c.lMov)) << c.tpmov;
    }
}

TEST(ListaProposta, NomeCortadoEm31ECpfLidoDeVolta) {
    struct Caso {
        const char* nome;
        double cpf;
        const char* linha;
    };
    // The line is the trimmed name padded or cut to 31 characters, then the CPF zero-padded to 11
    // digits: 31 + 11 = 42. The long name stops after "PERE", its 31st character, and the exact
    // 31-character name needs no padding.
    const Caso casos[] = {
        {"  ANA SOUZA ", 1234567890, "ANA SOUZA                      01234567890"},
        {"JOSE 500 SILVA DE OLIVEIRA PEREIRA SANTOS", 31415926590,
         "JOSE 500 SILVA DE OLIVEIRA PERE31415926590"},
        {"NOME DE EXATAMENTE TRINTA E UM", 12, "NOME DE EXATAMENTE TRINTA E UM 00000000012"},
    };
    for (const Caso& c : casos) {
        const QString linha = MONTA_LISTA_PROP(QString::fromUtf8(c.nome), c.cpf);
        EXPECT_EQ(linha, QString::fromUtf8(c.linha));
        EXPECT_EQ(linha.size(), 42);
        EXPECT_EQ(cpfDaLinha(linha), c.cpf);
    }
}

TEST(CalculaPercentual, ParteDoCapitalEmMoeda) {
    EXPECT_EQ(CalculaPercentual(100000, 50), 50000);
    // 1234.5678 × 33.33 / 100 = 411.48144774. Exact double equality with 411.4814 holds only if
    // the result is rounded to four places.
    EXPECT_EQ(CalculaPercentual(1234.5678, 33.33), 411.4814);
    EXPECT_EQ(CalculaPercentual(0, 50), 0);
}

}  // namespace
