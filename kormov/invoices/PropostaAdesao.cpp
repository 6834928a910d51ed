/*
 * Prints one portrait proposal form page for each movement row whose MOV_TPMOV is not 0. Each page
 * first gets the fixed mask: the insurer's name, the logo, the two grid images and the caption
 * list. Then it gets that row's own data: the sub-group header, the coverage capitals, the
 * holder's fields and the spouse found by a second query. Compoe_Pagina sets the order of these
 * steps and records the holder's CPF and type in impressos_. Marca_Propostas_Impressas takes a
 * list of such pairs and, inside one transaction, has Atualiza_Flag_Proposta update each listed
 * movement.
 */
#include "kormov/invoices/PropostaAdesao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/impressao/ImprimePosicao.h"
#include "kormov/common/regras/Proposta.h"
#include "kormov/invoices/ErroImpressao.h"
#include "kormov/invoices/FigurasFormulario.h"
#include "kormov/invoices/MascaraProposta.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace kormov {

namespace {

// The first coverage row sits 300 below the coverage captions at 3650. Each following row is 150
// lower.
constexpr int kPrimeiraLinhaCobertura = 3950;
// The left coverage column holds the first four printed coverages. Every later one goes to the
// right column, which has no limit of its own.
constexpr int kLinhasColunaEsquerda = 4;
constexpr int kTopoCabecalho = 120;
constexpr int kTopoCnpj = 330;
constexpr int kTopoLogo = 60;

QString data(const QVariant& valor) {
    return Format(dataGravada(valor), QStringLiteral("dd/mm/yyyy"));
}

// The capital as the form shows amounts ("150.000,00").
QString capital(double valor) {
    return Format(valor, QStringLiteral("#,##0.00"));
}

}  // namespace

// For example, 150000 at 12.5 percent gives 150000 * 12.5 / 100 = 18750. The product then goes
// through arredonda with 4.
double CalculaPercentual(double valor, double percentual) {
    return arredonda(valor * percentual / 100.0, 4);
}

// The logo and both grid images are loaded once, here, and every page draws the same copies.
PropostaAdesao::PropostaAdesao(Contexto& ctx)
    : ctx_(ctx),
      logo_(logoSeguradora()),
      gradeSuperior_(gradePropostaSuperior()),
      gradeInferior_(gradePropostaInferior()) {}

void PropostaAdesao::imprime(int y, int x, const QString& texto) {
    Imprime_Posicao(ctx_, y, x, texto);
}

void PropostaAdesao::imprimeDireita(int y, int borda, const QString& texto) {
    // The left edge is the border minus the rounded text width. With a border of 10150 and a width
    // of 600, the text starts at 9550 and ends at the border.
    imprime(y, borda - static_cast<int>(std::lround(ctx_.Printer.textWidth(texto))), texto);
}

void PropostaAdesao::Imprime(platform::db::Recordset& Rs_Movimento) {
    ctx_.Printer.setOrientation(platform::printer::kRetrato);
    for (; !Rs_Movimento.atEnd(); Rs_Movimento.moveNext()) {
        // Rows with movement code 0 ("Sem Movimento") get no page. The cursor still advances past
        // them.
        if (Rs_Movimento.value(QStringLiteral("MOV_TPMOV")).toDouble() != 0) {
            Compoe_Pagina(Rs_Movimento);
        }
    }
}

void PropostaAdesao::Compoe_Pagina(const platform::db::Recordset& Rs_Movimento) {
    // The first page of the job is already open, so newPage runs only once a page has been
    // printed. impressos_ is not cleared here, so a second call to Imprime starts on a new page.
    if (!impressos_.empty()) {
        ctx_.Printer.newPage();
    }
    MASCARA_DSA();
    // literais_ must hold this row's texts before DADOS_DSA runs, because DADOS_DSA prints Lit_CPF
    // and Lit_Movimento from it.
    Executa_Parte_Impressao(ctx_, QStringLiteral("Máscara Proposta de Adesão"),
                            [&] { literais_ = TRATA_LIT(Rs_Movimento); });
    DADOS_DSA(Rs_Movimento);
    // The CPF and type are kept as the row's raw values. Marca_Propostas_Impressas converts such
    // values to integers when it builds its keys.
    impressos_.push_back({Rs_Movimento.value(QStringLiteral("MOV_CPF")),
                          Rs_Movimento.value(QStringLiteral("MOV_TIPO"))});
}

