#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

class SQLiteValue;

// The exam form's checks, made on the rows of a package as they land: a full
// score above 0, and a mark within its own exam's range (ScoreRange), that
// exam coming from the package or from the local data alike.
class BackupExamChecks {
public:
    // For the rows of `table`. For marks, reads the full score of every exam
    // already written, so it must be made once the exams are in.
    explicit BackupExamChecks(const QString& table);

    // False when the bound value of `column` in `row` is one the form refuses.
    bool accepts(const QString& column, const SQLiteValue& value, const QJsonObject& row) const;

private:
    enum class Kind { none, exams, marks };

    Kind kind_ = Kind::none;
    QHash<QString, double> fullScores_;
};
