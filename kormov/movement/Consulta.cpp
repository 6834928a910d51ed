/*
 * Builds the grid of the query window over the current sub-group's movements and counts those
 * movements by kind. Carrega_Linhas loads the sub-group's coverage list through the shared routine
 * and copies its entries. It then puts the saved shared list back, so the entry window keeps its
 * own list even when the load throws. Next it queries the movements with the filter's kind and
 * search bound as parameters. Every stored capital of the sub-group is read in one query into a
 * map keyed by person type, CPF, branch and coverage code. Each row then gets the fixed cells and
 * one capital cell per coverage, while the text helpers turn stored codes into the words shown.
 */
#include "kormov/movement/Consulta.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/formatacao/FormataMascara.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/CarregaPlano.h"

#include <map>
#include <tuple>

namespace kormov {
namespace {

constexpr Qt::Alignment kCentro = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// A stored date goes through dataGravada and is then shown as day/month/year.
QString data(const QVariant& valor) {
    return Format(dataGravada(valor), QStringLiteral("dd/mm/yyyy"));
}

// A null column shows an empty cell rather than "0".
QString inteiro(const QVariant& valor) {
    return valor.isNull() ? QString() : QString::number(valor.toLongLong());
}

// Leading and trailing blanks of the stored text are dropped before it is shown.
QString texto(const QVariant& valor) {
    return valor.toString().trimmed();
}

using ChaveCobertura = std::tuple<qint64, qint64, qint64, qint64>;  // type, CPF, branch, code

}  // namespace

// Built once on the first call and shared by every grid; Carrega_Linhas copies it before appending
// the coverage columns.
const std::vector<ColunaConsulta>& colunasFixas() {
    static const std::vector<ColunaConsulta> colunas{
        {QStringLiteral("CPF"), 12, kCentro},          {QStringLiteral("Tipo"), 7, kCentro},
        {QStringLiteral("Segurado"), 30, kEsquerda},   {QStringLiteral("Mov"), 8, kCentro},
        {QStringLiteral("Matrícula"), 10, kEsquerda},  {QStringLiteral("Item"), 9, kCentro},
        {QStringLiteral("Data Nasc"), 9, kCentro},     {QStringLiteral("RG"), 13, kEsquerda},
        {QStringLiteral("Dg"), 3, kEsquerda},          {QStringLiteral("Orgão Exp."), 9, kEsquerda},
        {QStringLiteral("Data Exp."), 9, kCentro},     {QStringLiteral("Cargo"), 20, kEsquerda},
        {QStringLiteral("Salário"), 10, kDireita},     {QStringLiteral("Admissão"), 9, kCentro},
        {QStringLiteral("Inic Vigência"), 9, kCentro}, {QStringLiteral("Plano"), 9, kCentro},
        {QStringLiteral("Benef"), 10, kCentro},        {QStringLiteral("CPF Titular"), 12, kCentro},
    };
    return colunas;
}

// Bands, not exact codes: below 2 is titular, from 2 to below 3 spouse, and 3 or any higher code
// dependant.
QString textoTipoPessoa(double tipo) {
    if (tipo < 2) {
        return QStringLiteral("Titular");
    }
    return tipo < 3 ? QStringLiteral("Cônjuge") : QStringLiteral("Dependente");
}

// Each code falls in a band: 0 or less "Sem Mov.", 1 "Incluido", 2 "Alterado", 3 and 4
// "Incl.Transf.", 5 "Excl.Transf", 6 and over "Excluído".
QString textoMovimento(double tpmov) {
    if (tpmov < 1) {
        return QStringLiteral("Sem Mov.");
    }
    if (tpmov < 2) {
        return QStringLiteral("Incluido");
    }
    if (tpmov < 3) {
        return QStringLiteral("Alterado");
    }
    if (tpmov < 5) {
        return QStringLiteral("Incl.Transf.");
    }
    if (tpmov < 6) {
        return QStringLiteral("Excl.Transf");
    }
    return QStringLiteral("Excluído");
}

// Below 2 shows the beneficiaries as by contract; 2 and over as informed.
QString textoBeneficiario(double benef) {
    return benef < 2 ? QStringLiteral("Conf.Contr.") : QStringLiteral("Informado");
}

// Drops the dots and the dash of the CPF mask: "123.456.789-01" gives "12345678901".
QString cpfDaGrade(const QString& celula) {
    QString t = celula;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    return t.trimmed();
}

// Backslash, percent and underscore each get a backslash in front so they match themselves: 10%_a
// becomes 10\%\_a.
QString escapaLike(const QString& texto) {
    QString t;
    t.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_') {
            t += u'\\';
        }
        t += c;
    }
    return t;
}

