#pragma once

#include "kormov/invoices/LiteraisMovimento.h"
#include "kormov/invoices/SelecaoImpressao.h"
#include "platform/db/Recordset.h"

#include <QImage>
#include <QString>

namespace kormov {

struct Contexto;

// The landscape listings of the pending movements: a header per page, one
// row per movement with its capital per coverage, and the totals per
// movement type at the end. Draws on the current printer; the caller chose
// it and ends the print job.
class ListagemMovimento {
public:
    ListagemMovimento(Contexto& ctx, OpcaoImpressao opcao);

    // The sub-group's names the header shows, from its PARAMETRO row.
    void Le_Parametro();
    // Every row of the selection, then the totals. Coberturas_Plano holds the
    // coverages of all the sub-group's plans.
    void Imprime(platform::db::Recordset& Rs_Movimento);
    // A page header; the first one starts no new page.
    void CABECALHO();

    // How many coverage columns fit beside one another before the markers;
    // further ones continue on a line of their own below.
    static constexpr int kColunasPorLinha = 7;

    int Pagina_Atual = 1;
    int Linha_Impressao = 15000;
    QString Nome_Estipulante;
    QString Nome_Subestipulante;

private:
    void imprimeLinha(const platform::db::Recordset& rs, const LiteraisMovimento& lit);
    void imprimeTotais();
    void imprime(int y, int x, const QString& texto);
    // The text ends at `borda`.
    void imprimeDireita(int y, int borda, const QString& texto);
    int linhasColunas() const;

    Contexto& ctx_;
    OpcaoImpressao opcao_;
    QImage logo_;
};

// The right edge and the line (0 for the row's own) of coverage column i,
// counted from 1.
int bordaColunaCobertura(int i);
int linhaColunaCobertura(int i);

}  // namespace kormov
