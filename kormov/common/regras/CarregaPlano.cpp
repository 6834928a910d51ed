/*
 * Loads the current plan's conditions and coverage list into the context and looks coverages up in
 * that list. Carrega_Dados_Plano fills Dados_Plano and Subgrupo_Atual.Ramo_AP from PLANO and
 * PLANO_COBERTURA. Carrega_Coberturas_Plano fills Coberturas_Plano.Itens, which Indice_Cobertura
 * and Indice_Cobertura_Principal search by 1-based position, so the index calls read whichever
 * list was loaded last.
 */
#include "kormov/common/regras/CarregaPlano.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "platform/ui/MessageBox.h"

namespace kormov {
namespace {

QString nomeAssistencia(qint16 codigo) {
    // Service codes 31 to 34 have names; any other code gives an empty name.
    switch (codigo) {
        case 31:
            return QStringLiteral("Assist.24 hs");
        case 32:
            return QStringLiteral("Assist.Funeral");
        case 33:
            return QStringLiteral("Assist.Viagem");
        case 34:
            return QStringLiteral("Assist.Residencial");
        default:
            return QString();
    }
}

Assistencia assistencia(const platform::db::Recordset& rs, const QString& codigo,
                        const QString& valor) {
    Assistencia a;
    const qint16 servico = inteiroCampo(rs, codigo);
    // A service code of 0 leaves the default Assistencia; a non-zero code without a name still has
    // its value read.
    if (servico != 0) {
        a.Nome = nomeAssistencia(servico);
        a.Valor = numeroCampo(rs, valor);
    }
    return a;
}

}  // namespace

bool Carrega_Dados_Plano(Contexto& ctx, const QString& codsbg, qint16 plano) {
    auto& banco = ctx.Conexao_Banco;
    const auto rs = banco.query(
        QStringLiteral("SELECT PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, PLA_IDADE_IMPL, "
                       "PLA_TPCONJ, PLA_IDC_COB_FILHO, PLA_VAL_ASSIST1, PLA_COD_SERV1, "
                       "PLA_COD_SERV2, PLA_TIPO_ESCALA, PLA_TIPO_COBERT, PLA_VAL_ASSIST2 "
                       "FROM PLANO WHERE PLA_CODSBG = ? AND PLA_PLANO = ?"),
        {codsbg, plano});
    // An unknown plan shows the message and returns false, leaving Dados_Plano and Ramo_AP
    // untouched.
    if (rs.empty()) {
        platform::ui::msgBox(QStringLiteral("Plano Inválido!\r\n") + kAjudaPlanoInvalido,
                             platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                             kTituloPrograma);
        return false;
    }

    // Built aside and kept only once every value was read, so a failure
    // leaves the previous plan's conditions whole.
    DadosPlano dados;
    dados.PLA_TIPO_ESCALA = textoCampo(rs, QStringLiteral("PLA_TIPO_ESCALA")).trimmed();
    dados.PLA_TIPO_COBERT = textoCampo(rs, QStringLiteral("PLA_TIPO_COBERT")).trimmed();
    dados.PLA_TPCONJ = inteiroCampo(rs, QStringLiteral("PLA_TPCONJ"));
    dados.PLA_TPDEPEND = inteiroCampo(rs, QStringLiteral("PLA_TPDEPEND"));
    dados.PLA_IDC_COB_FILHO = textoCampo(rs, QStringLiteral("PLA_IDC_COB_FILHO"));
    // A blank indicator defaults to "I".
    if (dados.PLA_IDC_COB_FILHO.trimmed().isEmpty()) {
        dados.PLA_IDC_COB_FILHO = QStringLiteral("I");
    }
    dados.Idade_Minima = inteiroCampo(rs, QStringLiteral("PLA_IDADE_MIN"));
    const qint16 idadeMaxima = inteiroCampo(rs, QStringLiteral("PLA_IDADE_MAX"));
    const qint16 idadeImplantacao = inteiroCampo(rs, QStringLiteral("PLA_IDADE_IMPL"));
    // A new sub-group may have its own, usually lower, entry age.
    dados.Idade_Maxima =
        (ctx.Subgrupo_Atual.SBG_NOVO != QLatin1String("N") && idadeImplantacao != 0)
            ? idadeImplantacao
            : idadeMaxima;
    // Idade_Limite is the implantation age when one is set, and never below Idade_Maxima. With a
    // maximum of 65 and an implantation age of 60, a new sub-group gets 60 for both, while a
    // sub-group marked "N" gets 65 as its maximum and has its limit of 60 raised to 65.
    dados.Idade_Limite = idadeImplantacao != 0 ? idadeImplantacao : idadeMaxima;
    if (dados.Idade_Limite < dados.Idade_Maxima) {
        dados.Idade_Limite = dados.Idade_Maxima;
    }
    dados.Assistencias[0] =
        assistencia(rs, QStringLiteral("PLA_COD_SERV1"), QStringLiteral("PLA_VAL_ASSIST1"));
    dados.Assistencias[1] =
        assistencia(rs, QStringLiteral("PLA_COD_SERV2"), QStringLiteral("PLA_VAL_ASSIST2"));

    // The main coverage's code may survive only in rows of past invoices; its
    // branch then is the sub-group's own.
    const auto principal =
        banco.query(QStringLiteral("SELECT DISTINCT SBG_RAMO, COB_COD_COB FROM PLANO_COBERTURA "
                                   "INNER JOIN PARAMETRO ON COB_CODSBG = SBG_CODSBG "
                                   "WHERE COB_CODSBG = ? AND COB_PLANO = ? AND COB_TIPO = 1 "
                                   "AND COB_FLG_PRINC = 'S'"),
                    {codsbg, plano});
    // When nothing is found, the plan's main branch and coverage keep DadosPlano's defaults.
    if (!principal.empty()) {
        dados.Ramo_Principal = inteiroCampo(principal, QStringLiteral("SBG_RAMO"));
        dados.Cobertura_Principal = inteiroCampo(principal, QStringLiteral("COB_COD_COB"));
    }
    const auto ramoAtual =
        banco.query(QStringLiteral("SELECT DISTINCT COB_COD_RAMO FROM PLANO_COBERTURA "
                                   "WHERE COB_CODSBG = ? AND COB_PLANO = ? AND COB_FATURA = 0 "
                                   "AND COB_REFATURA = 0 AND COB_TIPO = 1 AND COB_FLG_PRINC = 'S'"),
                    {codsbg, plano});
    // A main row of the current invoice, when present, overrides the branch taken from PARAMETRO,
    // while the coverage code stays as the query above left it.
    if (!ramoAtual.empty()) {
        dados.Ramo_Principal = inteiroCampo(ramoAtual, QStringLiteral("COB_COD_RAMO"));
    }
    // Looked up with whatever branch and coverage the two queries left; without a match the
    // description keeps its default.
    const auto descricao = banco.query(QStringLiteral("SELECT RC_DESCR FROM RAMO_COBERTURA "
                                                      "WHERE RC_COD_RAMO = ? AND RC_COD_COB = ?"),
                                       {dados.Ramo_Principal, dados.Cobertura_Principal});
    if (!descricao.empty()) {
        dados.Descricao_Principal = textoCampo(descricao, QStringLiteral("RC_DESCR"));
    }

    qint16 ramoAP = 0;
    // Only branches 825 and 817 count for Ramo_AP; a plan with neither leaves 0.
    const auto ap =
        banco.query(QStringLiteral("SELECT DISTINCT COB_COD_RAMO FROM PLANO_COBERTURA "
                                   "WHERE COB_CODSBG = ? AND COB_PLANO = ? AND COB_TIPO = 1 "
                                   "AND COB_COD_RAMO IN (825, 817)"),
                    {codsbg, plano});
    if (!ap.empty()) {
        ramoAP = inteiroCampo(ap, QStringLiteral("COB_COD_RAMO"));
    }

    ctx.Dados_Plano = std::move(dados);
    // Ramo_AP goes to the sub-group, not to Dados_Plano, and is written only on success.
    ctx.Subgrupo_Atual.Ramo_AP = ramoAP;
    return true;
}

namespace {

void carregaCoberturas(Contexto& ctx, const QString& codsbg, const QString& plano) {
    // Never left describing the previous plan, whatever follows.
    ctx.Coberturas_Plano.Itens.clear();
    // Rows of PLANO_COBERTURA joined to their plan, and to RAMO_COBERTURA for the description.
    QString sql = QStringLiteral(
        "SELECT RC_COD_RAMO, RC_COD_COB, RC_DESCR, COB_FLG_PRINC, COB_FLG_OBRIG "
        "FROM PLANO, PLANO_COBERTURA, RAMO_COBERTURA "
        "WHERE RC_COD_RAMO = COB_COD_RAMO AND RC_COD_COB = COB_COD_COB "
        "AND PLA_CODSBG = COB_CODSBG AND PLA_PLANO = COB_PLANO AND PLA_CODSBG = ? ");
    QVariantList parametros{codsbg};
    // An empty plan lists the coverages of every plan of the sub-group; GROUP BY then folds a
    // coverage shared by several plans into one row when its flags agree.
    if (!plano.isEmpty()) {
        sql += QStringLiteral("AND PLA_PLANO = ? ");
        parametros << Formata_Campo_SQL(plano, QStringLiteral("N"));
    }
    // Keeps current-invoice rows of type 1 that are main or not mandatory, so a mandatory coverage
    // that is not main is left out. Main rows come first, then mandatory ones, with branches
    // descending and coverages ascending within a branch.
    sql += QStringLiteral(
        "AND COB_FATURA = 0 AND COB_REFATURA = 0 AND COB_TIPO = 1 "
        "AND (COB_FLG_PRINC = 'S' OR COB_FLG_OBRIG = 'N') "
        "GROUP BY RC_COD_RAMO, RC_COD_COB, RC_DESCR, COB_FLG_PRINC, COB_FLG_OBRIG "
        "ORDER BY COB_FLG_PRINC DESC, COB_FLG_OBRIG DESC, RC_COD_RAMO DESC, RC_COD_COB");
    auto rs = ctx.Conexao_Banco.query(sql, parametros);

    auto& itens = ctx.Coberturas_Plano.Itens;
    // recordCount only sizes the reservation; the loop walks the recordset to its end.
    itens.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.atEnd(); rs.moveNext()) {
        CoberturaPlano c;
        c.Ramo = inteiroCampo(rs, QStringLiteral("RC_COD_RAMO"));
        c.Cobertura = inteiroCampo(rs, QStringLiteral("RC_COD_COB"));
        c.Flag_Principal = textoCampo(rs, QStringLiteral("COB_FLG_PRINC"));
        c.Flag_Obrigatoria = textoCampo(rs, QStringLiteral("COB_FLG_OBRIG"));
        c.Descricao = textoCampo(rs, QStringLiteral("RC_DESCR")).trimmed();
        itens.push_back(std::move(c));
    }
}

}  // namespace

