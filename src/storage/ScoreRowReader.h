#pragma once

#include <QString>

template <typename Record> class RecordColumns;
struct ScoreExam;
struct StudentScore;

// How exam and score rows become records: each table names its columns once.
namespace ScoreRowReader {

// The exam's columns (table alias e) followed by the count and average of its
// live scores.
const RecordColumns<ScoreExam>& examTable();
// The score's columns (alias s), then the joined exam's (alias e), which may
// be missing.
const RecordColumns<StudentScore>& scoreTable();

} // namespace ScoreRowReader
