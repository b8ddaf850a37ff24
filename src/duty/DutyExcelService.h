#pragma once

#include "duty/DutyExcelImportResult.h"
#include "duty/DutyImportPreview.h"

#include <QString>
#include <QStringList>

// The duty roster as a spreadsheet: a template to fill in, and the import
// that replaces every duty group of the current class with the groups of a
// filled-in xlsx or CSV file (one student per row, optionally with a role
// that sets the student's place in the group).
namespace DutyExcelService {

// "小组", "学号", "姓名", "岗位（按组内顺序轮）".
const QStringList& headers();

// "值日名册导入模板.xlsx" in the temporary export folder.
QString templateFile();

// What importFile would write, read before anything is: the worksheet read
// (`sheetName` when the teacher chose one, else the one whose rows find the
// class's students, or the choice left open), the groups and members, and
// the rows found by name alone. Refuses what the import refuses.
DutyImportPreview previewFile(const QString& path, const QString& sheetName = {});
// Every row names its student by a 学号 and 姓名 that agree, or by a name
// only one student bears (SheetRowStudents); the template's sample rows are
// passed over. Whole-file problems throw and leave the groups as they were,
// and so do rows that cannot be read: the refusal lists them ("有 N 行无法读取…").
DutyExcelImportResult importFile(const QString& path, const QString& sheetName = {});

} // namespace DutyExcelService
