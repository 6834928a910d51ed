// The statement's lives list: its column header, the lives grouped by
// movement type with a title per group, one row per life.
#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/invoices/FigurasFatura.h"
#include "kormov/invoices/ImprimeFatura.h"
#include "kormov/invoices/TextosFatura.h"
#include "kormov/invoices/ValoresFatura.h"

namespace kormov {

namespace {

// A registration number the insurer pads with "000" to 15 digits prints
// without the padding.
QString matriculaImpressa(const QString& guardada) {
    // Only ASCII digits make the value numeric, so an empty or mixed value prints unchanged.
    // "000123456789012" prints as "123456789012"; mid takes at most 12 characters, so a longer
    // padded value is also cut to 12.
    bool numerica = !guardada.isEmpty();
    for (const QChar c : guardada) {
        numerica = numerica && c.isDigit() && c.unicode() < 128;
    }
    if (numerica && guardada.size() > 12 && guardada.startsWith(QLatin1String("000"))) {
        return guardada.mid(3, 12);
    }
    return guardada;
}

}  // namespace

// Prints the frame and column heads of the lives list and loads Ramo_Capital and
// Cobertura_Capital. IMPRIME_VALOR_VIDAS and TOTALIZAR read these vectors to place the capital
// columns, so this has to run before IMPR_VIDAS.
void Imprime_Fatura::MASCARA_VIDAS() {
    Y() += 150;
    Figura_Moldura(ctx_.Printer, 100, Y(), 16060, 10000, kTopoRodape);
    fonte(7, true);

    Y() += 80;
    texto(Y(), 6300,
          Tem_IOF ? QStringLiteral("Segurados (Valores expressos em reais, acrescido de IOF)")
                  : QStringLiteral("Segurados (Valores expressos em reais)"));
    ctx_.Printer.setFontSize(5);

    Y() += 200;
    texto(Y(), 8800, QStringLiteral("Capitais Segurados"));
    if (!prestamista()) {
        texto(Y(), 14260, QStringLiteral("Prêmios"));
    }
    texto(Y(), 4840, QStringLiteral("Início de"));

    Y() += 150;
    texto(Y(), 200, QStringLiteral("TP"));
    texto(Y(), 660, QStringLiteral("Ítem"));
    texto(Y(), 1500, QStringLiteral("Nome do Segurado"));
    texto(Y(), 3500, QStringLiteral("Nascimento"));
    texto(Y(), 4200, QStringLiteral("Matrícula"));
    texto(Y(), 5400, QStringLiteral("Plano"));
    texto(Y(), 4840, QStringLiteral("Vigência"));
    if (Servico_1 != 0) {
        texto(Y(), 13000, QStringLiteral("Assist."));
    }
    if (Servico_2 != 0) {
        texto(Y(), 13500, QStringLiteral("Assist."));
    }

    Y() += 50;
    texto(Y(), 12800, QStringLiteral("QM"));
    if (!prestamista()) {
        if (Tem_VG) {
            texto(Y(), 14400, QStringLiteral("VG"));
        }
        if (Tem_AP) {
            texto(Y(), 15100, QStringLiteral("AP"));
        }
    }
    texto(Y(), 15700, QStringLiteral("Total"));

    Y() += 40;
    // 90 twips under their 5-point "Assist." the names would touch it.
    texto(Y() + 25, 13000, nomeCurtoServico(Servico_1));
    texto(Y() + 25, 13500, nomeCurtoServico(Servico_2));

    Y() += 50;
    // Only coverages that are principal or not mandatory get a column. Principal ones come first,
    // because 'S' sorts after 'N' and the order is descending.
    platform::db::Recordset rs = consulta(QStringLiteral(
        "SELECT DISTINCT c.COB_COD_RAMO, c.COB_COD_COB, c.COB_FLG_PRINC, c.COB_FLG_OBRIG, "
        "r.RC_DESCR FROM PLANO_COBERTURA c INNER JOIN RAMO_COBERTURA r ON "
        "r.RC_COD_RAMO = c.COB_COD_RAMO AND r.RC_COD_COB = c.COB_COD_COB "
        "WHERE c.COB_CODSBG = ? AND c.COB_FATURA = ? AND c.COB_REFATURA = ? AND "
        "(c.COB_FLG_PRINC = 'S' OR c.COB_FLG_OBRIG = 'N') "
        "ORDER BY c.COB_FLG_PRINC DESC, c.COB_FLG_OBRIG DESC, c.COB_COD_RAMO DESC, "
        "c.COB_COD_COB"));
    Ramo_Capital.clear();
    Cobertura_Capital.clear();
    Quantidade_Colunas = 0;
    Coluna_X = 6300;
    for (; !rs.atEnd(); rs.moveNext()) {
        Ramo_Capital.push_back(qint32(numeroValor(rs.value(0))));
        Cobertura_Capital.push_back(qint32(numeroValor(rs.value(1))));
        ++Quantidade_Colunas;
        // The head is the first five characters of the description, right-aligned on the same
        // column edge the values use.
        direita(Y(), Coluna_X, textoValor(rs.value(4)).left(5).trimmed());
        Coluna_X += 800;
    }

    Y() += 200;
}

void Imprime_Fatura::IMPR_VIDAS() {
    Rs_Vidas = consulta(QStringLiteral(
        "SELECT VIDA_TPMOV, VIDA_TIPO, VIDA_CERTIFIC, VIDA_TP_MOV_MULT, VIDA_NOME, VIDA_DTNASC, "
        "VIDA_MATRICULA, VIDA_DTINICVIG, VIDA_PLANO, VIDA_QM, VIDA_COD_SERV1, VIDA_VAL_ASSIST1, "
        "VIDA_COD_SERV2, VIDA_VAL_ASSIST2, VIDA_PREMIO_VG, VIDA_SINAL_VG, VIDA_PREMIO_AP, "
        "VIDA_SINAL_AP, VIDA_PREMIO_TOTAL, VIDA_SINAL_TOT FROM VIDAS WHERE VIDA_CODSBG = ? AND "
        "VIDA_FATURA = ? AND VIDA_REFAT = ? ORDER BY VIDA_TPMOV, VIDA_NOME COLLATE NOCASE"));
    // The capitals of all lives at once: a lookup per life and column costs
    // more than the whole page it prints on. Of several rows of one
    // certificate and coverage (a life moved twice), the first movement's.
    capitaisVidas_.clear();
    platform::db::Recordset capitais = consulta(QStringLiteral(
        "SELECT VIDA_COB_CERTIFIC, VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT, "
        "VIDA_COB_SINAL_CAP FROM VIDAS_COB WHERE VIDA_COB_CODSBG = ? AND VIDA_COB_FATURA = ? "
        "AND VIDA_COB_REFAT = ? ORDER BY VIDA_COB_TPMOV DESC, VIDA_COB_SEQ_MOV DESC"));
    for (; !capitais.atEnd(); capitais.moveNext()) {
        // Rows arrive newest movement first, and each one overwrites the entry for its
        // certificate, branch and coverage, so the entry left is the one with the lowest type and
        // sequence.
        capitaisVidas_[{qint64(numeroValor(capitais.value(0))),
                        qint32(numeroValor(capitais.value(1))),
                        qint32(numeroValor(capitais.value(2)))}] = {numeroValor(capitais.value(3)),
                                                                    textoValor(capitais.value(4))};
    }

    // 99 marks that no group has started. The first row prints its title without a SUB_TOTAL,
    // because IMPRIME_TITULO_MOVIM then sets Tpmovant to that row's type.
    Tpmovant = 99;
    const int total = Rs_Vidas.recordCount();
    for (int feitas = 0; !Rs_Vidas.atEnd(); Rs_Vidas.moveNext()) {
        if (Y() > 10350) {
            quebraPagina(true);
        }
        // The font is set again on each row because the totals and titles printed between rows
        // leave a bold or 6-point font.
        ctx_.Printer.setFontName(QStringLiteral("Arial"));
        fonte(5, false);
        if (Tpmovant == 99) {
            IMPRIME_TITULO_MOVIM();
        }
        const auto tipo = qint16(numeroValor(Rs_Vidas.value(0)));
        if (tipo != Tpmovant) {
            const int antes = Y();
            // SUB_TOTAL reads the current row as the next group's type, so it has to be called
            // before the title moves Tpmovant on.
            SUB_TOTAL();
            // A group the insurer sent no totals for: the next title would
            // print over its last row.
            if (Y() == antes && !run_->Relatorio_Totalizador) {
                Y() += 80;
            }
            IMPRIME_TITULO_MOVIM();
        }
        // Totals-only mode prints no life rows and the summarised mode drops type 0, yet those
        // rows still count towards progress and still get their group totals.
        if (!run_->Relatorio_Totalizador && !(run_->Relatorio_Resumido && tipo == 0)) {
            IMPR_DET_VIDAS();
        }
        if (run_->Progresso) {
            run_->Progresso(++feitas, total);
        }
    }
    if (Y() > 10350) {
        quebraPagina(true);
    }
    // With Rs_Vidas at its end, this closes the last group and adds the SUB-TOTAL and TOTAL. On an
    // empty list Tpmovant is still 99, so only TOTALIZAR(99) runs.
    SUB_TOTAL();
    Rs_Vidas = {};
    capitaisVidas_.clear();
}

void Imprime_Fatura::IMPRIME_TITULO_MOVIM() {
    // Tpmovant is set even when no title is printed, since SUB_TOTAL and the group-change test
    // depend on it.
    Tpmovant = qint16(numeroValor(Rs_Vidas.value(0)));
    if (run_->Relatorio_Totalizador) {
        return;
    }
    fonte(6, true);
    texto(Y(), 800, tituloMovimento(Tpmovant));
    Y() += 150;
    negrito(false);
}

void Imprime_Fatura::IMPR_DET_VIDAS() {
    // Value indices follow the column order of the IMPR_VIDAS query: 0 type, 2 certificate, 4
    // name, 9 QM, and so on.
    const platform::db::Recordset& v = Rs_Vidas;
    fonte(5, false);
    Y() += 50;
    texto(Y(), 200, textoValor(v.value(1)));
    // The certificate has up to nine digits: with the letter of a life of
    // several movements between it and the insured type, it ends at 880 and
    // the name starts at 920, so that none of them runs into another.
    direita(Y(), 880, formataValor(v.value(2), QStringLiteral("########0")));
    // Only rows of type 7 carry a letter, taken from the kind of movement in column 3.
    if (numeroValor(v.value(0)) == 7) {
        // Just clear of the type: at 270 it reads as one word with it.
        texto(Y(), 278, letraMovimentoMultiplo(int(numeroValor(v.value(3)))));
    }
    texto(Y(), 920, textoValor(v.value(4)));
    texto(Y(), 3500, dataValor(v.value(5)));
    const QString matricula = textoValor(v.value(6));
    if (!matricula.trimmed().isEmpty()) {
        texto(Y(), 4100, matriculaImpressa(matricula));
    }
    texto(Y(), 4800, dataValor(v.value(7)));
    direita(Y(), 5680, formataValor(v.value(8), QStringLiteral("###0")));
    texto(Y(), 12800, textoValor(v.value(9)));
    // An assistance value prints only under the column whose invoice service matches the life's
    // own service code.
    if (Servico_1 != 0 && qint16(numeroValor(v.value(10))) == Servico_1) {
        direita(Y(), 13350, formataValor(v.value(11), QStringLiteral("0.00")));
    }
    if (Servico_2 != 0 && qint16(numeroValor(v.value(12))) == Servico_2) {
        direita(Y(), 13900, formataValor(v.value(13), QStringLiteral("0.00")));
    }
    IMPRIME_VALOR_VIDAS();
    if (!prestamista()) {
        if (Tem_VG) {
            direita(Y(), 14580, formataValor(v.value(14), QStringLiteral("0.00")));
            texto(Y(), 14600, textoValor(v.value(15)));
        }
        if (Tem_AP) {
            direita(Y(), 15260, formataValor(v.value(16), QStringLiteral("0.00")));
            texto(Y(), 15280, textoValor(v.value(17)));
        }
    }
    direita(Y(), 16000, formataValor(v.value(18), QStringLiteral("0.00")));
    texto(Y(), 16020, textoValor(v.value(19)));
    // Each row takes 120 twips: 50 before it and 70 after it.
    Y() += 70;
}

// Prints a life's capitals in the same 6300 + 800 columns as the heads, looked up in
// capitaisVidas_, which IMPR_VIDAS filled. A coverage the life lacks leaves its cell empty, and
// the capital's sign text follows 20 to the right.
void Imprime_Fatura::IMPRIME_VALOR_VIDAS() {
    const auto certificado = qint64(numeroValor(Rs_Vidas.value(2)));
    Coluna_X = 6300;
    for (size_t i = 0; i < Ramo_Capital.size(); ++i) {
        const auto achado =
            capitaisVidas_.find({certificado, Ramo_Capital[i], Cobertura_Capital[i]});
        if (achado != capitaisVidas_.end()) {
            direita(Y(), Coluna_X, Format(achado->second.first, QStringLiteral("#,###")));
            texto(Y(), Coluna_X + 20, achado->second.second);
        }
        Coluna_X += 800;
    }
}

}  // namespace kormov
