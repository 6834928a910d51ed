#include "platform/db/Recordset.h"

#include "platform/errors/Error.h"

namespace platform::db {

namespace {
const QString kSource = QStringLiteral("Recordset");
}

namespace {

bool namesDiffer(const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        for (int j = i + 1; j < fields.size(); ++j) {
            if (fields[i].compare(fields[j], Qt::CaseInsensitive) == 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Recordset::Recordset(QStringList fields, std::vector<Value> values)
    : fields_(std::move(fields)), values_(std::move(values)), namesDiffer_(namesDiffer(fields_)) {
    rowCount_ = fields_.isEmpty() ? 0 : values_.size() / static_cast<size_t>(fields_.size());
}

int Recordset::fieldIndex(const QString& name) const {
    // Names are nearly always asked in the case the engine gives them, and
    // often the same as the last one or the next one. With a name given twice
    // the first one counts, so only the plain search below finds it.
    const int count = static_cast<int>(fields_.size());
    for (int k = 0; namesDiffer_ && k < count; ++k) {
        const int i = (lastField_ + k) % count;
        if (fields_[i] == name) {
            lastField_ = i;
            return i;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) {
            lastField_ = i;
            return i;
        }
    }
    return -1;
}

QVariant Recordset::toVariant(const Value& value) {
    switch (value.index()) {
        case 1:
            return QVariant::fromValue(std::get<qlonglong>(value));
        case 2:
            return std::get<double>(value);
        case 3:
            return std::get<QString>(value);
        case 4:
            return std::get<QByteArray>(value);
        default:
            return QVariant();
    }
}

const Recordset::Value* Recordset::currentRow() const {
    if (atEnd()) {
        // Reading before the first or after the last row: no current record.
        throw Error(
            3021, kSource,
            QStringLiteral("Não há registro atual: início ou fim do conjunto de registros."));
    }
    return &cell(position_, 0);
}

QVariant Recordset::value(int column) const {
    const Value* row = currentRow();
    if (column < 0 || column >= fieldCount()) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(column));
    }
    return toVariant(row[column]);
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
    return toVariant(cell(static_cast<size_t>(row), column));
}

QVariant Recordset::at(int row, const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return at(row, column);
}

}  // namespace platform::db
