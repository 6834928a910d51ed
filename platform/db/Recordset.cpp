#include "platform/db/Recordset.h"

#include "platform/errors/Error.h"

namespace platform::db {

namespace {
const QString kSource = QStringLiteral("Recordset");
}

Recordset::Recordset(QStringList fields, std::vector<std::vector<QVariant>> rows)
    : fields_(std::move(fields)), rows_(std::move(rows)) {}

int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

const std::vector<QVariant>& Recordset::currentRow() const {
    if (atEnd()) {
        // Reading before the first or after the last row: no current record.
        throw Error(
            3021, kSource,
            QStringLiteral("Não há registro atual: início ou fim do conjunto de registros."));
    }
    return rows_[position_];
}

QVariant Recordset::value(int column) const {
    const auto& row = currentRow();
    if (column < 0 || column >= static_cast<int>(row.size())) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(column));
    }
    return row[static_cast<size_t>(column)];
}

QVariant Recordset::value(const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return value(column);
}

QString Recordset::text(const QString& field) const {
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::number(const QString& field) const {
    return value(field).toDouble();
}

QVariant Recordset::at(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount()) {
        throw Error(3021, kSource,
                    QStringLiteral("Posição inexistente: %1, %2").arg(row).arg(column));
    }
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

QVariant Recordset::at(int row, const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return at(row, column);
}

}  // namespace platform::db