void PropostaAdesao::MASCARA_DSA() {
    Executa_Parte_Impressao(ctx_, QStringLiteral("Máscara DSA"), [this] {
        auto& impressora = ctx_.Printer;
        impressora.setFontName(QStringLiteral("Tahoma"));
        impressora.setFontSize(9);
        impressora.setFontBold(false);
        // The first lines keep clear of the sheet's top edge, which no
        // printer reaches; the grid below stays where it is.
        imprime(kTopoCabecalho, 350, kRazaoSocialSeguradora);
        imprime(kTopoCnpj, 350, kCnpjSeguradora);
        impressora.setFontBold(true);
        imprime(kTopoCabecalho, 4700, QStringLiteral("Proposta de Adesão"));

        // In its own size the logo would run over the grid's top and right
        // edges: it keeps to the corner above the grid, in its proportions.
        impressora.paintPicture(logo_, 9750, kTopoLogo, 1442, 500);
        impressora.paintPicture(gradeSuperior_, kGradeEsquerda, kGradeSuperiorTopo, kGradeLargura,
                                kGradeSuperiorAltura);
        impressora.paintPicture(gradeInferior_, kGradeEsquerda, kGradeInferiorTopo, kGradeLargura,
                                kGradeInferiorAltura);

        impressora.setFontSize(5.5);
        impressora.setFontBold(false);
        for (const TextoMascara& t : textosMascaraProposta()) {
            imprime(t.topo, t.esquerda, t.texto);
        }
    });
}

void PropostaAdesao::DADOS_DSA(const platform::db::Recordset& Rs_Movimento) {
    auto& impressora = ctx_.Printer;
    impressora.setFontName(QStringLiteral("tahoma"));
    impressora.setFontSize(5.5);
    impressora.setFontBold(true);

    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    platform::db::Recordset parametro = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_UOP, SBG_NOME FROM PARAMETRO WHERE SBG_CODSBG = ?"), {codigo});
    // With no PARAMETRO row for the sub-group, the UOP and the sub-group name print as empty text.
    // The rest of the page still prints.
    const bool temParametro = !parametro.atEnd();
    imprime(800, 350, temParametro ? parametro.text(QStringLiteral("SBG_UOP")) : QString());
    // For the code "0001234560007", left(9) is "000123456", which prints as 123456 with no leading
    // zeros, and right(4) prints "0007" as the group.
    imprime(800, 1700, Format(codigo.left(9).toDouble(), QStringLiteral("########0")));
    imprime(800, 3250, codigo.right(4));
    imprime(800, 4400, Rs_Movimento.text(QStringLiteral("MOV_PLANO")));
    imprime(800, 5800, temParametro ? parametro.text(QStringLiteral("SBG_NOME")) : QString());

    imprimeCoberturas(Rs_Movimento);

    imprime(1350, 350, Rs_Movimento.text(QStringLiteral("MOV_NOME")));
    imprime(1370, 5800, literais_.Lit_CPF);
    imprime(1350, 7780, data(Rs_Movimento.value(QStringLiteral("MOV_DTNASC"))));
    imprimeDireita(1370, 10150,
                   Format(Rs_Movimento.value(QStringLiteral("MOV_CERTIFIC")).toDouble(),
                          QStringLiteral("#,###")));
    imprime(1730, 350, literais_.Lit_Movimento);
    imprime(1730, 1700, Rs_Movimento.text(QStringLiteral("MOV_CARGO")));
    imprime(1730, 4400, data(Rs_Movimento.value(QStringLiteral("MOV_ADMISSAO"))));
    const double salario = Rs_Movimento.value(QStringLiteral("MOV_SALARIO")).toDouble();
    // A zero salary leaves the field blank instead of printing 0.00.
    imprime(1730, 5800, salario == 0 ? QString() : Format(salario, QStringLiteral("######0.00")));
    imprime(1730, 9890, data(Rs_Movimento.value(QStringLiteral("MOV_DTINICVIG"))));

    // The spouse is the sub-group's type-2 row whose MOV_IDTITCONJ equals the holder's CPF. Only
    // the first such row is printed.
    platform::db::Recordset conjuge = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_NOME, MOV_CPF, MOV_DTNASC, MOV_CERTIFIC, MOV_DTINICVIG "
                       "FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 2 "
                       "AND MOV_IDTITCONJ = ?"),
        {codigo, Rs_Movimento.value(QStringLiteral("MOV_CPF"))});
    if (!conjuge.atEnd()) {
        imprime(2310, 350, conjuge.text(QStringLiteral("MOV_NOME")));
        imprime(2310, 5800, cpfImpresso(conjuge.value(QStringLiteral("MOV_CPF")).toDouble()));
        imprime(2310, 7780, data(conjuge.value(QStringLiteral("MOV_DTNASC"))));
        imprimeDireita(2310, 10150,
                       Format(conjuge.value(QStringLiteral("MOV_CERTIFIC")).toDouble(),
                              QStringLiteral("#,###")));
        // The spouse's movement kind shows the holder's text, because literais_ was built from the
        // holder's row.
        imprime(2650, 350, literais_.Lit_Movimento);
        imprime(2650, 9890, data(conjuge.value(QStringLiteral("MOV_DTINICVIG"))));
    }
}

