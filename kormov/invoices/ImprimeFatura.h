#pragma once

#include "kormov/common/FaturaAtual.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace kormov {

struct Contexto;

// One printing run of an invoice's documents, as the print dispatcher sets it
// before it calls the statement (or the bank slip, which calls the statement
// in a PDF run), and as the run leaves it.
struct ImpressaoFatura {
    // The invoice: sub-group code, invoice and re-invoice numbers.
    QString Codigo;
    FaturaAtual Fatura;
    // The statement's variant: "Resumida" leaves out the lives without
    // movement, "Totalizadora" prints only the totals; neither: complete.
    bool Relatorio_Resumido = false;
    bool Relatorio_Totalizador = false;
    // A PDF run: the document goes to the PDF printer, and the statement ends
    // it and converts its spool file. Cleared by the statement.
    bool Gerar_PDF = false;
    // The end of the PDF file names: " vigência " and the period start as ddmmyyyy.
    QString Sufixo_Vigencia;
    // The page counter: the dispatcher starts it at 0, each footer adds one.
    qint16 Pagina_Atual = 0;
    // Y in twips of the next line on the page.
    qint32 Linha_Impressao = 0;
    // Told after every life printed: lives done, lives in all. Long statements
    // run for minutes; the caller shows the progress.
    std::function<void(int feitas, int total)> Progresso;
    // The PDF file a PDF run made.
    QString Arquivo_PDF;
};

// The invoice statement: the invoice's legal print on the current printer
// (ctx.Printer, which the caller chose and set to landscape), at fixed places
// in twips on A4 landscape pages: the page header, the stipulator and coverage
// blocks, the lives by movement type with the insurer's totals, the billing
// and totaliser summaries and the invoice total, a footer on every page.
//
// In a normal run the caller ends the print document after IMPR_FATURA; in a
// PDF run IMPR_FATURA ends it and converts it into "PDF/Fatura <code> n.<invoice>
// <re-invoice><suffix>.PDF" of the program folder. Any failure ends the
// document and reaches the caller with the source "Classe Imprime Fatura -IMPR_FATURA".
class Imprime_Fatura {
public:
    explicit Imprime_Fatura(Contexto& ctx);

    void IMPR_FATURA(ImpressaoFatura& Impressao);

    // Movement type of the lives group being printed; 99 before the first
    // life, 5 and 10 while the sub-total and the total print.
    qint16 Tpmovant = 99;

private:
    // The page frame and the blocks above the lives list.
    void CABECALHO_FATURA();
    void DADOS_ESTIPULANTE();
    void VERIFICA_SERVICO();
    void MASCARA_PERC_COBERT();
    void DADOS_PERC_COBERT();
    void DADOS_SERVICO_PLANO(qint16 lplano);
    void RODAPE();
    // The lives list.
    void MASCARA_VIDAS();
    void IMPR_VIDAS();
    void IMPRIME_TITULO_MOVIM();
    void IMPR_DET_VIDAS();
    void IMPRIME_VALOR_VIDAS();
    // The totals per movement type.
    void SUB_TOTAL();
    void TOTALIZAR(qint16 tipo);
    // The summary area.
    void VERIFICA_IOF();
    void MASCARA_RESUMO();
    void DADOS_COBRANCA();
    void DADOS_TOTALIZADOR();
    void TOTALIZA_TPMOV(qint16 tipo);
    void IMPRIME_RESUMO_TOT();
    void TOTAL_FATURA();
    void IMPRIME_HISTORICO();

    // Footer, page header and, where the lives list goes on, its header.
    void quebraPagina(bool cabecalhoVidas);
    // The routine's own error trap: the document ends and the error goes on
    // with the routine's title as its source.
    void trata(const QString& titulo, const std::function<void()>& rotina);

    // Text at (X, Y) in the current font; right-aligned: ending at X.
    void texto(qint32 y, qint32 x, const QString& t);
    void direita(qint32 y, qint32 x, const QString& t);
    void fonte(double tamanho, bool negrito);
    void negrito(bool ligado);
    qint32& Y() { return run_->Linha_Impressao; }
    bool prestamista() const { return tipoGrupo_ == QLatin1String("P"); }

    platform::db::Recordset consulta(const QString& sql, const QVariantList& chave = {});
    QVariantList chave() const;

    Contexto& ctx_;
    ImpressaoFatura* run_ = nullptr;
    QString tipoGrupo_;
    platform::db::Recordset Rs_Parametro;
    platform::db::Recordset Rs_Vidas;
    // Capitals of the invoice's lives by certificate, branch and coverage:
    // (capital, sign) of the first row in movement order.
    std::map<std::tuple<qint64, qint32, qint32>, std::pair<double, QString>> capitaisVidas_;

    bool Tem_VG = false;
    bool Tem_AP = false;
    bool Tem_IOF = false;
    std::vector<qint32> Ramo_Percentual;
    std::vector<qint32> Cobertura_Percentual;
    std::vector<QString> Descricao_Percentual;
    std::vector<qint32> Ramo_Capital;
    std::vector<qint32> Cobertura_Capital;
    qint16 Quantidade_Colunas = 0;
    qint32 Coluna_X = 0;
    qint16 Servico_1 = 0;
    qint16 Servico_2 = 0;
    double Valor_SIAPE = 0;
    double Total_Pagar = 0;
    qint32 Linha_Historico = 0;

    // A sum of the totaliser summary: the signed value and the sign it prints.
    struct Soma {
        double valor = 0;
        int parcelas = 0;
        QString sinal;
        void soma(double magnitude, const QString& sinalGuardado);
        QString sinalImpresso() const;
    };
    Soma Soma_Vidas_VG, Soma_Vidas_AP, Soma_Premio_VG, Soma_Premio_AP, Soma_Assistencias,
        Soma_Premio_Total;
};

}  // namespace kormov
