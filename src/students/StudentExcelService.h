#pragma once

#include "spreadsheet/NumberedRow.h"
#include "storage/GuardianRelation.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/StudentProfile.h"
#include "students/StudentExcelImportResult.h"
#include "students/StudentImportPreview.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct StudentAggregate;

// The student spreadsheet: the import template, the export of the whole
// roster and the import that creates or updates students by number. Columns
// are matched by header, never by position; files go to the temporary export
// folder and each writer returns the written file's path.
namespace StudentExcelService {

// "学生导入模板.xlsx": the chosen columns over their sample values.
QString templateFile();
// "学生名单_<today>.xlsx": every student of the current class in roster order.
QString exportAll();
// Column title -> the text the export writes, for the 27 built-in columns and
// the class's own columns.
QHash<QString, QString> valueMap(const StudentAggregate& student);

// Rows after the header whose name cell is not blank and whose 班级 cell, when
// the sheet has that column, is this class's or empty, the template's sample
// row (2024001 张三) aside; 0 without a name
// column. The header is the first of the top rows that has 姓名 and 学号, so a
// title or a note may stand above it. Throws when the 班级 column names only
// other classes, naming them and this class.
int validRowCount(const QList<NumberedRow>& rows);
// validRowCount, and the rows that would add a student of a name this class
// already has under another number (leading zeros aside), unless a row
// updates every student of that name.
// The rows that would give a stored student another name (its 学号 found,
// leading zeros aside, under another 姓名) are named too.
StudentImportPreview previewImport(const QList<NumberedRow>& rows);
// previewImport of the worksheet of a picked file the roster reads: the one
// named `sheetName` when the teacher chose one, else the one whose rows find
// the class's students (SheetPick), or none while the choice is open; with
// the rows read, for importTable.
StudentImportPreview previewFile(const QString& path, const QString& sheetName = {});
// Writes the rows (from the header on, found as validRowCount finds it; a
// cell too long for its column is listed and not stored; rows of other
// classes are counted and passed over) into the class current when it starts,
// one student per row and transaction, only while that class stays current
// (later rows are listed as skipped). A row updates the student whose number
// it gives, leading zeros aside, keeping the stored number. Throws for an empty sheet, a header
// without 姓名 or 学号 (naming the worksheet read, when there is one), a sheet
// of other classes only, a custom column that cannot be made and a sheet
// without any usable row. Announces the change once, on the main thread.
StudentExcelImportResult importTable(const QList<NumberedRow>& rows, const QString& sheetName = {});

// The cell parsers of the import.
// 女/女生/F/2 and 男/男生/M/1 (2 and 1 the national codes); nothing otherwise.
std::optional<Gender> parseGender(const QString& text);
// A day "yyyy-MM-dd" from a spreadsheet serial or a typed date: yyyy-M-d,
// yyyy/M/d, yyyy.M.d, yyyy年M月d日 or yyyyMMdd, of a day a student can be
// born on (StudentDateFormat::isBirthDay); nothing for 10.5.1 or 1899-01-01.
std::optional<QString> parseBirthday(const QString& text);
QList<FamilySituation> parseSituations(const QString& text);
GuardianRelation parseRelation(const QString& text);
ResidenceType parseResidenceType(const QString& text);
TriState parseTriState(const QString& text);
CommuteMode parseCommuteMode(const QString& text);

// 17 digits and a check digit or X, white space aside.
bool isIdNumber(const QString& text);

// The columns whose filled cells a parser above (or isIdNumber) may fail to read.
const QStringList& parsedColumns();
// False for a filled cell of one of those columns that its parser cannot
// read: the import names it in the summary and stores nothing from it.
bool isReadableCell(const QString& title, const QString& text);

} // namespace StudentExcelService
