#pragma once

#include "comments/CommentExcelImportResult.h"
#include "comments/CommentImportPreview.h"
#include "spreadsheet/SheetImportConventions.h"

#include <QString>
#include <QStringList>

// Comments and the sentence bank exchanged with spreadsheets. The workbooks
// go to the temporary export folder under fixed names; each function returns
// the written file's path.
namespace CommentExcelService {

// "学号", "姓名", "评语类型", "标题", "评语".
const QStringList& headers();
// Other wordings of the five headers that imports accept.
const SheetImportConventions::AliasTable& aliases();

// "评语导入模板.xlsx": the headers and two sample rows.
QString templateFile();
// "评语表_<today>.xlsx": every comment of the current class, at least one row
// per student, in a form the import reads back.
QString exportComments();
// "评语库.xlsx": the class's bank (the built-ins when it cannot be read).
QString exportBank();

// What importFile would store, read before anything is written: the
// worksheet read (`sheetName` when the teacher chose one, else the one whose
// rows find the class's students, or the choice left open), the comments
// and the rows found by name alone.
CommentImportPreview previewFile(const QString& path, const QString& sheetName = {});
// Stores the comments of a picked xlsx or CSV file onto the student whose
// 学号 and 姓名 agree (SheetRowStudents): by number, else by name; the
// template's sample rows are passed over. Throws when the file or its header
// is unusable or the students cannot be read; a bad row is only listed as
// skipped. Announces the change once, when anything was written.
CommentExcelImportResult importFile(const QString& path, const QString& sheetName = {});

} // namespace CommentExcelService
