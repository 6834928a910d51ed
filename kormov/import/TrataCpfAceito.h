#pragma once

#include "kormov/import/AvisosImportacao.h"
#include "kormov/import/EstadoImportacao.h"

#include <QDate>
#include <QString>

namespace kormov {

struct Contexto;

// The first nine digits of a provisional CPF ("CPF aceito") of a sub-group:
// the policy number (the code's first nine characters) with at least 4
// digits and the certificate with at least 5 when the policy number is 9999
// or less, else at least 5 and 4. A policy above 99999 gives more than nine
// digits, which no CPF starts with.
QString prefixoCpfAceito(const QString& codigoSubgrupo, double certificado);

// The characters of a name before its first blank, or the whole name.
void Obtem_primeiro_nome(const QString& nome, QString& primeiro);

// After an import, for a sub-group that works with provisional CPFs: each
// pending inclusion that names an insured held under a provisional CPF (same
// first name, same birth date) becomes an alteration of that insured, who
// takes the inclusion's data and its CPF as his new CPF; the inclusion goes.
class TrataCpfAceito {
public:
    TrataCpfAceito(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos);

    // Examines every pending inclusion of the sub-group, typed or imported.
    void TRATA_CPF_ACEITO();

private:
    struct Inclusao {
        double CPF = 0;
        double Tipo = 0;
        QString Nome;
        QString Primeiro_Nome;
        QDate Nascimento;
    };
    // The insured the inclusion names, if any, merged with it in one
    // transaction.
    void ACHA_CPF_ACEITO(const Inclusao& inclusao);
    // The inclusion's stored data into Registro_Movimento.
    void SALVA_DADOS_CPF_INCLUIDO(const Inclusao& inclusao);

    Contexto& ctx_;
    EstadoImportacao& estado_;
    AvisosImportacao& avisos_;
};

}  // namespace kormov
