/*
 * Builds the on-screen view of one invoice: its header fields, a grid of its lives, a totals
 * summary by movement type and a billing summary by branch. Every query is keyed by the current
 * subgroup, invoice and re-invoice numbers, which chave takes from the Contexto. A loan-type
 * subgroup (SBG_TIPO_GRUPO_FAT "P") changes the column sets. The tables come back as TabelaFatura
 * values holding header texts, alignments and rows of ready-made strings. Amounts use the comma as
 * decimal mark, either through Format patterns or through Numero_Simples.
 */
#include "kormov/invoices/VisualizaFatura.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/invoices/TextosFatura.h"

#include <QLocale>

#include <map>
#include <tuple>

namespace kormov {
namespace {

// The order matches the first three placeholders of every query in this file.
QVariantList chave(const Contexto& ctx) {
    return {ctx.Subgrupo_Atual.Codigo, ctx.Fatura_Atual.Numero_Fatura,
            ctx.Fatura_Atual.Numero_Refatura};
}

bool prestamista(const Contexto& ctx) {
    return ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT == QLatin1String("P");
}

// A missing or unreadable date gives an empty cell.
QString data(const QVariant& v) {
    const QDate d = dataGravada(v);
    return d.isValid() ? Formata_Data_DMA(d) : QString();
}

// The birth date day first, as every other date on screen; a stored value
// that is no date is shown as it is, so that nothing of it is hidden.
QString nascimento(const QVariant& v) {
    const QDate d = dataGravada(v);
    return d.isValid() ? Formata_Data_DMA(d) : v.toString();
}

// "##,###,##0.00" and "###,###,###" as the viewer's grid writes amounts and
// capitals (a capital of 0 shows as an empty cell).
QString valor(double v) {
    return Format(v, QStringLiteral("##,###,##0.00"));
}
QString capital(double v) {
    return Format(v, QStringLiteral("###,###,###"));
}

}  // namespace

QString Numero_Simples(double v) {
    QString texto = QString::number(v, 'g', 15);
    if (texto.contains(QLatin1Char('e'))) {
        texto = QString::number(v, 'f', 2);
        while (texto.contains(QLatin1Char('.')) && texto.endsWith(QLatin1Char('0'))) {
            texto.chop(1);
        }
        if (texto.endsWith(QLatin1Char('.'))) {
            texto.chop(1);
        }
    }
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Zero or less means no movement; 5 and 6 share one label, and every type above 7, such as 11, is
// shown as an exclusion.
QString Rotulo_Movimento(int tipo) {
    if (tipo < 1) {
        return QStringLiteral("Sem Movimento");
    }
    switch (tipo) {
        case 1:
            return QStringLiteral("Incluido");
        case 2:
            return QStringLiteral("Reabilitado");
        case 3:
            return QStringLiteral("Alterado");
        case 4:
            return QStringLiteral("Alt.c/Retroat.");
        case 5:
        case 6:
            return QStringLiteral("Excl.c/Retroat.");
        case 7:
            return QStringLiteral("Mov.Diversas");
        default:
            return QStringLiteral("Excluído");
    }
}

// The statement's letters; any other kind the viewer shows as an exclusion.
QString Letra_Movimento(int tipo) {
    // A life with no kind of several movements shows a blank.
    if (tipo < 1) {
        return QStringLiteral(" ");
    }
    const QString letra = letraMovimentoMultiplo(tipo);
    return letra.isEmpty() ? QStringLiteral("E") : letra;
}

// The invoice number "n/r" is always filled. When no FATURA row exists, only it and the PARAMETRO
// names, if found, come back.
CabecalhoFatura Cabecalho_Fatura(Contexto& ctx) {
    CabecalhoFatura c;
    const auto parametro = ctx.Conexao_Banco.query(
        QStringLiteral("select SBG_NOME, SBG_ESTIPULANTE from PARAMETRO where SBG_CODSBG = ?"),
        {ctx.Subgrupo_Atual.Codigo});
    if (!parametro.empty()) {
        c.Nome = parametro.text(QStringLiteral("SBG_NOME"));
        c.Estipulante = parametro.text(QStringLiteral("SBG_ESTIPULANTE"));
    }
    c.Fatura = QStringLiteral("%1/%2")
                   .arg(ctx.Fatura_Atual.Numero_Fatura)
                   .arg(ctx.Fatura_Atual.Numero_Refatura);
    const auto fatura = ctx.Conexao_Banco.query(
        QStringLiteral("select FAT_CODSBG, FAT_DTEMISS, FAT_DTVENCTO, FAT_DTINICVIG, "
                       "FAT_DTTERMVIG, FAT_TOTAL_PAGAR from FATURA where FAT_CODSBG = ? and "
                       "FAT_FATURA = ? and FAT_REFATURA = ?"),
        chave(ctx));
    if (fatura.empty()) {
        return c;
    }
    const QString codigo = fatura.text(QStringLiteral("FAT_CODSBG"));
    // The first nine characters, read as a number, lose their leading zeros, and the next four
    // follow a dot: "0001234560001" gives "123456.0001".
    c.Codigo = QString::number(codigo.left(9).toLongLong()) + QLatin1Char('.') + codigo.mid(9, 4);
    c.Inicio = data(fatura.value(QStringLiteral("FAT_DTINICVIG")));
    c.Termino = data(fatura.value(QStringLiteral("FAT_DTTERMVIG")));
    c.Vencimento = data(fatura.value(QStringLiteral("FAT_DTVENCTO")));
    c.Emissao = data(fatura.value(QStringLiteral("FAT_DTEMISS")));
    c.Valor = Format(fatura.number(QStringLiteral("FAT_TOTAL_PAGAR")), QStringLiteral("0.00"));
    return c;
}

// Grid of the invoice's lives, optionally limited to one movement type, keeping only names that
// start with prefixo. The columns are eight fixed ones, then one per plan coverage, then QM, two
// assistance values and the premiums.
TabelaFatura Grade_Vidas(Contexto& ctx, int tipoMovimento, const QString& prefixo) {
    TabelaFatura t;
    const bool p = prestamista(ctx);
    Carrega_Coberturas_Plano(ctx, QString());
    // There are 8 fixed columns before the coverages and 3 after them, plus 2 premium columns for
    // a loan-type subgroup (Prêmio, Pr.Total) or 3 otherwise. Coverages are capped so the total
    // stays within kMaximoColunas.
    const int fixas = p ? 13 : 14;
    const int coberturas = std::min(ctx.Coberturas_Plano.count(), kMaximoColunas - fixas);

    auto coluna = [&t](const QString& titulo, Alinhamento a) {
        t.Cabecalhos << titulo;
        t.Alinhamentos.push_back(a);
    };
    coluna(QStringLiteral("Tp Movto"), Alinhamento::Esquerda);
    coluna(QStringLiteral("Item"), Alinhamento::Direita);
    coluna(QStringLiteral("Tp"), Alinhamento::Direita);
    coluna(QStringLiteral("Segurado"), Alinhamento::Esquerda);
    coluna(QStringLiteral("Nascimento"), Alinhamento::Centro);
    coluna(QStringLiteral("Matrícula"), Alinhamento::Direita);
    coluna(QStringLiteral("Plano"), Alinhamento::Direita);
    coluna(QStringLiteral("Inic Vigência"), Alinhamento::Centro);
    // Coverages are numbered from 1. Each row uses the same bound, so every row has as many cells
    // as there are heads.
    for (int i = 1; i <= coberturas; ++i) {
        coluna(ctx.Coberturas_Plano.item(i).Descricao, Alinhamento::Direita);
    }
    coluna(QStringLiteral("QM"), Alinhamento::Direita);
    coluna(QStringLiteral("Ass.24 hs"), Alinhamento::Direita);
    coluna(QStringLiteral("Ass.Funeral"), Alinhamento::Direita);
    if (p) {
        coluna(QStringLiteral("Prêmio"), Alinhamento::Direita);
    } else {
        coluna(QStringLiteral("Prêmio VG"), Alinhamento::Direita);
        coluna(QStringLiteral("Prêmio AP"), Alinhamento::Direita);
    }
    coluna(QStringLiteral("Pr.Total"), Alinhamento::Direita);

    // The capitals of the invoice's lives: the first row in movement order
    // where one certificate has several.
    std::map<std::tuple<qint64, int, int>, double> capitais;
    const auto cob = ctx.Conexao_Banco.query(
        QStringLiteral("select VIDA_COB_CERTIFIC, VIDA_COB_RAMO, VIDA_COB_COD, "
                       "VIDA_COB_CAP_COBERT from VIDAS_COB where VIDA_COB_CODSBG = ? and "
                       "VIDA_COB_FATURA = ? and VIDA_COB_REFAT = ? order by VIDA_COB_TPMOV, "
                       "VIDA_COB_SEQ_MOV"),
        chave(ctx));
    for (int i = 0; i < cob.recordCount(); ++i) {
        // Rows come in ascending movement order and emplace never replaces an existing entry, so
        // the first row of a certificate and coverage is the one kept.
        capitais.emplace(
            std::tuple{qint64(cob.at(i, 0).toDouble()), cob.at(i, 1).toInt(), cob.at(i, 2).toInt()},
            cob.at(i, 3).toDouble());
    }

    QString sql = QStringLiteral(
        "select VIDA_TPMOV, VIDA_CERTIFIC, VIDA_TP_MOV_MULT, VIDA_NOME, VIDA_DTNASC, "
        "VIDA_MATRICULA, VIDA_PLANO, VIDA_DTINICVIG, VIDA_QM, VIDA_VAL_ASSIST1, "
        "VIDA_VAL_ASSIST2, VIDA_PREMIO_VG, VIDA_PREMIO_AP, VIDA_PREMIO_TOTAL from VIDAS where "
        "VIDA_CODSBG = ? and VIDA_FATURA = ? and VIDA_REFAT = ?");
    QVariantList parametros = chave(ctx);
    // kTodosMovimentos drops the type filter.
    if (tipoMovimento != kTodosMovimentos) {
        sql += QStringLiteral(" and VIDA_TPMOV = ?");
        parametros << tipoMovimento;
    }
    // VIDA_SEQ_MOV orders rows that share a type and a name.
    sql += QStringLiteral(" order by VIDA_TPMOV, VIDA_NOME, VIDA_SEQ_MOV");
    const auto vidas = ctx.Conexao_Banco.query(sql, parametros);
    for (int i = 0; i < vidas.recordCount(); ++i) {
        const QString nome = vidas.at(i, 3).toString();
        // The prefix is plain text: no character of it is a pattern.
        if (!nome.startsWith(prefixo, Qt::CaseInsensitive)) {
            continue;
        }
        const qint64 certificado = qint64(vidas.at(i, 1).toDouble());
        QStringList linha;
        // Cell order matches the heads: the certificate fills the Item cell and the
        // several-movements letter fills the Tp cell.
        linha << Rotulo_Movimento(vidas.at(i, 0).toInt()) << vidas.at(i, 1).toString()
              << Letra_Movimento(vidas.at(i, 2).toInt()) << nome << nascimento(vidas.at(i, 4))
              << vidas.at(i, 5).toString() << vidas.at(i, 6).toString() << data(vidas.at(i, 7));
        for (int k = 1; k <= coberturas; ++k) {
            const CoberturaPlano& c = ctx.Coberturas_Plano.item(k);
            const auto achado = capitais.find({certificado, c.Ramo, c.Cobertura});
            // A coverage the life lacks shows "0,00", while a found capital goes through the
            // capital pattern.
            linha << (achado == capitais.end() ? QStringLiteral("0,00") : capital(achado->second));
        }
        linha << vidas.at(i, 8).toString() << valor(vidas.at(i, 9).toDouble())
              << valor(vidas.at(i, 10).toDouble());
        const double vg = vidas.at(i, 11).toDouble();
        const double ap = vidas.at(i, 12).toDouble();
        // A loan-type grid has a single premium column, the sum of VG and AP.
        if (p) {
            linha << valor(vg + ap);
        } else {
            linha << valor(vg) << valor(ap);
        }
        linha << valor(vidas.at(i, 13).toDouble());
        t.Linhas.push_back(linha);
    }
    return t;
}

// One row per movement type, in the fixed order below, including the SUB-TOTAL (5) and TOTAL (10)
// lines. A type without a TOTALIZADOR row is left out. Numbers are unformatted Numero_Simples
// texts.
TabelaFatura Resumo_Totalizador(Contexto& ctx) {
    TabelaFatura t;
    const bool p = prestamista(ctx);
    t.Cabecalhos = p ? QStringList{QStringLiteral("   "), QStringLiteral("Quantidade"),
                                   QStringLiteral("Prêmio Prest"), QStringLiteral("Assistência"),
                                   QStringLiteral("Prêmio Total")}
                     : QStringList{QStringLiteral("   "),       QStringLiteral("Qtde VG"),
                                   QStringLiteral("Qtde AP"),   QStringLiteral("Prêmio VG"),
                                   QStringLiteral("Prêmio AP"), QStringLiteral("Assist."),
                                   QStringLiteral("Pr.Total")};
    const std::pair<int, const char*> tipos[] = {
        {0, "Sem Movim."},  {1, "Incluídos"},  {2, "Reabilit."},   {3, "Alterados"},
        {4, "Alt.c/Retr."}, {5, "Sub-total "}, {6, "Exc.c/Retr."}, {7, "Mov.Diversas"},
        {10, "Total"},      {11, "Excluídos"},
    };
    for (const auto& [tipo, rotulo] : tipos) {
        QVariantList parametros = chave(ctx);
        parametros << tipo;
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("select TOT_QTDE_VG, TOT_QTDE_AP, TOT_PR_VG, TOT_PR_AP, TOT_PR_A24HS, "
                           "TOT_PR_AFUN, TOT_PR_TOTAL from TOTALIZADOR where TOT_CODSBG = ? and "
                           "TOT_FATURA = ? and TOT_REFAT = ? and TOT_TPMOV = ?"),
            parametros);
        if (rs.empty()) {
            continue;
        }
        auto n = [&rs](const char* campo) { return rs.number(QString::fromLatin1(campo)); };
        QStringList linha{QString::fromUtf8(rotulo)};
        if (p) {
            // A loan-type row counts VG lives only and merges the VG and AP premiums; both layouts
            // merge the 24-hour and funeral assistance.
            linha << Numero_Simples(n("TOT_QTDE_VG"))
                  << Numero_Simples(n("TOT_PR_VG") + n("TOT_PR_AP"))
                  << Numero_Simples(n("TOT_PR_A24HS") + n("TOT_PR_AFUN"))
                  << Numero_Simples(n("TOT_PR_TOTAL"));
        } else {
            linha << Numero_Simples(n("TOT_QTDE_VG")) << Numero_Simples(n("TOT_QTDE_AP"))
                  << Numero_Simples(n("TOT_PR_VG")) << Numero_Simples(n("TOT_PR_AP"))
                  << Numero_Simples(n("TOT_PR_A24HS") + n("TOT_PR_AFUN"))
                  << Numero_Simples(n("TOT_PR_TOTAL"));
        }
        t.Linhas.push_back(linha);
    }
    return t;
}

// Billing summary with one row per branch and a TOTAL row from FATURA, each with a services column
// placed between IOF and the gross premium.
TabelaFatura Resumo_Cobranca(Contexto& ctx) {
    TabelaFatura t;
    t.Cabecalhos = {QStringLiteral("   "),         QStringLiteral("Acerto Cob"),
                    QStringLiteral("Acerto Dev"),  QStringLiteral("Pr.Liquido"),
                    QStringLiteral("IOF"),         QStringLiteral("Serviços"),
                    QStringLiteral("Pr.Bruto"),    QStringLiteral("Pro-Labore"),
                    QStringLiteral("Ret.Imposto"), QStringLiteral("Total a Pagar")};
    const QString colunas = QStringLiteral(
        "RES_ACERTO_COBR, RES_ACERTO_DEVOL, RES_PREMIO_LIQ, RES_VALOR_IOF, RES_PREMIO_BRUTO, "
        "RES_PRO_LABORE, RES_RET_IMPOSTO, RES_TOTAL_PAGAR");

    // The services amount is the total to pay of the RESUMO row of type 3, or 0 when there is
    // none.
    double Valor_Servicos = 0;
    {
        QVariantList parametros = chave(ctx);
        parametros << 3;
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("select RES_TOTAL_PAGAR from RESUMO where RES_CODSBG = ? and "
                           "RES_FATURA = ? and RES_REFATURA = ? and RES_TIPO = ?"),
            parametros);
        if (!rs.empty()) {
            Valor_Servicos = rs.number(QStringLiteral("RES_TOTAL_PAGAR"));
        }
    }
    QString Servicos_Em_VG = QStringLiteral("S");

