/*
 * Clears the fields of the line layouts on the movement record, leaving the fields no layout
 * carries as they were.
 */
#include "kormov/common/registros/RegistroMovimento.h"

namespace kormov {

void RegistroMovimento::limpaCamposLinha(bool incluiCapitais) {
    Tipo_Movimento.clear();
    Tipo.clear();
    CPF.clear();
    Data_Nascimento.clear();
    Sexo.clear();
    Estado_Civil.clear();
    Documento_Emissao.clear();
    Plano.clear();
    Admissao.clear();
    Salario.clear();
    Data_Movimento.clear();
    Grupo_Origem.clear();
    Plano_Origem.clear();
    Certificado_Titular.clear();
    CPF_Novo.clear();
    // Assigning an empty text to a fixed field leaves it as blanks of its full width, e.g. Nome
    // becomes forty blanks.
    Nome = QString();
    Matricula = QString();
    Documento_Numero = QString();
    Documento_Digito = QString();
    Documento_Orgao = QString();
    Cargo = QString();
    // These two return to "0", not to empty.
    CPF_Titular = QStringLiteral("0");
    Certificado = QStringLiteral("0");
    Beneficiario = QString();
    if (incluiCapitais) {
        for (QString* capital :
             {&Capital_1, &Capital_2, &Capital_3, &Capital_4, &Capital_5, &Capital_6}) {
            capital->clear();
        }
    }
}

}  // namespace kormov
