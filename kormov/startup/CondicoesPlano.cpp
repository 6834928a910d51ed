/*
 * Builds the display model of one plan's conditions for the main window. `calculaCondicoesPlano`
 * turns the plan codes already loaded in `contexto.Dados_Plano` and the person type of
 * `Registro_Movimento` into label texts. It queries the plan's proportional coverages and coverage
 * limits, and passes which of those lists had rows to `arranjoFrames` to place the frames. The
 * scale grid takes its columns from a fixed table keyed by scale type and its rows from ESCALA,
 * each cell formatted as its column says. Nothing is written to the database.
 */
#include "kormov/startup/CondicoesPlano.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <map>

namespace kormov {
namespace {

// Format pattern for the columns flagged `formatado`: digit grouping and two decimals.
const QString kFormatoCapital = QStringLiteral("###,###,###,0.00");

// The three builders differ only in the two flags: `texto` is left-aligned and raw, `numero` is
// right-aligned and raw, `valor` is right-aligned and formatted. Headers are read as UTF-8 because
// they carry accents; field names are plain Latin-1.
ColunaEscala texto(const char* cabecalho, const char* campo, double largura) {
    return {QString::fromUtf8(cabecalho), QString::fromLatin1(campo), largura, false, false};
}
ColunaEscala numero(const char* cabecalho, const char* campo, double largura) {
    return {QString::fromUtf8(cabecalho), QString::fromLatin1(campo), largura, true, false};
}
ColunaEscala valor(const char* cabecalho, const char* campo, double largura) {
    return {QString::fromUtf8(cabecalho), QString::fromLatin1(campo), largura, true, true};
}

// Built once, on the first call, as a function-local static. Each entry's column order is both the
// grid's column order and the SELECT order, because `linhasEscala` reads the result by position.
const std::map<QString, std::vector<ColunaEscala>>& tiposEscala() {
    static const std::map<QString, std::vector<ColunaEscala>> tipos = {
        {QStringLiteral("CG"),
         {texto("Cargo", "ESC_CARGO", 12), valor("Cap. Mínimo", "ESC_CAPMIN", 10),
          valor("Cap. Máximo", "ESC_CAPMAX", 10)}},
        {QStringLiteral("CGMS"),
         {texto("Cargo", "ESC_CARGO", 10), numero("Mult.Salarial", "ESC_MULTSAL", 10),
          valor("Cap. Mínimo", "ESC_CAPMIN", 9), valor("Cap. Máximo", "ESC_CAPMAX", 9)}},
        {QStringLiteral("CP"),
         {valor("Cap. Mínimo", "ESC_CAPMIN", 10), valor("Cap. Máximo", "ESC_CAPMAX", 10)}},
        {QStringLiteral("FE"),
         {numero("Idade Mín", "ESC_IDADE_MIN", 8), numero("Idade Máx", "ESC_IDADE_MAX", 8),
          valor("Cap. Mínimo", "ESC_CAPMIN", 9), valor("Cap. Máximo", "ESC_CAPMAX", 9)}},
        {QStringLiteral("FEMS"),
         {numero("Idade Mín", "ESC_IDADE_MIN", 7), numero("Idade Máx", "ESC_IDADE_MAX", 7),
          numero("Mult.Salarial", "ESC_MULTSAL", 8), valor("Cap. Mínimo", "ESC_CAPMIN", 9),
          valor("Cap. Máximo", "ESC_CAPMAX", 9)}},
        {QStringLiteral("FS"),
         {numero("Salário Mínimo", "ESC_SALARIO_MIN", 10),
          numero("Salário Máximo", "ESC_SALARIO_MAX", 10), valor("Cap. Mínimo", "ESC_CAPMIN", 9),
          valor("Cap. Máximo", "ESC_CAPMAX", 9)}},
        {QStringLiteral("MS"),
         {numero("Mult.Salarial", "ESC_MULTSAL", 10), valor("Cap. Mínimo", "ESC_CAPMIN", 10),
          valor("Cap. Máximo", "ESC_CAPMAX", 10)}},
        {QStringLiteral("PC"),
         {valor("Cap. Mínimo", "ESC_CAPMIN", 10), valor("Cap. Máximo", "ESC_CAPMAX", 10)}},
        {QStringLiteral("CGFE"),
         {texto("Cargo", "ESC_CARGO", 8.6), numero("Idade Mín", "ESC_IDADE_MIN", 6.7),
          numero("Idade Máx", "ESC_IDADE_MAX", 7), valor("Cap. Mínimo", "ESC_CAPMIN", 9),
          valor("Cap. Máximo", "ESC_CAPMAX", 9)}},
        {QStringLiteral("FSMS"),
         {texto("Fator", "ESC_MULTSAL", 12), valor("Sálario Mínimo", "ESC_SALARIO_MIN", 10),
          valor("Sálario Máximo", "ESC_SALARIO_MAX", 10)}},
    };
    return tipos;
}

// A stored value as the grid shows it unformatted: a text as it is, a number
// in the program's own decimal form.
QString comoArmazenado(const QVariant& v) {
    if (v.isNull()) {
        return {};
    }
    // Integer and double values go through the program's decimal form; any other type is shown
    // through `toString`.
    switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return textoNumeroPrograma(v.toDouble());
        default:
            return v.toString();
    }
}

std::vector<QStringList> linhasEscala(Contexto& contexto, qint16 plano, const QString& tipo,
                                      const std::vector<ColunaEscala>& colunas) {
    QStringList campos;
    for (const ColunaEscala& c : colunas) {
        campos << c.campo;
    }
    // Only age-based scales get an ORDER BY; the others keep the order the database returns.
    const bool porIdade = tipo == QStringLiteral("FE") || tipo == QStringLiteral("FEMS");
    // The SELECT list is built from `colunas` in the same order, so result column `coluna` always
    // belongs to `colunas[coluna]`. Field names come from the fixed table, and the sub-group and
    // plan are bound parameters.
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("SELECT %1 FROM ESCALA WHERE ESC_CODSBG = ? AND ESC_PLANO = ?%2")
            .arg(campos.join(QStringLiteral(", ")),
                 porIdade ? QStringLiteral(" ORDER BY ESC_IDADE_MIN") : QString()),
        {contexto.Subgrupo_Atual.Codigo, plano});
    std::vector<QStringList> linhas;
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        QStringList celulas;
        for (int coluna = 0; coluna < static_cast<int>(colunas.size()); ++coluna) {
            const QVariant v = rs.at(linha, coluna);
            // A null in a formatted column is not formatted; `comoArmazenado` turns it into an
            // empty cell.
            celulas << (colunas[static_cast<size_t>(coluna)].formatado && !v.isNull()
                            ? Format(v.toDouble(), kFormatoCapital)
                            : comoArmazenado(v));
        }
        linhas.push_back(celulas);
    }
    return linhas;
}

