#pragma once

#include "kormov/common/registros/TextoFixo.h"

#include <QString>

namespace kormov {

// The one in-memory record of the movement being handled, on its way from
// whatever builds it (entry window, import, line parsers, transfers,
// reception) to the writers of MOVIMENTO. It is never reset as a whole: each
// filler overwrites the fields it handles, so a field it does not touch still
// holds the previous movement's value, which some callers rely on.
//
// Dates are held as texts in one of three forms: the 8-digit day serial
// ("00038486"), "yyyy/mm/dd", or, after a parse of a newer line, the line's
// own eight characters.
struct RegistroMovimento {
    QString Tipo;  // "1" titular, "2" spouse, "3" dependant
    QString CPF;
    TextoFixo<40> Nome;
    QString Data_Nascimento;
    QString Sexo;          // "1" male, "2" female
    QString Estado_Civil;  // "1".."4"; the line parsers store "5" for a line's "0"
    QString Tipo_Movimento;
    QString Inicio_Vigencia;
    TextoFixo<15> Matricula;
    TextoFixo<12> Documento_Numero;
    TextoFixo<1> Documento_Digito;
    TextoFixo<6> Documento_Orgao;
    QString Documento_Emissao;  // kept as the text it came in
    QString Plano;
    TextoFixo<10> Cargo;
    QString Admissao;
    QString Salario;  // cents, digits
    // Whole capitals of the older line layouts, coverages MN, MA, IP, DMH, DIT, MAJ.
    QString Capital_1;
    QString Capital_2;
    QString Capital_3;
    QString Capital_4;
    QString Capital_5;
    QString Capital_6;
    QString Data_Movimento;
    QString CPF_Titular;
    TextoFixo<1> Beneficiario;  // "1" as the contract sets, "2" named beneficiaries
    QString Grupo_Origem;
    QString Plano_Origem;
    QString Certificado_Titular;
    QString CPF_Novo;
    // Written only into the import's auxiliary record.
    QString Certificado_Titular_Auxiliar;
    QString CPF_Novo_Auxiliar;
    QString Salario_Anterior;  // cents
    QString Certificado;
    TextoFixo<1> Flag_Proposta;
    QString Flag_Importacao;
    QString Flag_Duplicado;

    // What every line parser does before cutting a line: the fields of the
    // line layouts become empty (texts), blank (fixed fields) or their
    // defaults. The six capitals are cleared only for the layouts that carry
    // them; the fields no layout carries keep their values.
    void limpaCamposLinha(bool incluiCapitais);
};

}  // namespace kormov
