#pragma once

#include "spreadsheet/ClassColumn.h"
#include "spreadsheet/NameGuesses.h"
#include "spreadsheet/RowStudentTally.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SheetRowStudents.h"
#include "spreadsheet/SheetTable.h"
#include "spreadsheet/SkippedSheetRow.h"
#include "storage/ExamKind.h"
#include "storage/SchoolStage.h"
#include "storage/ScoreExam.h"
#include "storage/Subject.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct GradeExcelImportResult;
class StudentStoreError;

// The rules the grade imports share: the file, the headers, the student
// lookup, dates and the saving of the exams they found.
namespace GradeSheetReading {

// The worksheet of `path` named `sheet`, or, unnamed, the one whose rows
// find `students` (SheetPick), with every row from the header on (found as
// SheetHeaderRow finds it) and the number the spreadsheet program shows.
// Nothing while the choice among the book's sheets is open.
std::optional<SheetTable> readTable(const QString& path, const SheetHeaderRow::Rule& header,
                                    const QString& sheet, const SheetRowStudents& students, SheetPick& pick);
// The same for an import, which refuses a book whose choice is open.
SheetTable readTableOrRefuse(const QString& path, const SheetHeaderRow::Rule& header, const QString& sheet,
                             const SheetRowStudents& students);
// The header of the template layouts: the row whose grade columns pass
// `isHeader`; 学号 and 姓名 tell data rows.
SheetHeaderRow::Rule headerRule(std::function<bool(const QSet<QString>& columns)> isHeader);

// Other wordings of the grade sheet's headers ("成绩" → "分数" …).
const SheetImportConventions::AliasTable& aliases();
// Headers of columns that are never a subject (总分, 平均分, 考号, 序号,
// 其他 …, and any holding 排名, 名次, 选科 or 科目), given as headerKey gives them.
bool isNonSubjectHeader(const QString& key);
// The compacted header with its alias applied.
QString headerKey(const QString& header);
// Column id → index for the grade sheet's own headers; others are ignored.
SheetImportConventions::HeaderMap columnIndex(const QStringList& headerRow);

// The subject title inside a header of the all-exams export, which joins an
// exam's date, subject and title by hyphens: "语文" of
// "2024-11-08-语文-期中考试"; nothing for any other header.
std::optional<QString> exportedExamSubject(const QString& header);
// The header row of the all-exams export (成绩总表): every exam a column.
bool isAllExamsExport(const QStringList& headerRow);

// "yyyy-MM-dd" from that form, 2024/3/5, 2024.3.5, 2024年3月5日 or a
// spreadsheet's day serial between 20000 and 80000; nothing otherwise.
std::optional<QString> parseDate(const QString& text);

// The class's students as the grade sheets name them, the templates' sample
// row (2024001 张三) being nobody.
SheetRowStudents studentsOfCurrentClass();

// The rows of a sheet that named a student, found or not.
class StudentMatches {
public:
    // The student a row's 学号 and 姓名 cells mean (SheetRowStudents);
    // nothing, with the row left out in `skipped` and the reason, when there
    // is none: "学号 2024001 是王芳，表中姓名为李明", "模板示例行，未导入",
    // "找不到学号 N" for a row without a name, "本班没有学生「陳子涵」" for
    // a name nobody has, "姓名「王芳」无法唯一匹配" for one that two share.
    std::optional<QString> find(const SheetRowStudents& students, int rowNumber, const QString& numberCell,
                                const QString& nameCell, QList<SkippedSheetRow>& skipped);
    // Ends an import or preview that found none of its rows' students,
    // naming what did not match and the worksheet read: "表中的学号都对不上本班学生。…".
    void requireSomeFound(const SheetTable& table) const;
    // The rows found by name alone while their 学号 named nobody.
    const NameGuesses& guesses() const { return tally_.guesses(); }

private:
    RowStudentTally tally_;
};

// Where each student was first read in a sheet: a later row for the same
// student (and exam) is left out as "与第M行是同一名学生，未导入".
class FirstRows {
public:
    // The reason a row is left out, or nothing when `key` is met here first.
    std::optional<QString> repeated(const QString& key, int row);

private:
    QHash<QString, int> rows_;
};

// The note for an empty score cell that holds a formula without its result
// ("第N行「英语」：公式没有计算结果…"); nothing for any other cell.
std::optional<SkippedSheetRow> formulaWithoutResult(const SheetTable& table, int row, int column,
                                                    const QString& header);
// Ends an import or preview that read no score while score cells held
// formulas without their results, with the first of them: nothing can be
// imported until the sheet is saved by a spreadsheet program.
void requireScoresOrNoFormulas(int scores, const QList<SkippedSheetRow>& notes);
// "没有读到有效成绩行", followed by the rows of other classes passed over
// when there were any.
StudentStoreError nothingRead(int otherClassRows);
// Ends an import or preview that read no score from a book whose 班级 column
// names only other classes, naming them and this class.
void requireRowsOfThisClass(const ClassColumn& classes, int scores);

// The subject and kind named in cells, each distinct text looked up once.
class CatalogMatches {
public:
    Subject subject(const QString& text);
    ExamKind kind(const QString& text);

private:
    QHash<QString, Subject> subjects_;
    QHash<QString, ExamKind> kinds_;
};

// Where a score was read: the sheet row and the column, by position and by
// its header as the sheet writes it.
struct ScoreCell {
    int row = 0;
    int column = 0;
    QString header;
};

// One exam found or made by an import, with the scores for it.
struct ExamGroup {
    ScoreExam exam;
    bool isNew = true;
    // A subject the class does not have yet: added just before the exam is saved.
    QString newSubjectName;
    QHash<QString, std::optional<double>> scores;
    // By student, as scores.
    QHash<QString, ScoreCell> cells;

    void setScore(const QString& studentId, double score, const ScoreCell& cell);
};

// Refuses the import when a score lies outside what its exam takes, naming
// the first such cell in sheet order: "第N行「数学」：分数需在 0~120 之间".
void requireScoresInRange(const QList<ExamGroup>& groups);

// The live exam with that title (compared as the store keeps titles), date
// and subject, newest first as listExams() gives them.
std::optional<ScoreExam> existingExam(const QList<ScoreExam>& exams, const QString& title, const QString& date,
                                      const Subject& subject);

// Saves every group, in order, in one transaction, first adding the subjects
// the groups name but the class lacks; counts created and updated exams into `result`. On failure
// nothing is written or posted, and the subject cache forgets what the
// rolled-back work added.
void saveGroups(QList<ExamGroup>& groups, GradeExcelImportResult& result, SchoolStage stage);

} // namespace GradeSheetReading
