/*
 * Prints the movement listing in landscape. Each movement record gets one row with the person's
 * data and, to its right, the capital of each plan coverage, wrapping onto further lines of
 * columns; counts per movement type follow at the end. Imprime walks the recordset and calls
 * CABECALHO whenever Linha_Impressao passes the page end. CABECALHO pages, draws the titles,
 * advances Pagina_Atual and resets the line. Le_Parametro fills the stipulator names that the
 * header shows, so it must run before Imprime.
 */
#include "kormov/invoices/ListagemMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/invoices/ErroImpressao.h"
#include "kormov/invoices/FigurasFormulario.h"

#include <cmath>
#include <map>
#include <utility>

namespace kormov {

namespace {

// Row height in twips; a row with several lines of columns takes a multiple of it.
constexpr int kAlturaLinha = 150;
// The first row's top after a header.
constexpr int kPrimeiraLinha = 1350;
// A row starting below this opens a new page first.
constexpr int kFimPagina = 11000;
// The three total lines need 450 twips; past 10000 they go to a new page.
constexpr int kFimParaTotais = 10000;

// Any other option gives an empty title, leaving only the code in the heading.
QString titulo(OpcaoImpressao opcao) {
    switch (opcao) {
        case OpcaoImpressao::MovimentacaoCompleta:
            return QStringLiteral("Relação dos Movimentos da Apólice/Grupo:  ");
        case OpcaoImpressao::RelacaoAlfabetica:
            return QStringLiteral("Relação Completa em Ordem Alfabética da Apólice/Grupo:  ");
        case OpcaoImpressao::RelacaoMovimento:
            return QStringLiteral("Relação Completa em Ordem de Movimento da Apólice/Grupo:  ");
        case OpcaoImpressao::MovimentacaoComErro:
            return QStringLiteral("Relação Itens com Erro da Apólice/Grupo:  ");
        default:
            return {};
    }
}

// Stored dates are read through dataGravada and printed day first.
QString data(const QVariant& valor) {
    return Format(dataGravada(valor), QStringLiteral("dd/mm/yyyy"));
}

}  // namespace

// Column i, counted from 1, ends 600 twips after the one before it. Columns 1 and kColunasPorLinha
// + 1 both end at 11000, one line apart.
int bordaColunaCobertura(int i) {
    return 11000 + 600 * ((i - 1) % ListagemMovimento::kColunasPorLinha);
}

int linhaColunaCobertura(int i) {
    return (i - 1) / ListagemMovimento::kColunasPorLinha;
}

ListagemMovimento::ListagemMovimento(Contexto& ctx, OpcaoImpressao opcao)
    : ctx_(ctx), opcao_(opcao), logo_(logoSeguradora()) {}

void ListagemMovimento::Le_Parametro() {
    platform::db::Recordset rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_ESTIPULANTE, SBG_NOME FROM PARAMETRO WHERE SBG_CODSBG = ?"),
        {ctx_.Subgrupo_Atual.Codigo});
    Nome_Estipulante.clear();
    Nome_Subestipulante.clear();
    if (!rs.atEnd()) {
        Nome_Estipulante = rs.text(QStringLiteral("SBG_ESTIPULANTE"));
        Nome_Subestipulante = rs.text(QStringLiteral("SBG_NOME"));
    }
}

void ListagemMovimento::imprime(int y, int x, const QString& texto) {
    Imprime_Posicao(ctx_, y, x, texto);
}

void ListagemMovimento::imprimeDireita(int y, int borda, const QString& texto) {
    imprime(y, borda - static_cast<int>(std::lround(ctx_.Printer.textWidth(texto))), texto);
}

int ListagemMovimento::linhasColunas() const {
    const int colunas = ctx_.Coberturas_Plano.count();
    // With no coverages a row still takes one line; otherwise it takes the last column's line plus
    // one.
    return colunas == 0 ? 1 : linhaColunaCobertura(colunas) + 1;
}

