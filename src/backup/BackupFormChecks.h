#pragma once

#include "backup/BackupTableRestore.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class SQLiteValue;

// The forms' checks, made on the rows of a package as they land, on the
// values as their stores would keep them: a row's key and class, a name,
// number or title a text no longer than its field takes, a name or title the
// store requires not empty, a day where the form picks one (or leaves it
// blank where it may), a clock time where the form picks one, an exam's full
// score in the exam form's range, a mark within its own exam's range
// (ScoreRange), that exam coming from the package or from the local data
// alike, and a seating plan of as many rows and columns as the layout form
// takes.
class BackupFormChecks {
public:
    // For the rows of `table`, whose columns are `columns`, of which
    // `keyColumns` make the primary key. For marks, reads the full score of
    // every exam already written, so it must be made once the exams are in.
    BackupFormChecks(const QString& table, const QStringList& columns, const QStringList& keyColumns);

    // Why the form would refuse the bound value of `column` in `row`; none
    // when it takes it.
    std::optional<BackupTableRestore::ValueFault> fault(const QString& column, const SQLiteValue& value,
                                                        const QJsonObject& row) const;

private:
    // What the form checks in one column.
    struct Rule {
        // Any of the text checks below.
        bool text = false;
        // A row's key or its class: a text with something in it.
        bool identifier = false;
        bool day = false;
        bool optionalDay = false;
        bool clockTime = false;
        bool required = false;
        std::optional<int> characterLimit;
        bool fullScore = false;
        bool mark = false;
        bool seatingSize = false;
    };

    static Rule ruleFor(const QString& table, const QString& column, bool key);
    static std::optional<BackupTableRestore::ValueFault> textFault(const Rule& rule,
                                                                   const SQLiteValue& value);
    bool acceptsNumber(const Rule& rule, const SQLiteValue& value, const QJsonObject& row) const;
    bool acceptsMark(const SQLiteValue& value, const QJsonObject& row) const;

    QHash<QString, Rule> rules_;
    QHash<QString, double> fullScores_;
};