void Carrega_Coberturas_Plano(Contexto& ctx, const QString& plano) {
    // The text overload uses the current sub-group's code.
    carregaCoberturas(ctx, ctx.Subgrupo_Atual.Codigo, plano);
}

void Carrega_Coberturas_Plano(Contexto& ctx, const QString& codsbg, qint16 plano) {
    // The numeric overloads pass the plan as its decimal text, so plan 7 filters on "7".
    carregaCoberturas(ctx, codsbg, QString::number(plano));
}

void Carrega_Coberturas_Plano(Contexto& ctx, qint16 plano) {
    Carrega_Coberturas_Plano(ctx, QString::number(plano));
}

qint16 Indice_Cobertura(const Contexto& ctx, qint16 ramo, qint16 cobertura) {
    const auto& lista = ctx.Coberturas_Plano;
    // Positions are 1-based; 0 means the branch and coverage pair is not in the list.
    for (int i = 1; i <= lista.count(); ++i) {
        if (lista.item(i).Ramo == ramo && lista.item(i).Cobertura == cobertura) {
            return static_cast<qint16>(i);
        }
    }
    return 0;
}

qint16 Indice_Cobertura_Principal(const Contexto& ctx) {
    const auto& lista = ctx.Coberturas_Plano;
    // Returns 0 when the loaded list has no main coverage.
    for (int i = 1; i <= lista.count(); ++i) {
        if (lista.item(i).Flag_Principal == QLatin1String("S")) {
            return static_cast<qint16>(i);
        }
    }
    return 0;
}

void Limpa_Coberturas_Movimento(Contexto& ctx) {
    // Every movement coverage slot goes back to a default CoberturaMovimento.
    ctx.Coberturas_Movimento.fill(CoberturaMovimento{});
}

}  // namespace kormov
