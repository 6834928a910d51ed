// The insurer's totals per movement type inside the lives list, with the
// SUB-TOTAL and TOTAL lines at their places.
#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/invoices/TextosFatura.h"
#include "kormov/invoices/ValoresFatura.h"

#include <algorithm>
#include <cmath>

namespace kormov {

// Called once a movement-type group has ended, while Rs_Vidas already stands on the next group's
// first row or at its end. It prints the ended group's totals and then the SUB-TOTAL (type 5) and
// TOTAL (type 10) lines where the list reaches their place. Tpmovant is overwritten here, and
// IMPRIME_TITULO_MOVIM resets it for the next group.
void Imprime_Fatura::SUB_TOTAL() {
    trata(QStringLiteral("Sub Total"), [this] {
        // At the end of the list the closing lines still due follow: a last group of type 3 gives
        // the totals of 3, 5 and 10; type 7 gives 7 and 10; type 11 gives only 11.
        if (Rs_Vidas.atEnd()) {
            TOTALIZAR(Tpmovant);
            if (Tpmovant < 10) {
                if (Tpmovant < 5) {
                    Tpmovant = 5;
                    TOTALIZAR(Tpmovant);
                }
                Tpmovant = 10;
                TOTALIZAR(Tpmovant);
            }
            return;
        }
        const auto proximo = qint16(numeroValor(Rs_Vidas.value(0)));
        TOTALIZAR(Tpmovant);
        // Inside the list the SUB-TOTAL goes only before a group of type 6 and the TOTAL only
        // before a group of type 11, so a jump from type 3 to 11 prints the totals of 3 and then
        // 10.
        if (Tpmovant < 5 && proximo == 6) {
            Tpmovant = 5;
            TOTALIZAR(Tpmovant);
        }
        if (Tpmovant < 10 && proximo == 11) {
            Tpmovant = 10;
            TOTALIZAR(Tpmovant);
        }
    });
}

// Prints one line from the TOTALIZADOR row of the given movement type: counts, capitals per
// coverage column and premiums, at the same x positions as the lives rows. A type without a row
// prints nothing but still checks for a page break.
void Imprime_Fatura::TOTALIZAR(qint16 tipo) {
    trata(QStringLiteral("Totalizar"), [this, tipo] {
        platform::db::Recordset t = consulta(
            QStringLiteral("SELECT * FROM TOTALIZADOR WHERE TOT_CODSBG = ? AND TOT_FATURA = ? "
                           "AND TOT_REFAT = ? AND TOT_TPMOV = ?"),
            {tipo});
        if (!t.empty()) {
            auto campo = [&](const char* nome) { return t.value(QLatin1String(nome)); };
            Y() += 150;
            fonte(6, true);
            texto(Y(), 800, rotuloTotal(tipo));

            if (tipo != 4) {
                const QString contagem = QStringLiteral("#,##0");
                // The sign stands before the count; a count of three digits or
                // more reaches the sign's place, and the sign then stands a
                // blank before it.
                const auto contagemComSinal = [&](const QString& valor, const QString& sinal) {
                    // Left edge of the right-aligned count. A count 150 wide with a sign 40 wide
                    // puts the sign at 2700-150-30-40 = 2480. A count 60 wide would put it at
                    // 2570, so min keeps it at 2520.
                    const int inicio = 2700 - int(std::lround(ctx_.Printer.textWidth(valor)));
                    direita(Y(), 2700, valor);
                    texto(Y(),
                          std::min(2520,
                                   inicio - 30 - int(std::lround(ctx_.Printer.textWidth(sinal)))),
                          sinal);
                };
                if (prestamista()) {
                    // A loan-type group shows one count, the larger of VG and AP with its own
                    // sign; on a tie the AP count is shown.
                    const bool vg =
                        numeroValor(campo("TOT_QTDE_VG")) > numeroValor(campo("TOT_QTDE_AP"));
                    contagemComSinal(
                        formataValor(campo(vg ? "TOT_QTDE_VG" : "TOT_QTDE_AP"), contagem),
                        textoValor(campo(vg ? "TOT_SINAL_Q_VG" : "TOT_SINAL_Q_AP")));
                } else {
                    if (Tem_VG) {
                        // At 1850 the caption touches the longest label,
                        // "Vidas Mov.Diversas".
                        texto(Y(), 1960, QStringLiteral("VG:"));
                        contagemComSinal(formataValor(campo("TOT_QTDE_VG"), contagem),
                                         textoValor(campo("TOT_SINAL_Q_VG")));
                    }
                    if (Tem_AP) {
                        texto(Y(), 2750, QStringLiteral("AP:"));
                        direita(Y(), 3330, formataValor(campo("TOT_QTDE_AP"), contagem));
                        texto(Y(), 3350, textoValor(campo("TOT_SINAL_Q_AP")));
                    }
                }
            }

            // Capital columns start at 6300 and step by 800, as MASCARA_VIDAS laid them out from
            // Ramo_Capital and Cobertura_Capital. A coverage without a total leaves its cell empty
            // but still moves the column on.
            Coluna_X = 6300;
            for (size_t i = 0; i < Ramo_Capital.size(); ++i) {
                platform::db::Recordset cap = consulta(
                    QStringLiteral("SELECT TOT_COB_CAP FROM TOTALIZ_COB WHERE TOT_COB_CODSBG = ? "
                                   "AND TOT_COB_FATURA = ? AND TOT_COB_REFAT = ? AND "
                                   "TOT_COB_TPMOV = ? AND TOT_COB_RAMO = ? AND TOT_COB_COD = ?"),
                    {tipo, Ramo_Capital[i], Cobertura_Capital[i]});
                if (!cap.empty()) {
                    direita(Y(), Coluna_X, formataValor(cap.value(0), QStringLiteral("#,###")));
                }
                Coluna_X += 800;
            }

            const QString reais = QStringLiteral("0.00");
            if (!prestamista()) {
                if (Tem_VG) {
                    direita(Y(), 14580, formataValor(campo("TOT_PR_VG"), reais));
                    texto(Y(), 14600, textoValor(campo("TOT_SINAL_V_VG")));
                }
                if (Tem_AP) {
                    direita(Y(), 15260, formataValor(campo("TOT_PR_AP"), reais));
                    texto(Y(), 15280, textoValor(campo("TOT_SINAL_V_AP")));
                }
            }
            if (Servico_1 != 0) {
                direita(Y(), 13350, formataValor(campo("TOT_PR_A24HS"), reais));
            }
            if (Servico_2 != 0) {
                direita(Y(), 13900, formataValor(campo("TOT_PR_AFUN"), reais));
            }
            direita(Y(), 16000, formataValor(campo("TOT_PR_TOTAL"), reais));
            texto(Y(), 16020, textoValor(campo("TOT_SINAL_V_TOT")));
            // The gap under the line is half as tall when only totals are printed.
            Y() += run_->Relatorio_Totalizador ? 200 : 400;
        }
        if (Y() > 10329) {
            quebraPagina(true);
        }
    });
}

}  // namespace kormov
