#pragma once

#include <QString>
#include <QVariant>

#include <variant>

namespace platform::db {

// One parameter of a statement, kept as what it is: a writer that knows it
// holds a text or a number binds it without making a QVariant of it. Any other
// value keeps its QVariant and is bound as Connection binds every QVariant, so
// a value bound either way is stored alike.
class Value {
public:
    // NULL.
    Value() = default;
    explicit Value(qint64 integer) : value_(integer) {}
    explicit Value(double real) : value_(real) {}
    explicit Value(QString text) : value_(std::move(text)) {}
    // A null variant is NULL; a text, a whole number of the usual widths or a
    // double is kept as itself; anything else as the variant.
    explicit Value(const QVariant& v) {
        if (v.isNull()) {
            return;
        }
        switch (v.typeId()) {
            case QMetaType::QString:
                value_.emplace<QString>(*static_cast<const QString*>(v.constData()));
                break;
            case QMetaType::LongLong:
                value_.emplace<qint64>(*static_cast<const qlonglong*>(v.constData()));
                break;
            case QMetaType::Int:
                value_.emplace<qint64>(*static_cast<const int*>(v.constData()));
                break;
            case QMetaType::Double:
                value_.emplace<double>(*static_cast<const double*>(v.constData()));
                break;
            default:
                value_.emplace<QVariant>(v);
                break;
        }
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const qint64* integer() const { return std::get_if<qint64>(&value_); }
    const double* real() const { return std::get_if<double>(&value_); }
    const QString* text() const { return std::get_if<QString>(&value_); }
    const QVariant* variant() const { return std::get_if<QVariant>(&value_); }

    // The value as a QVariant (a whole number as qlonglong).
    QVariant toVariant() const {
        if (const auto* t = text()) {
            return *t;
        }
        if (const auto* n = integer()) {
            return QVariant::fromValue<qlonglong>(*n);
        }
        if (const auto* r = real()) {
            return *r;
        }
        if (const auto* v = variant()) {
            return *v;
        }
        return {};
    }

private:
    std::variant<std::monostate, qint64, double, QString, QVariant> value_;
};

}  // namespace platform::db
