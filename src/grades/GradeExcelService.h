#pragma once

#include "grades/GradeAllSubjectsImportMeta.h"
#include "grades/GradeAllSubjectsImportPreview.h"
#include "grades/GradeExcelImportResult.h"
#include "grades/GradeImportPreview.h"

#include <QList>
#include <QString>
#include <QStringList>

class Subject;
struct StudentListItem;

// The grade spreadsheets of the current class: the import templates, the
// export of one exam and of all exams, and the three imports. Files are
// written into the temporary folder; every operation returns or reads a path
// and runs on the caller's thread.
namespace GradeExcelService {

// The grade sheet's column ids, which are also its headers.
const QStringList& headers();

// The class's students in sheet order: by number, then by name.
QList<StudentListItem> sortedStudents();

// "成绩导入模板.xlsx": the chosen columns over one sample row.
QString templateFile();
// "成绩_<科目>_<考试>_<日期>.xlsx": one exam with the chosen columns.
QString exportExam(const QString& examLocalId);
// "成绩总表_<today>.xlsx": every exam as one column.
QString exportAll();

// The sheet read and its score rows, for a file in the template's layout;
// a header without a score column, or a sheet none of whose students are
// this class's, is refused as the imports refuse it. `sheetName` names the
// worksheet of a book the teacher chose; unnamed, the one whose rows find
// the class's students is read, or the preview leaves the choice open.
GradeImportPreview previewScores(const QString& path, const QString& sheetName = {});
// Rows of many exams: each title, date and subject finds or makes one exam.
GradeExcelImportResult importFile(const QString& path, const QString& sheetName = {});
// Rows of one exam's scores.
GradeExcelImportResult importIntoExam(const QString& examLocalId, const QString& path,
                                      const QString& sheetName = {});

// "全科成绩模板.xlsx": 学号, 姓名 and one column per subject.
QString templateFileAllSubjects(const QList<Subject>& subjects);
// Reads an all-subjects sheet without writing anything.
GradeAllSubjectsImportPreview previewAllSubjectsImport(const QString& path,
                                                       const GradeAllSubjectsImportMeta& meta,
                                                       const QString& sheetName = {});
// One exam per subject column, all with the meta's title, date and kind.
GradeExcelImportResult importAllSubjects(const QString& path, const GradeAllSubjectsImportMeta& meta,
                                         const QString& sheetName = {});

} // namespace GradeExcelService
