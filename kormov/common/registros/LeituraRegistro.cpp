#include "kormov/common/registros/LeituraRegistro.h"

#include <QStringView>

#include <algorithm>

namespace kormov {

namespace {

// Trimmed before it is copied: a field is copied once, a blank one not at
// all. What the copy of the whole field gives is kept, down to a field past
// the end of the line reading as a null text.
QString aparado(const QString& linha, int coluna, int largura) {
    const qsizetype inicio = coluna - 1;
    if (inicio < 0 || linha.isNull()) {
        return linha.mid(inicio, largura).trimmed();
    }
    if (inicio > linha.size()) {
        return QString();
    }
    const QStringView campo = QStringView(linha).mid(inicio, largura).trimmed();
    return campo.isEmpty() ? QString(0, QChar()) : campo.toString();
}

// Trimmed and filled with blanks to its width, built in one text.
QString largo(const QString& linha, int coluna, int largura) {
    const qsizetype inicio = coluna - 1;
    QStringView campo;
    if (inicio >= 0 && inicio < linha.size()) {
        campo = QStringView(linha).mid(inicio, largura).trimmed();
    }
    if (campo.size() >= largura) {
        return campo.toString();
    }
    if (campo.isEmpty() && largura == 1) {
        // The blank sign, by far the commonest: shared, not allocated.
        static const QString branco = QStringLiteral(" ");
        return branco;
    }
    QString texto(largura, QLatin1Char(' '));
    std::copy_n(campo.data(), campo.size(), texto.data());
    return texto;
}

}  // namespace

QString textoDoCampo(const QString& linha, int coluna, int largura, char tipo) {
    switch (tipo) {
        case kBruto:
            return linha.mid(coluna - 1, largura);
        case kLargo:
            return largo(linha, coluna, largura);
        default:
            return aparado(linha, coluna, largura);
    }
}

}  // namespace kormov
