// The summary area at the foot of the statement's last page: the billing
// summary with the invoice total and its notes and history texts, and the
// totaliser summary of lives and premiums by groups of movement types.
#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/invoices/FigurasFatura.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/invoices/ValoresFatura.h"
#include "platform/errors/Error.h"

#include <cmath>

namespace kormov {

namespace {

// The money pattern (thousands separator, two decimals) used by every amount column of the billing
// summary; TOTAL_FATURA's SIAPE note uses its own pattern.
const QString kReais = QStringLiteral("#,##0.00");

// A totaliser line: its caption, the Y of its caption and of its values, the
// movement types it adds and whether it prints in bold.
struct LinhaTotalizador {
    const char* legenda;
    qint32 yLegenda;
    qint32 yValores;
    // Every type listed here has its TOTALIZADOR row added into the same set of sums, so {1, 2}
    // prints inclusions plus reinstatements as one line.
    std::vector<qint16> tipos;
    bool negrito;
};

// Built once, on the first call, and returned by reference. MASCARA_RESUMO prints the captions
// from it and DADOS_TOTALIZADOR prints the values, so an entry added here gets both its caption
// and its values. Captions and values sit on different Ys, for example 9390 and 9450 for
// SUB-TOTAL.
const std::vector<LinhaTotalizador>& linhasTotalizador() {
    static const std::vector<LinhaTotalizador> linhas{
        {"S/Movimentação", 8670, 8650, {0}, false},
        {"Incl. + Reabilit", 8920, 8900, {1, 2}, false},
        {"Alterados", 9170, 9200, {3, 4}, false},
        {"SUB-TOTAL", 9390, 9450, {5}, true},
        {"Excl. Retroativ", 9640, 9700, {6}, false},
        {"Mov.Diversas", 9890, 10000, {7}, false},
        {"TOTAL", 10190, 10230, {10}, true},
        {"Excluídos", 10490, 10460, {11}, false},
    };
    return linhas;
}

}  // namespace

// A line that adds two movement types adds their amounts with their signs
// and prints one sign for the result; a line of one type prints that type's
// sign as the insurer sent it.
void Imprime_Fatura::Soma::soma(double magnitude, const QString& sinalGuardado) {
    // Only a trimmed "-" makes the amount negative; an empty, blank or any other sign counts as
    // positive. Example: soma(3, "-") then soma(5, " ") leaves valor 2 and parcelas 2.
    valor += sinalGuardado.trimmed() == QLatin1String("-") ? -magnitude : magnitude;
    ++parcelas;
    // Only the last sign is kept; sinalImpresso uses it only when there was a single parcel.
    sinal = sinalGuardado;
}

// With no parcel it returns an empty sign. With one parcel it returns the stored sign unchanged.
// With two or more it derives the sign from the sum: -3 + 5 = 2 gives " ", and 3 - 5 = -2 gives
// "-".
QString Imprime_Fatura::Soma::sinalImpresso() const {
    if (parcelas == 0) {
        return QString();
    }
    if (parcelas == 1) {
        return sinal;
    }
    return valor < 0 ? QStringLiteral("-") : QStringLiteral(" ");
}

// Tem_IOF must be set before MASCARA_RESUMO and TOTAL_FATURA, which both read it to choose their
// texts. It is true when any RESUMO row of the invoice other than type 3 has a positive IOF.
void Imprime_Fatura::VERIFICA_IOF() {
    Tem_IOF = !consulta(QStringLiteral("SELECT 1 FROM RESUMO WHERE RES_CODSBG = ? AND "
                                       "RES_FATURA = ? AND RES_REFATURA = ? AND RES_TIPO <> 3 "
                                       "AND RES_VALOR_IOF > 0 LIMIT 1"))
                   .empty();
}

// The frame spans Y 8010 to 10660 (8010 + 2650). Coordinates are given as (y, x). Billing captions
// fill the left half, and the totaliser captions sit from x 9590 to the right.
void Imprime_Fatura::MASCARA_RESUMO() {
    Y() = 8010;
    Figura_Moldura(ctx_.Printer, 140, 8010, 16000, 2650, kTopoRodape);

    fonte(7, true);
    texto(8160, 160, QStringLiteral("RESUMO DA COBRANÇA (valores expressos em reais)"));
    texto(8160, 9590,
          Tem_IOF ? QStringLiteral("RESUMO TOTALIZADOR (valores em reais acrescido de IOF)")
                  : QStringLiteral("RESUMO TOTALIZADOR (valores em reais)"));

    fonte(5, true);
    texto(8450, 1250, QStringLiteral("Acerto Cobrança"));
    texto(8450, 2150, QStringLiteral("Acerto Devolução"));
    texto(8450, 3150, QStringLiteral("Prêmio Líquido"));
    texto(8450, 4300, QStringLiteral("IOF"));
    texto(8450, 5200, QStringLiteral("Serviço"));
    texto(8450, 6000, QStringLiteral("Prêmio Bruto"));
    texto(8450, 6950, QStringLiteral("Pro-Labore"));
    texto(8450, 7800, QStringLiteral("Ret.Imposto"));
    texto(8450, 8650, QStringLiteral("TOTAL A PAGAR"));
    // The base Y for IMPRIME_HISTORICO, which must run after this method sets it.
    Linha_Historico = 8450;
    // In prestamista mode a single pair of unqualified columns uses the VG positions. Otherwise
    // the VG and AP columns are each drawn only when that part is present.
    if (prestamista()) {
        texto(8450, 10700, QStringLiteral("Vidas"));
        texto(8450, 12600, QStringLiteral("Prêmio"));
    } else {
        if (Tem_VG) {
            texto(8450, 10700, QStringLiteral("Vidas VG"));
            texto(8450, 12600, QStringLiteral("Prêmio VG"));
        }
        if (Tem_AP) {
            texto(8450, 11600, QStringLiteral("Vidas AP"));
            texto(8450, 13450, QStringLiteral("Prêmio AP"));
        }
    }
    texto(8450, 14350, QStringLiteral("Assistências"));
    texto(8450, 15250, QStringLiteral("PRÊMIO TOTAL"));

    // Row captions of the billing half: VG or prestamista at 8670, AP at 8920 and TOTAL at 9170.
    // DADOS_COBRANCA prints its values at 8650 and 8950, and TOTAL_FATURA at 9200.
    if (prestamista()) {
        texto(8670, 180, QStringLiteral("Prestamista"));
    } else {
        if (Tem_VG) {
            texto(8670, 180, QStringLiteral("Vida em Grupo"));
        }
        if (Tem_AP) {
            texto(8920, 180, QStringLiteral("Acidentes Pessoais"));
        }
    }
    texto(9170, 180, QStringLiteral("TOTAL"));
    for (const LinhaTotalizador& linha : linhasTotalizador()) {
        texto(linha.yLegenda, 9600, QString::fromUtf8(linha.legenda));
    }
    texto(10190, 180, QStringLiteral("Histórico Acerto Cobrança:"));
    texto(10490, 180, QStringLiteral("Histórico Acerto Devolução:"));
    // Y() is left on the last history caption.
    Y() = 10490;
}

// Total_Pagar comes from the type 3 row and is 0 when that row is missing. It fills the "Serviço"
// column, and TOTAL_FATURA reuses it, so this method must run first.
void Imprime_Fatura::DADOS_COBRANCA() {
    Total_Pagar = 0;
    platform::db::Recordset servico =
        consulta(QStringLiteral("SELECT RES_TOTAL_PAGAR FROM RESUMO WHERE RES_CODSBG = ? AND "
                                "RES_FATURA = ? AND RES_REFATURA = ? AND RES_TIPO = 3"));
    if (!servico.empty()) {
        Total_Pagar = numeroValor(servico.value(0));
    }

    platform::db::Recordset rs =
        consulta(QStringLiteral("SELECT * FROM RESUMO WHERE RES_CODSBG = ? AND RES_FATURA = ? AND "
                                "RES_REFATURA = ?"));
    double cobr = 0, devol = 0, iof = 0, labore = 0, imposto = 0;
    double liquido = 0, bruto = 0, pagar = 0;
    for (; !rs.atEnd(); rs.moveNext()) {
        auto campo = [&](const char* nome) { return rs.value(QLatin1String(nome)); };
        const int tipo = int(numeroValor(campo("RES_TIPO")));
        // The type 3 row was already read as the service value. VG and AP rows are dropped when
        // their part is absent.
        if ((tipo == 1 && !Tem_VG) || (tipo == 2 && !Tem_AP) || tipo == 3) {
            continue;
        }
        // In prestamista mode every remaining row, of any type, is summed into one line. Only the
        // net, gross and total-to-pay amounts take their sign columns. The other amounts are added
        // as stored.
        if (prestamista()) {
            auto comSinal = [&](const char* valor, const char* sinal) {
                const double v = numeroValor(campo(valor));
                return sinalNegativo(campo(sinal)) ? -v : v;
            };
            cobr += numeroValor(campo("RES_ACERTO_COBR"));
            devol += numeroValor(campo("RES_ACERTO_DEVOL"));
            iof += numeroValor(campo("RES_VALOR_IOF"));
            labore += numeroValor(campo("RES_PRO_LABORE"));
            imposto += numeroValor(campo("RES_RET_IMPOSTO"));
            liquido += comSinal("RES_PREMIO_LIQ", "RES_SINAL_PR_LIQ");
            bruto += comSinal("RES_PREMIO_BRUTO", "RES_SINAL_PR_BR");
            pagar += comSinal("RES_TOTAL_PAGAR", "RES_SINAL_PR_TOT");
            continue;
        }
        // Rows of other kinds do not come in an invoice: they are not shown.
        if (tipo != 1 && tipo != 2) {
            continue;
        }
        fonte(5, false);
        Y() = tipo == 1 ? 8650 : 8950;
        direita(Y(), 1800, formataValor(campo("RES_ACERTO_COBR"), kReais));
        direita(Y(), 2900, formataValor(campo("RES_ACERTO_DEVOL"), kReais));
        direita(Y(), 3900, formataValor(campo("RES_PREMIO_LIQ"), kReais));
        texto(Y(), 3920, textoValor(campo("RES_SINAL_PR_LIQ")));
        direita(Y(), 4700, formataValor(campo("RES_VALOR_IOF"), kReais));
        // The service amount goes on only one row: the VG row, or the AP row when there is no VG.
        // For example, with Tem_VG false, the type 2 row prints it.
        if ((tipo == 1 && Tem_VG) || (tipo == 2 && !Tem_VG)) {
            direita(Y(), 5600, Format(Total_Pagar, kReais));
        }
        direita(Y(), 6600, formataValor(campo("RES_PREMIO_BRUTO"), kReais));
        texto(Y(), 6620, textoValor(campo("RES_SINAL_PR_BR")));
        direita(Y(), 7450, formataValor(campo("RES_PRO_LABORE"), kReais));
        direita(Y(), 8300, formataValor(campo("RES_RET_IMPOSTO"), kReais));
        negrito(true);
        direita(Y(), 9350, formataValor(campo("RES_TOTAL_PAGAR"), kReais));
        negrito(false);
        texto(Y(), 9370, textoValor(campo("RES_SINAL_PR_TOT")));
    }
    // The signed sums print as magnitude plus a derived sign. For example, net amounts of +100 and
    // -30 give 70 with " ". With no rows, the line prints zeros.
    if (prestamista()) {
        auto sinal = [](double v) { return v < 0 ? QStringLiteral("-") : QStringLiteral(" "); };
        Y() = 8650;
        fonte(5, false);
        direita(Y(), 1800, Format(cobr, kReais));
        direita(Y(), 2900, Format(devol, kReais));
        direita(Y(), 3900, Format(std::fabs(liquido), kReais));
        texto(Y(), 3920, sinal(liquido));
        direita(Y(), 4700, Format(iof, kReais));
        direita(Y(), 5600, Format(Total_Pagar, kReais));
        direita(Y(), 6600, Format(std::fabs(bruto), kReais));
        texto(Y(), 6620, sinal(bruto));
        direita(Y(), 7450, Format(labore, kReais));
        direita(Y(), 8300, Format(imposto, kReais));
        negrito(true);
        direita(Y(), 9350, Format(std::fabs(pagar), kReais));
        negrito(false);
        texto(Y(), 9370, sinal(pagar));
    }
}

// All six sums are reset per line so nothing carries over between lines. Each line sets Y() to its
// value row, adds each of its movement types, and prints in bold only for SUB-TOTAL and TOTAL.
void Imprime_Fatura::DADOS_TOTALIZADOR() {
    for (const LinhaTotalizador& linha : linhasTotalizador()) {
        for (Soma* s : {&Soma_Vidas_VG, &Soma_Vidas_AP, &Soma_Premio_VG, &Soma_Premio_AP,
                        &Soma_Assistencias, &Soma_Premio_Total}) {
            *s = Soma{};
        }
        Y() = linha.yValores;
        for (qint16 tipo : linha.tipos) {
            TOTALIZA_TPMOV(tipo);
        }
        negrito(linha.negrito);
        IMPRIME_RESUMO_TOT();
        negrito(false);
    }
}

// A type with no TOTALIZADOR row leaves the sums untouched. A line whose types all lack rows keeps
// zero parcels and prints an empty sign. Only the first returned row is read.
void Imprime_Fatura::TOTALIZA_TPMOV(qint16 tipo) {
    platform::db::Recordset t = consulta(
        QStringLiteral("SELECT * FROM TOTALIZADOR WHERE TOT_CODSBG = ? AND TOT_FATURA = ? AND "
                       "TOT_REFAT = ? AND TOT_TPMOV = ?"),
        {tipo});
    if (t.empty()) {
        return;
    }
    auto campo = [&](const char* nome) { return t.value(QLatin1String(nome)); };
    Soma_Vidas_VG.soma(numeroValor(campo("TOT_QTDE_VG")), textoValor(campo("TOT_SINAL_Q_VG")));
    Soma_Vidas_AP.soma(numeroValor(campo("TOT_QTDE_AP")), textoValor(campo("TOT_SINAL_Q_AP")));
    Soma_Premio_VG.soma(numeroValor(campo("TOT_PR_VG")), textoValor(campo("TOT_SINAL_V_VG")));
    Soma_Premio_AP.soma(numeroValor(campo("TOT_PR_AP")), textoValor(campo("TOT_SINAL_V_AP")));
    // The two assistance premiums are added as one amount with an empty sign. IMPRIME_RESUMO_TOT
    // prints no sign for it.
    Soma_Assistencias.soma(numeroValor(campo("TOT_PR_A24HS")) + numeroValor(campo("TOT_PR_AFUN")),
                           QString());
    Soma_Premio_Total.soma(numeroValor(campo("TOT_PR_TOTAL")),
                           textoValor(campo("TOT_SINAL_V_TOT")));
}

// Amounts print as magnitudes right-aligned at an edge, with their sign 20 units to the right.
void Imprime_Fatura::IMPRIME_RESUMO_TOT() {
    auto valor = [](const Soma& s) { return textoMontante(std::fabs(s.valor)); };
    if (prestamista()) {
        // The larger of the two counts (the AP count when they are equal), and
        // the premiums of both parts as one.
        const Soma& vidas = std::fabs(Soma_Vidas_VG.valor) > std::fabs(Soma_Vidas_AP.valor)
                                ? Soma_Vidas_VG
                                : Soma_Vidas_AP;
        direita(Y(), 11150, valor(vidas));
        texto(Y(), 11170, vidas.sinalImpresso());
        // Each TOTALIZADOR row adds one parcel to both premium sums, so a single row already gives
        // two parcels. The printed sign then comes from the combined value.
        Soma premio;
        premio.valor = Soma_Premio_VG.valor + Soma_Premio_AP.valor;
        premio.parcelas = Soma_Premio_VG.parcelas + Soma_Premio_AP.parcelas;
        direita(Y(), 13090, valor(premio));
        texto(Y(), 13110, premio.sinalImpresso());
    } else {
        if (Tem_VG) {
            direita(Y(), 11150, valor(Soma_Vidas_VG));
            texto(Y(), 11170, Soma_Vidas_VG.sinalImpresso());
            direita(Y(), 13090, valor(Soma_Premio_VG));
            texto(Y(), 13110, Soma_Premio_VG.sinalImpresso());
        }
        if (Tem_AP) {
            direita(Y(), 12050, valor(Soma_Vidas_AP));
            texto(Y(), 12070, Soma_Vidas_AP.sinalImpresso());
            direita(Y(), 14000, valor(Soma_Premio_AP));
            texto(Y(), 14020, Soma_Premio_AP.sinalImpresso());
        }
    }
    direita(Y(), 14900, valor(Soma_Assistencias));
    direita(Y(), 15830, valor(Soma_Premio_Total));
    texto(Y(), 15850, Soma_Premio_Total.sinalImpresso());
}

// Throws error 3021 with the invoice and re-invoice numbers when the invoice has no FATURA row. It
// prints the TOTAL row of the billing summary at Y 9200.
void Imprime_Fatura::TOTAL_FATURA() {
    platform::db::Recordset f = consulta(QStringLiteral(
        "SELECT FAT_ACERTO_COBR, FAT_ACERTO_DEVOL, FAT_PREMIO_LIQ, FAT_VALOR_IOF, "
        "FAT_PREMIO_BRUTO, FAT_PRO_LABORE, FAT_RET_IMPOSTO, FAT_TOTAL_PAGAR FROM FATURA WHERE "
        "FAT_CODSBG = ? AND FAT_FATURA = ? AND FAT_REFATURA = ?"));
    if (f.empty()) {
        throw platform::Error(3021, QString(),
                              QStringLiteral("Fatura %1/%2 não encontrada no banco de dados.")
                                  .arg(run_->Fatura.Numero_Fatura)
                                  .arg(run_->Fatura.Numero_Refatura));
    }
    const qint32 y = 9200;
    fonte(5, false);
    // Values are read by position in the SELECT list, so reordering that list moves the amounts
    // into other columns.
    direita(y, 1800, formataValor(f.value(0), kReais));
    direita(y, 2900, formataValor(f.value(1), kReais));
    direita(y, 3900, formataValor(f.value(2), kReais));
    direita(y, 4700, formataValor(f.value(3), kReais));
    direita(y, 5600, Format(Total_Pagar, kReais));
    direita(y, 6600, formataValor(f.value(4), kReais));
    direita(y, 7450, formataValor(f.value(5), kReais));
    direita(y, 8300, formataValor(f.value(6), kReais));
    negrito(true);
    direita(y, 9350, formataValor(f.value(7), kReais));
    negrito(false);

    // The two notes sit at Y 9650 and 9850, below the TOTAL row. Each is printed only when its
    // value is nonzero.
    if (Servico_1 != 0) {
        texto(9650, 2100,
              Tem_IOF
                  ? QStringLiteral("O Premio Liquido e o IOF do ramo principal contemplam os "
                                   "serviços.")
                  : QStringLiteral("O Premio Liquido do ramo principal contempla os serviços."));
    }
    if (Valor_SIAPE != 0) {
        texto(9850, 2100,
              QStringLiteral("Do valor de acerto de devolução, considerar R$ ") +
                  Format(Valor_SIAPE, QStringLiteral("###,##0.00")) +
                  QStringLiteral(" referente ao desconto SIAPE o qual corresponde R$ 1,25 por "
                                 "segurado de acordo com Decreto Lei nº 4961."));
    }
}

// Prints nothing when there is no HISTORICO row, and reads only the first row. From the base 8450
// it writes at 10180 and 10450, beside the captions at 10190 and 10490. A second call without
// MASCARA_RESUMO would add the offsets again.
void Imprime_Fatura::IMPRIME_HISTORICO() {
    platform::db::Recordset h = consulta(
        QStringLiteral("SELECT HIST_COBR, HIST_DEVOL FROM HISTORICO WHERE HIST_CODSBG = ? AND "
                       "HIST_FATURA = ? AND HIST_REFATURA = ?"));
    if (h.empty()) {
        return;
    }
    fonte(7, false);
    Linha_Historico += 1730;
    texto(Linha_Historico, 1600, textoValor(h.value(0)));
    Linha_Historico += 270;
    texto(Linha_Historico, 1600, textoValor(h.value(1)));
}

}  // namespace kormov
