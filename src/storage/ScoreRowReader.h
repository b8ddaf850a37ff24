#pragma once

#include <QString>

class SQLiteRow;
struct ScoreExam;
struct StudentScore;

// How exam and score rows become records. Each mapper reads the columns of
// its select list below, which names each column once.
namespace ScoreRowReader {

// The exam's columns (table alias e) followed by the count and average of its
// live scores.
QString examColumns();
// The score's columns (alias s), then the joined exam's (alias e), which may
// be missing.
QString scoreColumns();

ScoreExam mapExam(const SQLiteRow& row);
StudentScore mapScore(const SQLiteRow& row);

} // namespace ScoreRowReader
