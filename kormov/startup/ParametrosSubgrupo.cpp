/*
 * Builds what the main window shows for the current sub-group from its PARAMETRO row and PLANO
 * rows, and stores values in the shared Subgrupo_Atual along the way. Both loaders expect Codigo
 * to be set beforehand. carregaParametrosSubgrupo reads the row, builds the labels and then hands
 * the same row to carregaParametro. carregaPlanosSubgrupo lists the plans and sets Plano_Unico.
 * dataDoCampo is how the labels and the deadline read dates.
 */
#include "kormov/startup/ParametrosSubgrupo.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "platform/errors/Error.h"

namespace kormov {

// Date and date-time values keep only their date. Any other value is read as text, and only its
// first ten characters are tried, first with slashes and then with dashes, so a time of day after
// the date is ignored.
QDate dataDoCampo(const QVariant& valor) {
    if (valor.isNull()) {
        return {};
    }
    if (valor.metaType().id() == QMetaType::QDate ||
        valor.metaType().id() == QMetaType::QDateTime) {
        return valor.toDate();
    }
    const QString texto = valor.toString().trimmed().left(10);
    for (const QString& padrao : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate data = QDate::fromString(texto, padrao);
        if (data.isValid()) {
            return data;
        }
    }
    return {};
}

ExibicaoSubgrupo carregaParametrosSubgrupo(Contexto& contexto) {
    SubgrupoAtual& s = contexto.Subgrupo_Atual;
    // left(9) keeps the whole code when the code is shorter than nine characters.
    s.Prefixo_Apolice = s.Codigo.left(9);
    platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("SELECT SBG_DTPROXENV, SBG_INICVIG, SBG_TERMVIG, SBG_CONTRIB, SBG_DPS, "
                       "SBG_NOVO, SBG_MATR, SBG_IMPRDPS, SBG_FLG_MIGR, SBG_FLG_ACEITO, "
                       "SBG_TPIMPORT, SBG_TPRESP, SBG_DTULTFAT, SBG_DAT_EMIS_FATURA, "
                       "SBG_DTULTENV, SBG_RAMO, SBG_TIPO_GRUPO_FAT FROM PARAMETRO "
                       "WHERE SBG_CODSBG = ?"),
        {s.Codigo});
    // No row means the code is unknown; at this point only the prefix in Subgrupo_Atual has
    // changed.
    if (rs.empty()) {
        throw platform::Error(
            platform::erroPrograma, QStringLiteral("EXIBE_SUBGRUPO"),
            QStringLiteral("Apólice/Grupo %1 não encontrado no banco de dados.").arg(s.Codigo));
    }
    const auto data = [&rs](const char* campo) { return dataDoCampo(rs.value(campo)); };
    const auto dma = [](const QDate& d) { return Format(d, QStringLiteral("dd/mm/yyyy")); };

    ExibicaoSubgrupo exibicao;
    exibicao.lblDtproxenv = dma(data("SBG_DTPROXENV"));
    exibicao.lblInicVig = dma(data("SBG_INICVIG"));
    exibicao.lblTermVig = dma(data("SBG_TERMVIG"));
    // Only "N" gives Compulsória; any other flag, including an empty one, reads as Facultativa.
    exibicao.lblAdesao = rs.text(QStringLiteral("SBG_DPS")) == QStringLiteral("N")
                             ? QStringLiteral("Compulsória")
                             : QStringLiteral("Facultativa");
    const QString contrib = rs.text(QStringLiteral("SBG_CONTRIB"));
    if (contrib == QStringLiteral("N")) {
        exibicao.lblContrib = QStringLiteral("Não Contributário");
    } else if (contrib == QStringLiteral("S")) {
        exibicao.lblContrib = QStringLiteral("Contributário");
    } else if (contrib == QStringLiteral("P")) {
        exibicao.lblContrib = QStringLiteral("Parcialmente Contrib.");
    }

    // Runs after the labels are built, from the same row.
    s.carregaParametro(rs);
    exibicao.Data_Limite_Envio = data("SBG_DTPROXENV");
    return exibicao;
}

QStringList carregaPlanosSubgrupo(Contexto& contexto) {
    SubgrupoAtual& s = contexto.Subgrupo_Atual;
    const platform::db::Recordset rs = contexto.Conexao_Banco.query(
        QStringLiteral("select PLA_PLANO from PLANO where PLA_CODSBG = ? Order by PLA_PLANO "),
        {s.Codigo});
    // Reset first, so a previous sub-group's single plan never stays set when this sub-group has
    // several plans or none.
    s.Plano_Unico = 0;
    QStringList planos;
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        // Each plan goes through its integer value, so the list shows plain numbers in the query's
        // ascending order.
        planos << QString::number(rs.at(linha, 0).toLongLong());
    }
    if (rs.recordCount() == 1) {
        s.Plano_Unico = static_cast<qint16>(rs.at(0, 0).toInt());
    }
    return planos;
}

}  // namespace kormov
