/*
 * Rewrites a date field as "year/month/day" text. It slices the trimmed field at the fixed 1-based
 * places that the format code selects. Two helpers turn a two-digit year into four digits and a
 * month name into its number, and the result is written back to the caller's string.
 */
#include "kormov/import/TrataEdicaoData.h"

#include <array>
#include <utility>

namespace kormov {

namespace {

// 1-based place and length within the trimmed field.
QString trecho(const QString& campo, qsizetype inicio, qsizetype tamanho) {
    // QString::mid clips at the end, so a field shorter than the slice gives a shorter or empty
    // piece instead of failing.
    return campo.mid(inicio - 1, tamanho);
}

QString anoDeDoisDigitos(const QString& dois, int anoAtual) {
    bool ok = false;
    const int ano = dois.toInt(&ok);
    // The pivot is the current year's last two digits. With anoAtual 2024 the pivot is 24, so "24"
    // becomes "2024" and "25" becomes "1925". A pair that is not a number always gets "19".
    const bool desteSeculo = ok && ano <= anoAtual % 100;
    return (desteSeculo ? QStringLiteral("20") : QStringLiteral("19")) + dois;
}

QString mesPorNome(const QString& nome) {
    static const std::array<std::pair<const char*, const char*>, 19> kMeses{{
        {"jan", "01"}, {"fev", "02"}, {"feb", "02"}, {"mar", "03"}, {"abr", "04"},
        {"apr", "04"}, {"mai", "05"}, {"may", "05"}, {"jun", "06"}, {"jul", "07"},
        {"ago", "08"}, {"aug", "08"}, {"set", "09"}, {"sep", "09"}, {"out", "10"},
        {"oct", "10"}, {"nov", "11"}, {"dez", "12"}, {"dec", "12"},
    }};
    // The comparison is exact and case-sensitive, so "Jan" or "JAN" finds nothing and an empty
    // string is returned.
    for (const auto& [texto, mes] : kMeses) {
        if (nome == QLatin1String(texto))
            return QLatin1String(mes);
    }
    return {};
}

}  // namespace

void Trata_edicao_data(int codigo, QString& data, int anoAtual) {
    const QString campo = data.trimmed();
    QString ano;
    QString mes;
    QString dia;
    switch (codigo) {
        case 1:
            // For example, "25121990" becomes "1990/12/25".
            ano = trecho(campo, 5, 4), mes = trecho(campo, 3, 2), dia = trecho(campo, 1, 2);
            break;
        case 2:
            ano = trecho(campo, 1, 4), mes = trecho(campo, 5, 2), dia = trecho(campo, 7, 2);
            break;
        case 3:
            // Same order as code 1, with a separator after day and month: "25/12/1990" becomes
            // "1990/12/25".
            ano = trecho(campo, 7, 4), mes = trecho(campo, 4, 2), dia = trecho(campo, 1, 2);
            break;
        case 4:
            ano = trecho(campo, 1, 4), mes = trecho(campo, 6, 2), dia = trecho(campo, 9, 2);
            break;
        case 5:
            ano = anoDeDoisDigitos(trecho(campo, 5, 2), anoAtual);
            mes = trecho(campo, 3, 2), dia = trecho(campo, 1, 2);
            break;
        case 6:
            ano = anoDeDoisDigitos(trecho(campo, 1, 2), anoAtual);
            mes = trecho(campo, 3, 2), dia = trecho(campo, 5, 2);
            break;
        case 7:
            ano = anoDeDoisDigitos(trecho(campo, 7, 2), anoAtual);
            mes = trecho(campo, 4, 2), dia = trecho(campo, 1, 2);
            break;
        case 8:
            ano = anoDeDoisDigitos(trecho(campo, 1, 2), anoAtual);
            mes = trecho(campo, 4, 2), dia = trecho(campo, 7, 2);
            break;
        case 9: {
            // For example, "25-dez-1990" gives day "25", month name "dez" → "12", and year "1990".
            ano = trecho(campo, 8, 4), dia = trecho(campo, 1, 2);
            mes = mesPorNome(trecho(campo, 4, 3));
            // An unknown month name leaves a text no date check accepts.
            if (mes.isEmpty()) {
                // The result has only one slash, e.g. "1990/25".
                data = ano + QLatin1Char('/') + dia;
                return;
            }
            break;
        }
        default:
            // Unknown codes leave `data` exactly as it came, untrimmed.
            return;
    }
    data = ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia;
}

}  // namespace kormov
