/*
 * Turns the numeric codes of the current MOVIMENTO row into the texts a printed movement row
 * shows: type, sex, marital status, movement kind and a masked CPF. TRATA_LIT reads each code once
 * through numero and picks the text by comparing the code with fixed values. The proposal form
 * fills its literais_ from it before it prints a row's data.
 */
#include "kormov/invoices/LiteraisMovimento.h"

#include "kormov/common/formatacao/FormataMascara.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

namespace kormov {

namespace {

// Every code field is read as a double, so the comparisons below are exact equality tests on
// whole-number values.
double numero(const platform::db::Recordset& rs, const QString& campo) {
    return rs.value(campo).toDouble();
}

}  // namespace

QString cpfImpresso(double cpf) {
    // The CPF is written as 11 digits with zeros on the left and then masked, so 1234567890
    // becomes "01234567890" and then "012.345.678-90".
    return Formata_Mascara(Format(cpf, QStringLiteral("00000000000")), kMascaraCPF);
}

LiteraisMovimento TRATA_LIT(const platform::db::Recordset& Rs_Movimento) {
    LiteraisMovimento lit;
    const double tipo = numero(Rs_Movimento, QStringLiteral("MOV_TIPO"));
    // Codes 0 and 1 both read Titular, 2 reads Cônjuge, and every code above 2 reads Dependente.
    if (tipo < 2) {
        lit.Lit_Tipo = QStringLiteral("Titular");
    } else if (tipo == 2) {
        lit.Lit_Tipo = QStringLiteral("Cônjuge");
    } else {
        lit.Lit_Tipo = QStringLiteral("Dependente");
    }
    // Only code 1 gives Masc; any other code, 0 included, gives Fem.
    lit.Lit_Sexo = numero(Rs_Movimento, QStringLiteral("MOV_SEXO")) == 1 ? QStringLiteral("Masc")
                                                                         : QStringLiteral("Fem");
    lit.Lit_CPF = cpfImpresso(numero(Rs_Movimento, QStringLiteral("MOV_CPF")));

    const double estado = numero(Rs_Movimento, QStringLiteral("MOV_ESTCIVIL"));
    if (estado == 1) {
        lit.Lit_Estado_Civil = QStringLiteral("Solteiro");
    } else if (estado == 2) {
        lit.Lit_Estado_Civil = QStringLiteral("Casado");
    } else if (estado == 3) {
        lit.Lit_Estado_Civil = QStringLiteral("Viúvo");
    } else if (estado == 4) {
        lit.Lit_Estado_Civil = QStringLiteral("Desq/Divorc");
    } else if (estado == 5) {
        lit.Lit_Estado_Civil = QStringLiteral("      ");
    }

    const double movimento = numero(Rs_Movimento, QStringLiteral("MOV_TPMOV"));
    // Codes 3 and 6, like any other unlisted value, match no branch and leave Lit_Movimento empty.
    if (movimento == 0) {
        lit.Lit_Movimento = QStringLiteral("Sem Movimento");
    } else if (movimento == 1) {
        lit.Lit_Movimento = QStringLiteral("Inclusão");
    } else if (movimento == 2) {
        lit.Lit_Movimento = QStringLiteral("Alteração");
    } else if (movimento == 4) {
        lit.Lit_Movimento = QStringLiteral("Incl.p/Transf.");
    } else if (movimento == 5) {
        lit.Lit_Movimento = QStringLiteral("Excl.p/Transf.");
    } else if (movimento == 7) {
        lit.Lit_Movimento = QStringLiteral("Exclusão");
    }
    return lit;
}

}  // namespace kormov