void ListagemMovimento::Imprime(platform::db::Recordset& Rs_Movimento) {
    ctx_.Printer.setOrientation(platform::printer::kPaisagem);
    Pagina_Atual = 1;
    // 15000 is past kFimPagina, so the first record opens the first page's header.
    Linha_Impressao = 15000;
    for (; !Rs_Movimento.atEnd(); Rs_Movimento.moveNext()) {
        LiteraisMovimento lit;
        // The record's literals are built under the "Máscara Proposta de Adesão" label before
        // anything of the row prints.
        Executa_Parte_Impressao(ctx_, QStringLiteral("Máscara Proposta de Adesão"),
                                [&] { lit = TRATA_LIT(Rs_Movimento); });
        if (Linha_Impressao > kFimPagina) {
            CABECALHO();
        }
        imprimeLinha(Rs_Movimento, lit);
        // A row whose coverage columns take two lines advances 300 twips.
        Linha_Impressao += kAlturaLinha * linhasColunas();
    }
    if (Linha_Impressao > kFimParaTotais) {
        CABECALHO();
    }
    ctx_.Printer.setFontBold(true);
    Linha_Impressao += kAlturaLinha;
    imprimeTotais();
    ctx_.Printer.setFontBold(false);
}

void ListagemMovimento::imprimeLinha(const platform::db::Recordset& rs,
                                     const LiteraisMovimento& lit) {
    auto& impressora = ctx_.Printer;
    // The font is set per row, because CABECALHO leaves Arial Narrow in 8 points.
    impressora.setFontName(QStringLiteral("Arial"));
    impressora.setFontSize(5);
    impressora.setFontBold(false);
    const int y = Linha_Impressao;
    imprime(y, 240, lit.Lit_CPF.trimmed());
    imprime(y, 1050, rs.text(QStringLiteral("MOV_MATRICULA")).trimmed());
    // The certificate is right-aligned to end at 2400, under the "Item" title.
    imprimeDireita(
        y, 2400,
        Format(rs.value(QStringLiteral("MOV_CERTIFIC")).toDouble(), QStringLiteral("########0"))
            .trimmed());
    imprime(y, 2500, lit.Lit_Tipo);
    imprime(y, 3100, lit.Lit_Movimento);
    imprime(y, 3900, rs.text(QStringLiteral("MOV_NOME")).trimmed());
    imprime(y, 6700, data(rs.value(QStringLiteral("MOV_DTNASC"))));
    // The birth date ends where the sex begins and "Masc" ends where the
    // marital state begins: both move right until the three read apart.
    imprime(y, 7230, lit.Lit_Sexo);
    imprime(y, 7510, lit.Lit_Estado_Civil);
    imprime(y, 8100, data(rs.value(QStringLiteral("MOV_ADMISSAO"))));
    imprime(y, 8650,
            Format(rs.value(QStringLiteral("MOV_PLANO")).toDouble(), QStringLiteral("0000")));
    imprime(y, 9000, rs.text(QStringLiteral("MOV_CARGO")).trimmed());
    imprimeDireita(
        y, 10400,
        Format(rs.value(QStringLiteral("MOV_SALARIO")).toDouble(), QStringLiteral("##,##0.00"))
            .trimmed());

    // The person's capitals, one read for all the columns.
    std::map<std::pair<qint64, qint64>, double> capitais;
    // One query per row serves every coverage column, keyed by sub-group, CPF and movement type.
    platform::db::Recordset cob = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                       "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
        {ctx_.Subgrupo_Atual.Codigo, rs.value(QStringLiteral("MOV_CPF")),
         rs.value(QStringLiteral("MOV_TIPO"))});
    for (; !cob.atEnd(); cob.moveNext()) {
        // A repeated branch and coverage pair keeps the value of its last row.
        capitais[{cob.value(0).toLongLong(), cob.value(1).toLongLong()}] = cob.value(2).toDouble();
    }
    for (int i = 1; i <= ctx_.Coberturas_Plano.count(); ++i) {
        const CoberturaPlano& c = ctx_.Coberturas_Plano.item(i);
        const auto achado = capitais.find({c.Ramo, c.Cobertura});
        // A coverage the person does not have prints 0.
        const double valor = achado == capitais.end() ? 0 : achado->second;
        // Columns past the first line print on the row's further lines, 150 twips each.
        imprimeDireita(y + kAlturaLinha * linhaColunaCobertura(i), bordaColunaCobertura(i),
                       Format(valor, QStringLiteral("#,##0")).trimmed());
    }

    const QString flag = rs.text(QStringLiteral("MOV_FLAG_PROPOSTA"));
    // Flag X or Y prints two asterisks at 15250 and N prints one at 15160; any other flag prints
    // nothing.
    if (flag == QLatin1String("X") || flag == QLatin1String("Y")) {
        imprime(y, 15250, QStringLiteral("**"));
    }
    if (flag == QLatin1String("N")) {
        imprime(y, 15160, QStringLiteral("*"));
    }
}

