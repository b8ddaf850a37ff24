#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The class's students by number, as imports match a sheet's 学号. A
// spreadsheet that took 02024030101 for a number shows it as 2024030101: a
// number that differs from a stored one only by its leading zeros is that
// student's, when no other student's number differs from it so.
class StudentNumberIndex {
public:
    // `number` as stored (cleaned); an empty one is not indexed.
    void add(const QString& number, const QString& localId);
    // The student whose number is `number`, else the one whose number is it
    // without or with leading zeros.
    std::optional<QString> find(const QString& number) const;

    // The number without its leading zeros: one key for 02024030101 and 2024030101.
    static QString withoutLeadingZeros(const QString& number);

private:
    QHash<QString, QString> exact_;
    QHash<QString, QStringList> withoutZeros_;
};
