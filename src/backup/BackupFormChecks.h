#pragma once

#include "backup/BackupTableRestore.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class SQLiteValue;

// The forms' checks, made on the rows of a package as they land, on the
// values as their stores would keep them: a name, number or title no longer
// than its field takes, a student's name and number and an exam's title not
// empty, a day where the form picks one, an exam's full score in the exam
// form's range, a mark within its own exam's range (ScoreRange), that exam
// coming from the package or from the local data alike, and a seating plan of
// as many rows and columns as the layout form takes.
class BackupFormChecks {
public:
    // For the rows of `table`, whose columns are `columns`. For marks, reads
    // the full score of every exam already written, so it must be made once
    // the exams are in.
    BackupFormChecks(const QString& table, const QStringList& columns);

    // Why the form would refuse the bound value of `column` in `row`; none
    // when it takes it.
    std::optional<BackupTableRestore::ValueFault> fault(const QString& column, const SQLiteValue& value,
                                                        const QJsonObject& row) const;

private:
    // What the form checks in one column.
    struct Rule {
        bool day = false;
        bool required = false;
        std::optional<int> characterLimit;
        bool fullScore = false;
        bool mark = false;
        bool seatingSize = false;
    };

    static std::optional<BackupTableRestore::ValueFault> textFault(const Rule& rule,
                                                                   const SQLiteValue& value);
    bool acceptsNumber(const Rule& rule, const SQLiteValue& value, const QJsonObject& row) const;
    bool acceptsMark(const SQLiteValue& value, const QJsonObject& row) const;

    QHash<QString, Rule> rules_;
    QHash<QString, double> fullScores_;
};
