#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform::db {

// The rows of one query, read in full when it is opened, so the record count
// is known at once (as a client-side cursor gives it). A current-row cursor
// walks the rows the way the program's loops expect.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fields, std::vector<std::vector<QVariant>> rows);

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }

    // Cursor: starts on the first row.
    bool atEnd() const { return position_ >= rows_.size(); }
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
    const std::vector<QVariant>& currentRow() const;

    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    size_t position_ = 0;
};

}  // namespace platform::db