    // Sums the eight RESUMO columns of one branch; type 4 stands for branches 1 and 2 together.
    // Branch 1 has to run before branch 2, because the VG call decides through Servicos_Em_VG
    // which row shows the services.
    const auto Acessa_resumo = [&](int tipo, const QString& rotulo) {
        QVariantList parametros = chave(ctx);
        QString condicao = QStringLiteral("RES_TIPO = ?");
        if (tipo == 4) {
            condicao = QStringLiteral("RES_TIPO in (1, 2)");
        } else {
            parametros << tipo;
        }
        QStringList somas;
        for (const QString& c : colunas.split(QStringLiteral(", "))) {
            somas << QStringLiteral("sum(%1)").arg(c);
        }
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("select %1 from RESUMO where RES_CODSBG = ? and RES_FATURA = ? and "
                           "RES_REFATURA = ? and %2")
                .arg(somas.join(QStringLiteral(", ")), condicao),
            parametros);
        QStringList s;
        double liquido = 0;
        for (int i = 0; i < 8; ++i) {
            // A branch without rows shows empty sums, as no sum is formed.
            const QVariant v = rs.at(0, i);
            s << (v.isNull() ? QString() : Numero_Simples(v.toDouble()));
            // A NULL sum reads as 0 here, so a branch without rows has a net premium of 0.
            if (i == 2) {
                liquido = v.toDouble();
            }
        }
        QString servicos;
        // Services show on one branch only. With a VG net premium of 0, the VG row shows "0" and
        // the AP row shows the amount; with any other VG net premium, the VG row shows the amount
        // and the AP row shows "0". A loan-type row always shows the amount.
        if (tipo == 1 && liquido == 0) {
            servicos = QStringLiteral("0");
            Servicos_Em_VG = QStringLiteral("N");
        } else {
            servicos = Numero_Simples(Valor_Servicos);
        }
        if (tipo == 2 && Servicos_Em_VG == QLatin1String("S")) {
            servicos = QStringLiteral("0");
        }
        // Cells are the label, the first four sums, the services, then the last four sums.
        t.Linhas.push_back(QStringList{rotulo} << s.mid(0, 4) << servicos << s.mid(4, 4));
    };
    if (prestamista(ctx)) {
        Acessa_resumo(4, QStringLiteral("Prestamista"));
    } else {
        Acessa_resumo(1, QStringLiteral("Vida em Grupo"));
        Acessa_resumo(2, QStringLiteral("Acidentes Pessoais"));
    }

    const auto fatura = ctx.Conexao_Banco.query(
        QStringLiteral("select FAT_ACERTO_COBR, FAT_ACERTO_DEVOL, FAT_PREMIO_LIQ, FAT_VALOR_IOF, "
                       "FAT_PREMIO_BRUTO, FAT_PRO_LABORE, FAT_RET_IMPOSTO, FAT_TOTAL_PAGAR from "
                       "FATURA where FAT_CODSBG = ? and FAT_FATURA = ? and FAT_REFATURA = ?"),
        chave(ctx));
    if (!fatura.empty()) {
        QStringList linha{QStringLiteral("TOTAL")};
        for (int i = 0; i < 8; ++i) {
            // The services amount goes before the gross premium, as in the branch rows.
            if (i == 4) {
                linha << Numero_Simples(Valor_Servicos);
            }
            linha << Numero_Simples(fatura.at(0, i).toDouble());
        }
        t.Linhas.push_back(linha);
    } else {
        // With no FATURA row the table has no TOTAL line and Ajusta_Colunas is switched off.
        t.Ajusta_Colunas = false;
    }
    return t;
}

}  // namespace kormov
