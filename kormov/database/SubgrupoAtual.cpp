/*
 * Loads the chosen sub-group's PARAMETRO row into SubgrupoAtual and then derives its dependent
 * dates. Dates come back either as QDate values or as text and are reduced to calendar days.
 */
#include "kormov/database/SubgrupoAtual.h"

namespace kormov {

namespace {

// Dates are stored as 'YYYY/MM/DD' text; anything after the day is a time.
QDate dataDaColuna(const platform::db::Recordset& rs, const QString& coluna) {
    const QVariant v = rs.value(coluna);
    // A value the driver already gives as a date is used as it is.
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate();
    }
    // Text such as "YYYY/MM/DD hh:mm" keeps only its first 10 characters. NULL, empty or
    // unparsable text gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

void SubgrupoAtual::carregaParametro(const platform::db::Recordset& parametro) {
    SBG_DPS = parametro.text(QStringLiteral("SBG_DPS"));
    SBG_NOVO = parametro.text(QStringLiteral("SBG_NOVO"));
    SBG_MATR = parametro.text(QStringLiteral("SBG_MATR"));
    SBG_IMPRDPS = parametro.text(QStringLiteral("SBG_IMPRDPS"));
    SBG_FLG_MIGR = parametro.text(QStringLiteral("SBG_FLG_MIGR"));
    SBG_FLG_ACEITO = parametro.text(QStringLiteral("SBG_FLG_ACEITO"));
    SBG_CONTRIB = parametro.text(QStringLiteral("SBG_CONTRIB"));
    SBG_TPIMPORT = static_cast<qint16>(parametro.number(QStringLiteral("SBG_TPIMPORT")));
    SBG_TPRESP = static_cast<qint16>(parametro.number(QStringLiteral("SBG_TPRESP")));
    SBG_INICVIG = dataDaColuna(parametro, QStringLiteral("SBG_INICVIG"));
    SBG_TERMVIG = dataDaColuna(parametro, QStringLiteral("SBG_TERMVIG"));
    SBG_DTULTFAT = dataDaColuna(parametro, QStringLiteral("SBG_DTULTFAT"));
    SBG_DTULTENV = dataDaColuna(parametro, QStringLiteral("SBG_DTULTENV"));
    SBG_DAT_EMIS_FATURA = dataDaColuna(parametro, QStringLiteral("SBG_DAT_EMIS_FATURA"));
    SBG_RAMO = static_cast<qint16>(parametro.number(QStringLiteral("SBG_RAMO")));
    // Only a branch of exactly 825 keeps 825; every other value, 0 included, gives 817.
    Ramo_AP = SBG_RAMO == 825 ? 825 : 817;
    SBG_TIPO_GRUPO_FAT = parametro.text(QStringLiteral("SBG_TIPO_GRUPO_FAT")).trimmed();
    // Runs last because it reads SBG_INICVIG and SBG_DTULTENV, which are loaded above.
    derivaDatas();
}

}  // namespace kormov
