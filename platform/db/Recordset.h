#pragma once

#include "platform/db/GrowingArray.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace platform::db {

// The rows of one query, read in full when it is opened, so the record count
// is known at once (as a client-side cursor gives it). A current-row cursor
// walks the rows the way the program's loops expect.
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(QStringList fields);

    int recordCount() const { return static_cast<int>(rowCount()); }
    bool empty() const { return rowCount() == 0; }

    // Cursor: starts on the first row.
    bool atEnd() const { return position_ >= rowCount(); }
    void moveNext() { ++position_; }
    void moveFirst() { position_ = 0; }
    int position() const { return static_cast<int>(position_); }

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const QStringList& fieldNames() const { return fields_; }
    // Column index by name, case-insensitive as the engine's names are; -1 when absent.
    int fieldIndex(const QString& name) const;

    // Values of the current row. An unknown field name raises an error.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // The value as text; NULL gives an empty text.
    QString text(const QString& field) const;
    double number(const QString& field) const;
    // The same by column, straight from the stored value: no variant is made
    // for a number, nor a lookup by name. The values are those value(column)
    // and text(field) give.
    double number(int column) const;
    QString text(int column) const;

    // Direct access to any row, for code that indexes instead of walking.
    QVariant at(int row, int column) const;
    QVariant at(int row, const QString& field) const;
    // As at(row, column).toDouble(), without a variant for a stored number.
    double numberAt(int row, int column) const;
    // The whole number stored in a cell, nothing for any other value.
    std::optional<qint64> wholeAt(int row, int column) const;

    // Filling, as the connection reads the rows: the next value of the row
    // being read, in the order of the fields.
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, int size);
    void appendBlob(const void* data, int size);

private:
    // One stored value: NULL, a whole or real number, or the place of its
    // text (UTF-8, as the engine gives it) or bytes in bytes_. A QString or a
    // QVariant is made only for a value that is read.
    struct Cell {
        enum Type : quint8 { Null, Integer, Real, Text, Blob };
        union {
            qint64 integer;
            double real;
            quint64 offset;
        };
        quint32 size;
        Type type;
    };

    size_t rowCount() const {
        return fields_.isEmpty() ? 0 : cells_.size() / static_cast<size_t>(fields_.size());
    }
    // The first value of the current row.
    const Cell* currentRow() const;
    QVariant toVariant(const Cell& cell) const;
    QString toText(const Cell& cell) const;
    double toNumber(const Cell& cell) const;
    const Cell& checkedCell(int row, int column) const;
    const Cell& cell(size_t row, int column) const {
        return cells_[row * static_cast<size_t>(fields_.size()) + static_cast<size_t>(column)];
    }
    void appendBytes(Cell::Type type, const char* data, int size);

    QStringList fields_;
    // Every row in two blocks, whatever the number of rows: reading a whole
    // table allocates almost nothing per value.
    GrowingArray<Cell> cells_;
    GrowingArray<char> bytes_;
    size_t position_ = 0;
    // The column the last lookup by name found: loops read the same names
    // row after row.
    mutable int lastField_ = 0;
    // No two field names are the same but for case.
    bool namesDiffer_ = true;
};

}  // namespace platform::db
