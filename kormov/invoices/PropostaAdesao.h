#pragma once

#include "kormov/invoices/LiteraisMovimento.h"
#include "platform/db/Recordset.h"

#include <QImage>
#include <QVariant>

#include <vector>

namespace kormov {

struct Contexto;

// A titular whose proposal page was composed: the key its flag is written by.
struct TitularImpresso {
    QVariant cpf;
    QVariant tipo;
};

// The enrolment proposal with the health and activity declaration: one
// portrait page per titular, composed on the current printer. The caller
// chose the printer and ends the print job.
class PropostaAdesao {
public:
    explicit PropostaAdesao(Contexto& ctx);

    // The page of the titular in the current row of Rs_Movimento (every
    // MOVIMENTO column): a new page after the first, the fixed part, the
    // titular's texts and data. Remembers the titular for the flags.
    void Compoe_Pagina(const platform::db::Recordset& Rs_Movimento);
    // The proposals of the rows of the selection that have a movement
    // (MOV_TPMOV not 0), in portrait.
    void Imprime(platform::db::Recordset& Rs_Movimento);

    // The fixed part of the page.
    void MASCARA_DSA();
    // The titular's data on the page.
    void DADOS_DSA(const platform::db::Recordset& Rs_Movimento);

    const std::vector<TitularImpresso>& impressos() const { return impressos_; }
    const LiteraisMovimento& literais() const { return literais_; }

private:
    void imprime(int y, int x, const QString& texto);
    void imprimeDireita(int y, int borda, const QString& texto);
    void imprimeCoberturas(const platform::db::Recordset& titular);

    Contexto& ctx_;
    QImage logo_;
    QImage gradeSuperior_;
    QImage gradeInferior_;
    LiteraisMovimento literais_;
    std::vector<TitularImpresso> impressos_;
};

// valor x percentual / 100, as a currency amount (four decimal places).
double CalculaPercentual(double valor, double percentual);

// The flags of the titulars whose pages went out: "S", all in one
// transaction. Called only once the print job ended well.
void Marca_Propostas_Impressas(Contexto& ctx, const std::vector<TitularImpresso>& impressos);

}  // namespace kormov