GradeConsulta Carrega_Linhas(Contexto& ctx, const FiltroConsulta& filtro) {
    GradeConsulta grade;
    grade.colunas = colunasFixas();

    // The sub-group's coverages, loaded as the shared routine loads them; the
    // entry window beside this list keeps its own plan's list.
    std::vector<CoberturaPlano> coberturas;
    {
        // The shared list is saved by value and put back both after the copy below and on any
        // exception, which is rethrown after the restore.
        const CoberturasPlano guardada = ctx.Coberturas_Plano;
        try {
            Carrega_Coberturas_Plano(ctx, QString());
        } catch (...) {
            ctx.Coberturas_Plano = guardada;
            throw;
        }
        // The first entry with branch 0 ends the used part of the list; entries after it get no
        // column.
        for (const auto& c : ctx.Coberturas_Plano.Itens) {
            if (c.Ramo == 0) {
                break;
            }
            coberturas.push_back(c);
        }
        ctx.Coberturas_Plano = guardada;
    }
    for (const auto& c : coberturas) {
        grade.colunas.push_back({c.Descricao, 0, kDireita});
    }

    const QString& codsbg = ctx.Subgrupo_Atual.Codigo;
    // Every value is bound as a parameter; only fixed SQL pieces are appended to the text.
    QString sql = QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ?");
    QVariantList parametros{codsbg};
    if (filtro.tipoMovimento != 0) {
        sql += QStringLiteral(" AND MOV_TPMOV = ?");
        parametros << filtro.tipoMovimento;
    }
    const bool porNome = filtro.ordem == OrdemConsulta::Nome;
    if (!filtro.busca.isEmpty()) {
        // A name search matches names that start with the text; a CPF search casts the stored CPF
        // to an integer and then to text, so it matches the digits as the number prints them:
        // "123" finds CPF 12345678901.
        sql += porNome ? QStringLiteral(" AND MOV_NOME LIKE ? ESCAPE '\\'")
                       : QStringLiteral(
                             " AND CAST(CAST(MOV_CPF AS INTEGER) AS TEXT) LIKE ? "
                             "ESCAPE '\\'");
        // The escaped text followed by '%' makes the prefix match.
        parametros << escapaLike(filtro.busca) + QLatin1Char('%');
    }
    // The order follows the same choice as the search column.
    sql += porNome ? QStringLiteral(" ORDER BY MOV_NOME") : QStringLiteral(" ORDER BY MOV_CPF");
    auto rs = ctx.Conexao_Banco.query(sql, parametros);

    // Every stored capital of the sub-group at once, rather than one query a cell.
    std::map<ChaveCobertura, double> valores;
    // The capital query is skipped when there is no coverage column or no movement row; the map
    // then stays empty and is never read.
    if (!coberturas.empty() && !rs.empty()) {
        auto cob = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_COB_TIPO, MOV_COB_CPF, MOV_COB_RAMO, MOV_COB_COD, "
                           "MOV_COB_VALOR FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ?"),
            {codsbg});
        for (; !cob.atEnd(); cob.moveNext()) {
            const ChaveCobertura chave{cob.value(0).toLongLong(), cob.value(1).toLongLong(),
                                       cob.value(2).toLongLong(), cob.value(3).toLongLong()};
            // emplace keeps the first value read for a key if the table holds more than one row
            // for it.
            valores.emplace(chave, cob.value(4).toDouble());
        }
    }

    // recordCount only sizes the reservation; the loop runs until atEnd.
    grade.linhas.reserve(static_cast<size_t>(rs.recordCount()));
    for (; !rs.atEnd(); rs.moveNext()) {
        const auto v = [&rs](const char* coluna) { return rs.value(QString::fromLatin1(coluna)); };
        QStringList linha;
        linha << Formata_Mascara(inteiro(v("MOV_CPF")), kMascaraCPF)
              << textoTipoPessoa(v("MOV_TIPO").toDouble()) << texto(v("MOV_NOME"))
              << textoMovimento(v("MOV_TPMOV").toDouble()) << texto(v("MOV_MATRICULA"))
              << inteiro(v("MOV_CERTIFIC")) << data(v("MOV_DTNASC")) << texto(v("MOV_DOCTO_NUM"))
              << texto(v("MOV_DOCTO_DIG")) << texto(v("MOV_DOCTO_ORGAO"))
              << texto(v("MOV_DOCTO_EMISS")) << texto(v("MOV_CARGO"))
              << Format(v("MOV_SALARIO").toDouble(), QStringLiteral("###,###0.00"))
              << data(v("MOV_ADMISSAO")) << data(v("MOV_DTINICVIG")) << inteiro(v("MOV_PLANO"))
              << textoBeneficiario(v("MOV_BENEF").toDouble()) << inteiro(v("MOV_IDTITCONJ"));
        const qint64 tipo = v("MOV_TIPO").toLongLong();
        const qint64 cpf = v("MOV_CPF").toLongLong();
        // One cell per coverage, in the same order as the coverage columns appended above, so each
        // row has as many cells as the grid has columns.
        for (const auto& c : coberturas) {
            // Type and CPF come from the movement row, branch and code from the coverage, matching
            // the map's key order.
            const auto valor = valores.find(ChaveCobertura{tipo, cpf, c.Ramo, c.Cobertura});
            // A stored 0 shows nothing; no stored row shows "0".
            linha << (valor == valores.end()
                          ? Format(0.0, QStringLiteral("###,###,##0"))
                          : Format(valor->second, QStringLiteral("###,###,###")));
        }
        grade.linhas.push_back(std::move(linha));
    }
    return grade;
}

QuantidadesMovimento Obtem_Qtde_Movim(Contexto& ctx) {
    QuantidadesMovimento q;
    auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_TPMOV, COUNT(*) FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                       "GROUP BY MOV_TPMOV"),
        {ctx.Subgrupo_Atual.Codigo});
    for (; !rs.atEnd(); rs.moveNext()) {
        const qint64 n = rs.value(1).toLongLong();
        switch (rs.value(0).toInt()) {
            case 1:
                q.incluidos += n;
                break;
            case 2:
                q.alterados += n;
                break;
            case 4:
                q.inclTransf += n;
                break;
            case 5:
                q.exclTransf += n;
                break;
            case 7:
                q.excluidos += n;
                break;
            default:
                break;
        }
        q.todos += n;
    }
    return q;
}

}  // namespace kormov
