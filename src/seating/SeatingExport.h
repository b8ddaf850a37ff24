#pragma once

#include "seating/SeatingChart.h"
#include "storage/StudentListItem.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A chart as a picture of the classroom: a one-page PDF or a one-sheet
// workbook, from the teacher's side (podium on top) or the students' side
// (turned by 180°). The workbook is also what the grid import reads back.
namespace SeatingExport {

using StudentMap = QHash<QString, StudentListItem>;

enum class ColumnKind { Seat, Aisle };

// The visual columns from the left of the teacher's view: one per seat column
// and one after each column an aisle follows (the last column excepted).
QList<ColumnKind> columnLayout(const SeatingChart& chart);
// The layout the chosen side reads from the left.
QList<ColumnKind> layoutInUse(const SeatingChart& chart, bool studentView);

// The student on the seat at chart row r, column c; none for an empty or
// blocked seat or a student `students` does not hold.
const StudentListItem* seatedStudent(const SeatingChart& chart, qint64 row, qint64 col,
                                     const StudentMap& students);
// The text of the seat at chart row r, column c: "不排" for a blocked seat,
// the student's name, else `emptyText`.
QString seatText(const SeatingChart& chart, qint64 row, qint64 col, const StudentMap& students,
                 const QString& emptyText);

// "教师视角 6排×8列 三年二班座位表": the side and the size let the grid
// import turn a students'-side sheet back; ending in 座位表 keeps it out of
// the seat rows.
QString classSeatingTitle(const SeatingChart& chart, bool studentView);

// The workbook's cell texts and merged ranges ("A2:D2").
struct Workbook {
    QList<QStringList> rows;
    QStringList merges;
};
Workbook workbook(const SeatingChart& chart, const StudentMap& students, bool studentView);

// "座位表_教师视角_2025-03-01" plus the extension, dated today.
QString fileName(bool studentView, const QString& extension);

// Write the file into the temporary export folder and return its path.
QString pdf(const SeatingChart& chart, const StudentMap& students, bool studentView);
QString excel(const SeatingChart& chart, const StudentMap& students, bool studentView);

} // namespace SeatingExport
