#pragma once

#include "timetable/TimetableExcelImportResult.h"
#include "timetable/TimetablePeriod.h"
#include "timetable/TimetableWeekFilter.h"
#include "timetable/TimetableWeekRule.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The timetable as a spreadsheet, for the current board of the current class:
// the import template, the export of the grid as filtered, and the import of
// one lesson per row.
namespace TimetableExcelService {

// 星期, 节次, 科目, 教室, 任课教师, 上课周次, 自定义周次, 备注.
QStringList headers();

// "课程表导入模板.xlsx" in the temporary folder; returns its path.
QString templateFile();
// "课程表_yyyy-MM-dd.xlsx": the grid under `filter`; returns its path.
QString exportFile(TimetableWeekFilter filter);
// Reads the file and writes its lessons in one transaction: a refused row is
// skipped alone, a database error undoes the whole import, and a file that
// writes no lesson is refused with its rows and removes nothing. `classId` is
// the class the teacher confirmed the import for; posts
// "kivora.timetableDidChange" once.
TimetableExcelImportResult importFile(const QString& path, bool replaceExisting, const QString& classId);

// A period cell: exact title, a title the cell starts with, the title without
// spaces and marks, the nth lesson of a part of the day ("下午第2节"), then
// "第n节" by number ("3", "第三节"); the first period in order wins.
std::optional<TimetablePeriod> matchPeriod(const QString& text, const QList<TimetablePeriod>& periods);
// The periods of a cell that may name a double period ("1-2", "1、2",
// "第1-2节"), in order; empty when any of them is missing.
QList<TimetablePeriod> matchPeriods(const QString& text, const QList<TimetablePeriod>& periods);
// A rule cell: blank or unknown text is every week.
TimetableWeekRule parseWeekRule(const QString& text);

} // namespace TimetableExcelService
