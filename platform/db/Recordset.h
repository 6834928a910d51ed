#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>
#include <vector>

namespace platform::db {

// The rows of one query, read in full when it is opened, so the record count
// is known at once (as a client-side cursor gives it). A current-row cursor
// walks the rows the way the program's loops expect.
class Recordset {
public:
    // One stored value as the engine gives it: NULL, whole number, real
    // number, text or bytes. Cheaper to make and move than a QVariant; a
    // QVariant is made only for a value that is read.
    using Value = std::variant<std::monostate, qlonglong, double, QString, QByteArray>;

    Recordset() = default;
    // The rows one after another, fields().size() values each.
    Recordset(QStringList fields, std::vector<Value> values);

    int recordCount() const { return static_cast<int>(rowCount_); }
    bool empty() const { return rowCount_ == 0; }

    // Cursor: starts on the first row.
    bool atEnd() const { return position_ >= rowCount_; }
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

    // Direct access to any row, for code that indexes instead of walking.
    QVariant at(int row, int column) const;
    QVariant at(int row, const QString& field) const;

private:
    // The first value of the current row.
    const Value* currentRow() const;
    static QVariant toVariant(const Value& value);
    const Value& cell(size_t row, int column) const {
        return values_[row * static_cast<size_t>(fields_.size()) + static_cast<size_t>(column)];
    }

    QStringList fields_;
    // One block for all rows: a whole table read at once costs one
    // allocation per text value, not one per row as well.
    std::vector<Value> values_;
    size_t rowCount_ = 0;
    size_t position_ = 0;
    // The column the last lookup by name found: loops read the same names
    // row after row.
    mutable int lastField_ = 0;
    // No two field names are the same but for case.
    bool namesDiffer_ = true;
};

}  // namespace platform::db