// `%1` takes the caller's filter on the coverage flags. Only rows with both COB_FATURA and
// COB_REFATURA at zero are read, ordered by branch descending, then by coverage.
const QString kCoberturasDoPlano = QStringLiteral(
    "SELECT RC_DESCR, COB_PERCCOB FROM PLANO_COBERTURA INNER JOIN RAMO_COBERTURA "
    "ON RC_COD_RAMO = COB_COD_RAMO AND RC_COD_COB = COB_COD_COB "
    "WHERE COB_CODSBG = ? AND COB_FATURA = 0 AND COB_REFATURA = 0 AND COB_PLANO = ? "
    "AND COB_TIPO = ? AND %1 ORDER BY COB_COD_RAMO DESC, COB_COD_COB");

// Appends to `saida` rather than replacing it, so two calls can fill one list, and the cap applies
// to the list as a whole. Returns true whenever the query had rows, even when the cap left none of
// them appended. Names are cut to their first five characters and trimmed.
bool juntaProporcionais(Contexto& contexto, qint16 plano, int tipo, const QString& condicao,
                        std::vector<NomeValor>& saida) {
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        kCoberturasDoPlano.arg(condicao), {contexto.Subgrupo_Atual.Codigo, plano, tipo});
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        if (static_cast<int>(saida.size()) < kMaxProporcionais) {
            saida.push_back({rs.at(linha, 0).toString().left(5).trimmed(),
                             Format(rs.at(linha, 1).toDouble(), QStringLiteral("###.00"))});
        }
    }
    return !rs.empty();
}

