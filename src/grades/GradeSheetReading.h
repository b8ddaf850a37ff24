#pragma once

#include "spreadsheet/ClassColumn.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetTable.h"
#include "spreadsheet/SkippedSheetRow.h"
#include "storage/ExamKind.h"
#include "storage/SchoolStage.h"
#include "storage/ScoreExam.h"
#include "storage/StudentNumberIndex.h"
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

// Every row from the header on (found as SheetHeaderRow finds it) with the
// number the spreadsheet program shows, and the sheet read.
SheetTable readTable(const QString& path, const SheetHeaderRow::Rule& header);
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

// The class's students by cleaned number and by compacted name.
class StudentKeys {
public:
    static StudentKeys ofCurrentClass();
    static QString numberKey(const QString& text);
    static QString nameKey(const QString& text);
    // The student with that number, leading zeros aside (StudentNumberIndex).
    // A row without a number, or whose number nobody has, names the only
    // student with that name.
    std::optional<QString> find(const QString& numberKey, const QString& nameKey) const;
    // Why find gave nobody: "本班没有学生「陳子涵」" for a name nobody has,
    // "姓名「王芳」无法唯一匹配" for one that two students share, "找不到学号 N"
    // for a row without a name.
    QString notFoundReason(const QString& numberKey, const QString& nameKey) const;
    bool hasName(const QString& nameKey) const { return byName_.contains(nameKey); }

private:
    StudentNumberIndex byNumber_;
    QHash<QString, QStringList> byName_;
};

// The rows of a sheet that named a student, found or not.
class StudentMatches {
public:
    // The student `keys` finds for a row's number and name; nothing, with
    // the row left out in `skipped` for StudentKeys::notFoundReason, when
    // there is none.
    std::optional<QString> find(const StudentKeys& keys, int rowNumber, const QString& numberKey,
                                const QString& nameKey, QList<SkippedSheetRow>& skipped);
    // Ends an import or preview that found none of its rows' students,
    // naming what did not match and the worksheet read: "表中的学号都对不上本班学生。…".
    void requireSomeFound(const SheetTable& table) const;

private:
    int found_ = 0;
    // Not found: rows with a number, and rows with only a name that nobody
    // has; a name two students share counts in neither.
    int unknownNumbers_ = 0;
    int unknownNames_ = 0;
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