void ListagemMovimento::CABECALHO() {
    Executa_Parte_Impressao(ctx_, QStringLiteral("Cabeçalho"), [this] {
        auto& impressora = ctx_.Printer;
        // The first header uses the page the document opened with.
        if (Pagina_Atual > 1) {
            impressora.newPage();
        }
        impressora.setFontName(QStringLiteral("Arial Narrow"));
        impressora.setFontSize(12);
        impressora.setFontBold(true);
        impressora.paintPicture(logo_, 200, 100, 2300, 800);

        const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
        // Example: code "000012345ABCD" prints "12345/ABCD" after the title.
        imprime(125, 4000,
                titulo(opcao_) + Format(codigo.left(9).toDouble(), QStringLiteral("####0")) +
                    QLatin1Char('/') + codigo.mid(9, 4));
        imprimeDireita(450, 15155,
                       QStringLiteral("Data: ") +
                           Format(QDate::currentDate(), QStringLiteral("dd/mm/yyyy")) +
                           QStringLiteral("   Página: ") + QString::number(Pagina_Atual));

        impressora.setFontSize(8);
        imprime(500, 4000, QStringLiteral("Estipulante        : ") + Nome_Estipulante);
        imprime(700, 4000, QStringLiteral("Sub-estipulante : ") + Nome_Subestipulante);
        imprime(500, 9500,
                QStringLiteral("Vigência ") +
                    Format(ctx_.Subgrupo_Atual.SBG_INICVIG, QStringLiteral("dd/mm/yyyy")));

        impressora.setFontSize(6);
        // The titles share the x positions the rows print at.
        for (const auto& [x, texto] : {std::pair{240, QStringLiteral("CPF")},
                                       {1050, QStringLiteral("Matricula")},
                                       {2170, QStringLiteral("Item")},
                                       {2500, QStringLiteral("Tipo")},
                                       {3100, QStringLiteral("Movimento")},
                                       {3900, QStringLiteral("Nome")},
                                       {6700, QStringLiteral("Dt.Nasc")},
                                       {7200, QStringLiteral("Sexo")},
                                       {7500, QStringLiteral("Est.Civil")},
                                       {8100, QStringLiteral("Admissão")},
                                       {8650, QStringLiteral("Plano")},
                                       {9000, QStringLiteral("Cargo")}}) {
            imprime(1100, x, texto);
        }
        imprimeDireita(1100, 10400, QStringLiteral("Salário"));
        for (int i = 1; i <= ctx_.Coberturas_Plano.count(); ++i) {
            const CoberturaPlano& c = ctx_.Coberturas_Plano.item(i);
            // Titles stop at the first coverage whose branch is 0.
            if (c.Ramo == 0) {
                break;
            }
            // Titles of a further line of columns sit between the first
            // line's titles and the first row.
            imprimeDireita(1100 + 125 * linhaColunaCobertura(i), bordaColunaCobertura(i),
                           c.Descricao.left(5).trimmed());
        }
        impressora.setFontBold(false);
        // Incremented after printing, so the header shows the number of the page it opens.
        ++Pagina_Atual;
        Linha_Impressao = kPrimeiraLinha;
    });
}

void ListagemMovimento::imprimeTotais() {
    // Indexed by movement type 0 to 7; this block prints types 0, 1, 2, 4, 5 and 7.
    const std::array<int, 8> totais = Totais_Por_Movimento(ctx_);
    const auto total = [&](int tipo) {
        return Format(totais[static_cast<size_t>(tipo)], QStringLiteral("###,##0"));
    };
    const int y = Linha_Impressao;
    // Two columns of three lines, 150 twips apart, starting at the current line.
    imprime(y, 240, QStringLiteral("Segurados Incluídos ==> ") + total(1));
    imprime(y, 3000, QStringLiteral("Segurados Incl.p/Transf. ==> ") + total(4));
    imprime(y + 150, 240, QStringLiteral("Segurados Alterados ==> ") + total(2));
    imprime(y + 150, 3000, QStringLiteral("Segurados Excl.p/Transf. ==> ") + total(5));
    imprime(y + 300, 240, QStringLiteral("Segurados Excluídos ==> ") + total(7));
    imprime(y + 300, 3000, QStringLiteral("Segurados sem Movimentação ==> ") + total(0));
}

}  // namespace kormov