void PropostaAdesao::imprimeCoberturas(const platform::db::Recordset& titular) {
    // The query takes the holder's plan coverages of type 1 whose COB_FATURA is 0, ordered by
    // coverage code. The left joins supply a capital of 0 and limits of 0 when the holder has no
    // MOVIMENTO_COB row or the plan has no limit row.
    platform::db::Recordset cob = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT C.COB_PERCCOB, C.COB_FLG_PRINC, C.COB_FLG_OBRIG, "
                       "COALESCE(C.NUM_SUSEP, '') AS NUM_SUSEP, R.RC_DESCR, "
                       "COALESCE(MC.MOV_COB_VALOR, 0) AS MOV_COB_VALOR, "
                       "COALESCE(L.PLL_LIMITE_CAP_MIN, 0) AS PLL_LIMITE_CAP_MIN, "
                       "COALESCE(L.PLL_LIMITE_CAP_MAX, 0) AS PLL_LIMITE_CAP_MAX "
                       "FROM PLANO_COBERTURA C "
                       "INNER JOIN MOVIMENTO M ON M.MOV_CODSBG = C.COB_CODSBG "
                       "AND M.MOV_TIPO = C.COB_TIPO AND M.MOV_PLANO = C.COB_PLANO "
                       "INNER JOIN RAMO_COBERTURA R ON R.RC_COD_RAMO = C.COB_COD_RAMO "
                       "AND R.RC_COD_COB = C.COB_COD_COB "
                       "LEFT JOIN MOVIMENTO_COB MC ON MC.MOV_COB_CODSBG = C.COB_CODSBG "
                       "AND MC.MOV_COB_CPF = M.MOV_CPF AND MC.MOV_COB_TIPO = C.COB_TIPO "
                       "AND MC.MOV_COB_RAMO = C.COB_COD_RAMO AND MC.MOV_COB_COD = C.COB_COD_COB "
                       "LEFT JOIN PLANO_LIMITE_COB L ON L.PLL_CODSBG = C.COB_CODSBG "
                       "AND L.PLL_PLANO = C.COB_PLANO AND L.PLL_TIPO_DEP = C.COB_TIPO "
                       "AND L.PLL_COD_RAMO = C.COB_COD_RAMO AND L.PLL_COD_COB = C.COB_COD_COB "
                       "WHERE C.COB_CODSBG = ? AND C.COB_PLANO = ? AND C.COB_TIPO = 1 "
                       "AND C.COB_FATURA = 0 AND M.MOV_CPF = ? "
                       "ORDER BY C.COB_COD_COB"),
        {ctx_.Subgrupo_Atual.Codigo, titular.value(QStringLiteral("MOV_PLANO")),
         titular.value(QStringLiteral("MOV_CPF"))});

    // flags matches both the principal flag and the obligatory flag of the current row, for
    // example ("N", "S") for an obligatory coverage that is not the principal.
    const auto flags = [&cob](const char* principal, const char* obrigatoria) {
        return cob.text(QStringLiteral("COB_FLG_PRINC")) == QLatin1String(principal) &&
               cob.text(QStringLiteral("COB_FLG_OBRIG")) == QLatin1String(obrigatoria);
    };

    // The obligatory coverages are a share of the principal capital, whatever
    // the order of their codes: it is found first.
    double capitalPrincipal = 0;
    // Only the first row flagged principal and obligatory counts. If there is none,
    // capitalPrincipal stays 0 and every share of it is 0 before the limits apply.
    for (; !cob.atEnd(); cob.moveNext()) {
        if (flags("S", "S")) {
            capitalPrincipal = cob.number(QStringLiteral("MOV_COB_VALOR"));
            break;
        }
    }

    int linhasEsquerda = 0;
    // Both running tops start one step above the first row, so the first increment puts each
    // column's first coverage at 3950.
    int ultimaEsquerda = kPrimeiraLinhaCobertura - 150;
    int ultimaDireita = kPrimeiraLinhaCobertura - 150;
    // The cursor was left at the principal's row or at the end, so it is rewound before printing.
    for (cob.moveFirst(); !cob.atEnd(); cob.moveNext()) {
        const double valor = cob.number(QStringLiteral("MOV_COB_VALOR"));
        double capitalLinha = 0;
        if (flags("N", "S")) {
            capitalLinha =
                CalculaPercentual(capitalPrincipal, cob.number(QStringLiteral("COB_PERCCOB")));
            const double minimo = cob.number(QStringLiteral("PLL_LIMITE_CAP_MIN"));
            const double maximo = cob.number(QStringLiteral("PLL_LIMITE_CAP_MAX"));
            // The limits apply only when a maximum is set. For example, a principal of 100000 at
            // 50 percent gives 50000, which a maximum of 40000 cuts to 40000. A value under the
            // minimum is raised to the minimum instead.
            if (maximo != 0) {
                if (capitalLinha > maximo) {
                    capitalLinha = maximo;
                } else if (capitalLinha < minimo) {
                    capitalLinha = minimo;
                }
            }
        } else if (flags("N", "N")) {
            // An optional coverage the holder has no capital for is skipped and takes no row in
            // either column.
            if (valor <= 0) {
                continue;
            }
            capitalLinha = valor;
        } else {
            // The principal, or a coverage of any other flags: its own capital.
            capitalLinha = valor;
        }

        const QString susep = cob.text(QStringLiteral("NUM_SUSEP"));
        const QString descricao = cob.text(QStringLiteral("RC_DESCR"));
        // The rows go to the left column at tops 3950, 4100, 4250 and 4400. Any fifth and later
        // coverages start the right column back at 3950.
        if (linhasEsquerda < kLinhasColunaEsquerda) {
            ++linhasEsquerda;
            ultimaEsquerda += 150;
            imprime(ultimaEsquerda, 300, susep);
            imprime(ultimaEsquerda, 1845, descricao);
            imprime(ultimaEsquerda, 4545, capital(capitalLinha));
        } else {
            ultimaDireita += 150;
            imprime(ultimaDireita, 5770, susep);
            imprime(ultimaDireita, 7355, descricao);
            imprime(ultimaDireita, 10055, capital(capitalLinha));
        }
    }
}

void Marca_Propostas_Impressas(Contexto& ctx, const std::vector<TitularImpresso>& impressos) {
    // An empty list returns before any transaction is opened.
    if (impressos.empty()) {
        return;
    }
    platform::db::Transaction transacao(ctx.Conexao_Banco);
    // The flag value is set once on the shared record. Each key below then goes with it to
    // Atualiza_Flag_Proposta.
    ctx.Registro_Movimento.Flag_Proposta = QStringLiteral("S");
    for (const TitularImpresso& t : impressos) {
        // Each key is a one-row recordset holding the printed movement's CPF and type as integers.
        platform::db::Recordset chave({QStringLiteral("MOV_CPF"), QStringLiteral("MOV_TIPO")});
        chave.appendInteger(t.cpf.toLongLong());
        chave.appendInteger(t.tipo.toLongLong());
        Atualiza_Flag_Proposta(ctx, chave);
    }
    // The updates for all listed movements are committed together here, after the last one is
    // made.
    transacao.commit();
}

}  // namespace kormov
