#pragma once

#include "duty/DutyExcelImportResult.h"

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

// Whole-file problems throw and leave the groups as they were, and so do rows
// that cannot be read: the refusal lists them ("有 N 行无法读取…").
DutyExcelImportResult importFile(const QString& path);

} // namespace DutyExcelService
