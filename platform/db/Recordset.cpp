#include "platform/db/Recordset.h"

#include "platform/errors/Error.h"

#include <cstring>

namespace platform::db {

namespace {
const QString kSource = QStringLiteral("Recordset");
}

namespace {

bool namesDiffer(const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        for (int j = i + 1; j < fields.size(); ++j) {
            // Names of different lengths never match, whatever their case:
            // most pairs are told apart without comparing letters.
            if (fields[i].size() == fields[j].size() &&
                fields[i].compare(fields[j], Qt::CaseInsensitive) == 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Recordset::Recordset(QStringList fields)
    : fields_(std::move(fields)), namesDiffer_(namesDiffer(fields_)) {}

void Recordset::appendNull() {
    Cell c{};
    c.type = Cell::Null;
    cells_.push_back(c);
}

void Recordset::appendInteger(qint64 value) {
    Cell c{};
    c.integer = value;
    c.type = Cell::Integer;
    cells_.push_back(c);
}

void Recordset::appendReal(double value) {
    Cell c{};
    c.real = value;
    c.type = Cell::Real;
    cells_.push_back(c);
}

void Recordset::appendText(const char* utf8, int size) {
    appendBytes(Cell::Text, utf8, size);
}

void Recordset::appendBlob(const void* data, int size) {
    appendBytes(Cell::Blob, static_cast<const char*>(data), size);
}

void Recordset::appendBytes(Cell::Type type, const char* data, int size) {
    Cell c{};
    c.type = type;
    c.size = static_cast<quint32>(size);
    // A column often holds the same text row after row (a sub-group code, a
    // flag, a date): the row above's bytes are used again.
    const auto columns = static_cast<size_t>(fields_.size());
    if (size == 0) {
        c.offset = 0;
        cells_.push_back(c);
        return;
    }
    if (cells_.size() >= columns) {
        const Cell& above = cells_[cells_.size() - columns];
        if (above.type == type && above.size == c.size &&
            std::memcmp(bytes_.data() + above.offset, data, c.size) == 0) {
            c.offset = above.offset;
            cells_.push_back(c);
            return;
        }
    }
    c.offset = bytes_.size();
    bytes_.append(data, static_cast<size_t>(size));
    cells_.push_back(c);
}

QVariant Recordset::toVariant(const Cell& c) const {
    switch (c.type) {
        case Cell::Integer:
            return QVariant::fromValue<qlonglong>(c.integer);
        case Cell::Real:
            return c.real;
        case Cell::Text:
            return toText(c);
        case Cell::Blob:
            // An empty blob reads as the engine gives it: no bytes at all.
            return c.size == 0
                       ? QByteArray()
                       : QByteArray(bytes_.data() + c.offset, static_cast<qsizetype>(c.size));
        default:
            return QVariant();
    }
}

QString Recordset::toText(const Cell& c) const {
    // An empty text is an empty string, not a null one.
    return c.size == 0
               ? QString::fromUtf8("", 0)
               : QString::fromUtf8(bytes_.data() + c.offset, static_cast<qsizetype>(c.size));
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

const Recordset::Cell* Recordset::currentRow() const {
    if (atEnd()) {
        // Reading before the first or after the last row: no current record.
        throw Error(
            3021, kSource,
            QStringLiteral("Não há registro atual: início ou fim do conjunto de registros."));
    }
    return &cell(position_, 0);
}

QVariant Recordset::value(int column) const {
    const Cell* row = currentRow();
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
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return text(column);
}

QString Recordset::text(int column) const {
    const Cell* row = currentRow();
    if (column < 0 || column >= fieldCount()) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(column));
    }
    const Cell& c = row[column];
    if (c.type == Cell::Text) {
        return toText(c);
    }
    const QVariant v = toVariant(c);
    return v.isNull() ? QString() : v.toString();
}

double Recordset::number(const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return number(column);
}

double Recordset::number(int column) const {
    const Cell* row = currentRow();
    if (column < 0 || column >= fieldCount()) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(column));
    }
    return toNumber(row[column]);
}

double Recordset::toNumber(const Cell& c) const {
    switch (c.type) {
        case Cell::Integer:
            return static_cast<double>(c.integer);
        case Cell::Real:
            return c.real;
        case Cell::Null:
            return 0;
        default:
            // A text or bytes converts as the variant converts it.
            return toVariant(c).toDouble();
    }
}

const Recordset::Cell& Recordset::checkedCell(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount()) {
        throw Error(3021, kSource,
                    QStringLiteral("Posição inexistente: %1, %2").arg(row).arg(column));
    }
    return cell(static_cast<size_t>(row), column);
}

double Recordset::numberAt(int row, int column) const {
    return toNumber(checkedCell(row, column));
}

std::optional<qint64> Recordset::wholeAt(int row, int column) const {
    const Cell& c = checkedCell(row, column);
    if (c.type != Cell::Integer) {
        return std::nullopt;
    }
    return c.integer;
}

QVariant Recordset::at(int row, int column) const {
    return toVariant(checkedCell(row, column));
}

QVariant Recordset::at(int row, const QString& field) const {
    const int column = fieldIndex(field);
    if (column < 0) {
        throw Error(3265, kSource, QStringLiteral("Campo inexistente: %1").arg(field));
    }
    return at(row, column);
}

}  // namespace platform::db