// Same pattern as `juntaProporcionais`, capped at `kMaxLimites`. The inner join with
// PLANO_LIMITE_COB keeps only coverages that have a limit row. Names stay whole and values are
// grouped with no decimals.
bool juntaLimites(Contexto& contexto, qint16 plano, int tipo, std::vector<NomeValor>& saida) {
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral(
            "SELECT RC_DESCR, PLL_LIMITE_CAP_MAX FROM (PLANO_COBERTURA INNER JOIN "
            "RAMO_COBERTURA ON RC_COD_RAMO = COB_COD_RAMO AND RC_COD_COB = COB_COD_COB) "
            "INNER JOIN PLANO_LIMITE_COB ON PLL_CODSBG = COB_CODSBG AND PLL_PLANO = COB_PLANO "
            "AND PLL_TIPO_DEP = COB_TIPO AND PLL_COD_RAMO = COB_COD_RAMO "
            "AND PLL_COD_COB = COB_COD_COB "
            "WHERE COB_CODSBG = ? AND COB_REFATURA = 0 AND COB_FATURA = 0 AND COB_PLANO = ? "
            "AND COB_TIPO = ?"),
        {contexto.Subgrupo_Atual.Codigo, plano, tipo});
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        if (static_cast<int>(saida.size()) < kMaxLimites) {
            saida.push_back({rs.at(linha, 0).toString(),
                             Format(rs.at(linha, 1).toDouble(), QStringLiteral("###,###,###"))});
        }
    }
    return !rs.empty();
}

}  // namespace

// An unknown type yields a reference to a static empty vector, so the returned reference stays
// valid either way.
const std::vector<ColunaEscala>& colunasEscala(const QString& tipoEscala) {
    static const std::vector<ColunaEscala> nenhuma;
    const auto& tipos = tiposEscala();
    const auto it = tipos.find(tipoEscala);
    return it == tipos.end() ? nenhuma : it->second;
}

// Positions are top edges running downward; each frame that shows takes the next free slot.
// Example: a main coverage with limits only puts FrmAP at 3880, the slot VG would use, then FrDiv
// at 4920 and FrmServ at 5560. Without a main coverage, only the limits-only case sets anything;
// every other case leaves all positions empty and both show flags false.
ArranjoFrames arranjoFrames(bool principal, bool proporcionais, bool limites) {
    ArranjoFrames a;
    if (principal) {
        a.FrPlano = 2170;
        a.mostraVG = proporcionais;
        a.mostraAP = limites;
        if (proporcionais && limites) {
            a.FrmVG = 3880;
            a.FrmAP = 4920;
            a.FrDiv = 5925;
            a.FrmServ = 6565;
        } else if (proporcionais) {
            a.FrmVG = 3880;
            a.FrDiv = 4920;
            a.FrmServ = 5560;
        } else if (limites) {
            a.FrmAP = 3880;
            a.FrDiv = 4920;
            a.FrmServ = 5560;
        } else {
            a.FrDiv = 3880;
            a.FrmServ = 4520;
        }
    } else if (!proporcionais && limites) {
        a.mostraAP = true;
        a.FrmAP = 2170;
        a.FrDiv = 3200;
        a.FrmServ = 3900;
    }
    return a;
}

