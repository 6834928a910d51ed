#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace kormov {

// The sub-group every window works on: its code (or a state marker) and the
// PARAMETRO fields read when it was chosen, with the dates derived from them.
struct SubgrupoAtual {
    // State markers held in Codigo instead of a code.
    static inline const QString kNenhum = QStringLiteral("0");
    static inline const QString kNovoCodigo = QStringLiteral("Novas Apólices/");
    static inline const QString kNovosGrupos = QStringLiteral("Novas Apólices/Grupos");
    static inline const QString kTravado = QStringLiteral("travado");
    // A real code that some windows treat specially.
    static inline const QString kCodigoTeste = QStringLiteral("9999999999999");

    QString Codigo = kNenhum;
    QString Prefixo_Apolice;
    QString SBG_DPS;
    QString SBG_MATR;
    QString SBG_IMPRDPS;
    QString SBG_FLG_MIGR;
    QString SBG_FLG_ACEITO;
    QString SBG_NOVO;
    QString SBG_CONTRIB;
    qint16 SBG_TPIMPORT = 0;
    qint16 SBG_TPRESP = 0;
    QDate SBG_INICVIG;
    QDate SBG_TERMVIG;
    QDate SBG_DTULTENV;
    QDate SBG_DAT_EMIS_FATURA;
    QString SBG_BLOQ;
    QDate SBG_DTULTFAT;
    qint16 Ramo_AP = 817;
    qint16 SBG_RAMO = 0;
    QDate Vigencia_Menos_Mes;
    QDate Vigencia_Menos_Dia;
    qint16 Plano_Unico = 0;
    QString SBG_TIPO_GRUPO_FAT;

    // True when Codigo holds a sub-group code rather than a marker.
    bool temCodigo() const {
        return Codigo != kNenhum && Codigo != kNovoCodigo && Codigo != kNovosGrupos &&
               Codigo != kTravado;
    }

    // The PARAMETRO fields of the recordset's current row (a query on
    // PARAMETRO naming at least the columns read here), then the derived
    // branch and dates. Codigo, Prefixo_Apolice, SBG_BLOQ and Plano_Unico are
    // the caller's to set. Dates keep only their calendar day; a NULL date
    // gives an invalid QDate.
    void carregaParametro(const platform::db::Recordset& parametro);

    // The dates derived from SBG_INICVIG, and the raise of SBG_DTULTENV to the
    // period start when it is older than a month before it.
    void derivaDatas() {
        Vigencia_Menos_Mes = SBG_INICVIG.addMonths(-1);  // a missing day becomes the month's last
        Vigencia_Menos_Dia = SBG_INICVIG.addDays(-1);
        if (SBG_DTULTENV.isValid() && Vigencia_Menos_Mes.isValid() &&
            SBG_DTULTENV < Vigencia_Menos_Mes) {
            SBG_DTULTENV = SBG_INICVIG;
        }
    }
};

}  // namespace kormov
