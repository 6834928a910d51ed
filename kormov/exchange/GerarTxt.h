#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kormov {

struct Contexto;
struct LeituraSubgrupo;

// The counts the send file's last record carries.
struct ContagemEnvio {
    qint64 inclusoes = 0;       // code 1
    qint64 alteracoes = 0;      // code 2
    qint64 exclusoes = 0;       // code 7
    qint64 transferencias = 0;  // code 4
    qint64 total = 0;
};

// The plain header record: the sub-group, its company, unit and branch, the
// day of writing, the period and the layout version. The company and unit
// codes are filled with blanks to 5 and 9 so the record is always 300
// characters; a wider stored value raises instead of shifting the record.
QString cabecalhoEnvio(const QString& codigo, const QString& cia, const QString& uop, qint64 ramo,
                       const QDate& hoje, const QDate& inicio, const QDate& termino);

// The plain trailer record, 250 characters.
QString trailerEnvio(const ContagemEnvio& contagem);

// The send file's name for a sub-group and a moment: code, "_",
// "yyyymmddhhnnss", ".txt".
QString nomeArquivoEnvio(const QString& codigo, const QDateTime& momento);

// Writes the current sub-group's send file into the program folder's "ENV":
// the header, one detail record per pending movement (titulars of moved
// spouses and dependants marked as alterations first), the trailer; every
// line scrambled, Windows-1252, CR LF. The file appears under its name only
// when complete. Returns the name without folder, or nothing after the
// "nothing to send" notice. A missing PARAMETRO row, or a value wider than
// its field, raises and leaves no file.
std::optional<QString> GerarTxt(Contexto& ctx,
                                const QDateTime& agora = QDateTime::currentDateTime());
// The same from the sub-group's rows the pre-validation just read (nothing
// has changed them since but its proposal flags, which the file does not
// carry).
std::optional<QString> GerarTxt(Contexto& ctx, LeituraSubgrupo& lidos,
                                const QDateTime& agora = QDateTime::currentDateTime());

}  // namespace kormov