CondicoesPlano calculaCondicoesPlano(Contexto& contexto, qint16 plano) {
    const DadosPlano& dados = contexto.Dados_Plano;
    CondicoesPlano c;

    // Dependant type 3 replaces the spouse label. An unrecognised PLA_TPCONJ leaves `lbltpConj`
    // empty.
    if (dados.PLA_TPDEPEND == 3) {
        c.lblConj = QStringLiteral("Cobertura Dependentes");
        c.lbltpConj = QStringLiteral("Facultativa");
    } else {
        c.lblConj = QStringLiteral("Cobertura Cônjuge");
        switch (dados.PLA_TPCONJ) {
            case 1:
                c.lbltpConj = QStringLiteral("Automática");
                break;
            case 2:
                c.lbltpConj = QStringLiteral("Facultativa");
                break;
            case 3:
                c.lbltpConj = QStringLiteral("Não contratada");
                break;
            default:
                break;
        }
    }
    // Any code other than "A" or "F", including an empty one, counts as not contracted.
    if (dados.PLA_IDC_COB_FILHO == QStringLiteral("A")) {
        c.lbltpFil = QStringLiteral("Automática");
    } else if (dados.PLA_IDC_COB_FILHO == QStringLiteral("F")) {
        c.lbltpFil = QStringLiteral("Facultativa");
    } else {
        c.lbltpFil = QStringLiteral("Não contratada");
    }
    c.lblIdadeMin = QString::number(dados.Idade_Minima);
    c.lblIdadeMax = QString::number(dados.Idade_Maxima);

    // The coverage frames: a dependant is shown with the spouse's rows.
    int tipo = contexto.Registro_Movimento.Tipo.trimmed().toInt();
    c.captionFrPlano =
        QStringLiteral("Limites da Cobertura Principal ") + dados.Descricao_Principal;
    c.captionFrmVG = QStringLiteral("% Coberturas Proporcionais a Principal");
    if (dados.PLA_TIPO_COBERT == QStringLiteral("LE")) {
        c.captionFrmAP = QStringLiteral("Limites das Coberturas (Livre Escolha)");
    } else if (dados.PLA_TIPO_COBERT == QStringLiteral("CN")) {
        c.captionFrmAP = QStringLiteral("Limites das Coberturas (Conjugada)");
    } else {
        c.captionFrmAP = QStringLiteral("Limites das Coberturas");
    }
    // From here on, every query for a type-3 person uses type 2.
    if (tipo == 3) {
        tipo = 2;
    }
    // The first query takes the non-main, mandatory coverages. For types other than 1, the
    // optional ones are appended after them, so once 12 rows are reached the optional ones are the
    // ones left out. The flag is true if either query had rows.
    bool proporcionais = juntaProporcionais(
        contexto, plano, tipo, QStringLiteral("COB_FLG_PRINC <> 'S' AND COB_FLG_OBRIG <> 'N'"),
        c.proporcionais);
    if (tipo != 1) {
        proporcionais |= juntaProporcionais(contexto, plano, tipo,
                                            QStringLiteral("COB_FLG_OBRIG = 'N'"), c.proporcionais);
    }
    const bool limites = juntaLimites(contexto, plano, tipo, c.limites);
    // A plan counts as having a main coverage when its main-coverage description is non-empty.
    c.arranjo = arranjoFrames(!dados.Descricao_Principal.isEmpty(), proporcionais, limites);

    const Assistencia& primeira = dados.Assistencias[0];
    const Assistencia& segunda = dados.Assistencias[1];
    // A second service is shown only beside a named first one; a named second with an empty first
    // shows nothing.
    if (!primeira.Nome.isEmpty()) {
        c.servico1 = NomeValor{primeira.Nome, QStringLiteral("R$ ") +
                                                  Format(primeira.Valor, QStringLiteral("##0.00"))};
        if (!segunda.Nome.isEmpty()) {
            c.servico2 =
                NomeValor{segunda.Nome,
                          QStringLiteral("R$ ") + Format(segunda.Valor, QStringLiteral("##0.00"))};
        }
    }

    // The grid is shown only for a plan with a main coverage. For an unknown scale type it shows
    // with no columns and no rows, and no ESCALA query is run.
    if (dados.Cobertura_Principal != 0) {
        c.mostraEscala = true;
        c.colunas = colunasEscala(dados.PLA_TIPO_ESCALA);
        if (!c.colunas.empty()) {
            c.linhas = linhasEscala(contexto, plano, dados.PLA_TIPO_ESCALA, c.colunas);
        }
    }
    return c;
}

}  // namespace kormov
