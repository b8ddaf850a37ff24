#pragma once

#include <QString>
#include <optional>
#include <vector>

// One value bound to one parameter of a statement.
class SQLiteValue {
public:
    enum class Kind { Text, ExactText, Int, Real, Null };

    // NULL when the text is missing or empty, otherwise the text.
    static SQLiteValue text(const QString& value);
    static SQLiteValue text(const std::optional<QString>& value);
    static SQLiteValue text(const char* utf8) { return text(QString::fromUtf8(utf8)); }
    // The text exactly, an empty text included (never NULL).
    static SQLiteValue exactText(const QString& value);
    static SQLiteValue integer(qint64 value);
    // NULL when the number is missing.
    static SQLiteValue integer(const std::optional<qint64>& value);
    static SQLiteValue real(double value);
    static SQLiteValue null();
    // For optional text fields: cleaned as notes are (TextCleanup::nonempty),
    // and NULL when nothing is left.
    static SQLiteValue opt(const QString& value);
    static SQLiteValue opt(const std::optional<QString>& value);
    static SQLiteValue opt(const char* utf8) { return opt(QString::fromUtf8(utf8)); }

    Kind kind() const { return kind_; }
    const QString& textValue() const { return text_; }
    qint64 intValue() const { return int_; }
    double realValue() const { return real_; }

    bool operator==(const SQLiteValue&) const = default;

private:
    Kind kind_ = Kind::Null;
    QString text_;
    qint64 int_ = 0;
    double real_ = 0.0;
};

using SQLiteBinds = std::vector<SQLiteValue>;
