/*
 * Collects the entries of one folder whose names match a pattern into a list indexed from 1,
 * leaving slot 0 empty, and counts the matches in the caller's counter.
 */
#include "korconn/modFindFile.h"

#include "korconn/modFuncao.h"

#include <QCoreApplication>
#include <QDir>

namespace korconn {

void ListarArquivosEncontrados(QString pasta, const QString& padrao, QStringList& lista,
                               std::int32_t& quantidade) {
    if (!pasta.endsWith(SeparadorCaminho)) {
        pasta += SeparadorCaminho;
    }
    lista = QStringList{QString()};
    // "*.*" matches every name, with or without a dot, as the system's search does.
    const QString filtro = padrao == QLatin1String("*.*") ? QStringLiteral("*") : padrao;
    const QStringList nomes = QDir(pasta).entryList(
        QStringList{filtro}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Unsorted);
    for (const QString& nome : nomes) {
        quantidade += 1;
        // The counter is added to, not reset, so gaps below a starting count are filled with empty
        // entries first; starting from 0, two matches give ["", folder+a, folder+b] and a count of
        // 2.
        while (lista.size() <= quantidade) {
            lista.append(QString());
        }
        lista[quantidade] = pasta + nome;
        QCoreApplication::processEvents();
    }
}

}  // namespace korconn
