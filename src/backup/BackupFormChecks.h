#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

class SQLiteValue;

// The forms' checks, made on the rows of a package as they land: an exam's
// full score above 0, a mark within its own exam's range (ScoreRange), that
// exam coming from the package or from the local data alike, and a seating
// plan of as many rows and columns as the layout form takes.
class BackupFormChecks {
public:
    // For the rows of `table`. For marks, reads the full score of every exam
    // already written, so it must be made once the exams are in.
    explicit BackupFormChecks(const QString& table);

    // False when the bound value of `column` in `row` is one the form refuses.
    bool accepts(const QString& column, const SQLiteValue& value, const QJsonObject& row) const;

private:
    enum class Kind { none, exams, marks, seating };

    bool acceptsMark(const SQLiteValue& value, const QJsonObject& row) const;

    Kind kind_ = Kind::none;
    QHash<QString, double> fullScores_;
};
