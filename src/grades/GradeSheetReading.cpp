/*
 * Turns the rows of a grade book into students, dates and exam groups, and saves those groups.
 * Trouble with a single row becomes a SkippedSheetRow note and reading can go on, while trouble
 * with the whole book is thrown as a StudentStoreError. The checks named require… judge totals, so
 * they belong after the last row has been read. requireScoresInRange has to run before saveGroups,
 * which does not compare scores with the full score itself. StudentMatches, FirstRows and
 * CatalogMatches remember what they have met, so one object has to serve a whole sheet.
 */
#include "grades/GradeSheetReading.h"

#include "grades/GradeExcelImportResult.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "spreadsheet/SpreadsheetSerialDay.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/ScoreRange.h"
#include "storage/SheetColumnKind.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"
#include "storage/TextCleanup.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace GradeSheetReading {

namespace {

const QStringList gradeHeaders = {"学号", "姓名", "分数", "考试名称", "科目", "类型",
                                  "日期", "满分", "性别", "百分制",   "等级", "班级"};

// A bare number counts as a date only between these bounds, both included: 45000 does, while a
// score of 85 or a year such as 2024 does not.
constexpr double kFirstSerialDay = 20000;
constexpr double kLastSerialDay = 80000;

} // namespace

std::optional<SheetTable> readTable(const QString& path, const SheetHeaderRow::Rule& header,
                                    const QString& sheet, const SheetRowStudents& students, SheetPick& pick)
{
    // Each candidate sheet is weighed by how its rows fit the class's students; an empty result
    // leaves the open choice described in pick.
    std::optional<SheetTable> table = SheetPick::read(
        path, sheet, [&](const SheetTable& book) { return students.evidence(book, header); }, pick);
    if (table) {
        // Rows above the header are cut only now, after the sheet has been chosen.
        table->rows = SheetHeaderRow::fromHeader(std::move(table->rows), header);
    }
    return table;
}

SheetTable readTableOrRefuse(const QString& path, const SheetHeaderRow::Rule& header, const QString& sheet,
                             const SheetRowStudents& students)
{
    SheetPick pick;
    std::optional<SheetTable> table = readTable(path, header, sheet, students, pick);
    if (!table) {
        // An import has no way to ask in the middle of its work, so the open question itself
        // becomes the text of the refusal.
        throw StudentStoreError::invalid(pick.question);
    }
    return *std::move(table);
}

SheetHeaderRow::Rule headerRule(std::function<bool(const QSet<QString>& columns)> isHeader)
{
    // Cells are normalised through the aliases before isHeader sees them, so a caller's test names
    // only the standard columns, such as 分数 and not 成绩.
    return {
        [](const QString& cell) { return SheetImportConventions::headerOf(cell, aliases(), gradeHeaders); },
        std::move(isHeader),
        {QStringLiteral("学号"), QStringLiteral("姓名")}};
}

const SheetImportConventions::AliasTable& aliases()
{
    static const SheetImportConventions::AliasTable table = {
        {"编号", "学号"},     {"学籍号", "学号"},   {"学生姓名", "姓名"}, {"名字", "姓名"},
        {"成绩", "分数"},     {"得分", "分数"},     {"原始分", "分数"},   {"分", "分数"},
        {"考试", "考试名称"}, {"场次", "考试名称"}, {"名称", "考试名称"}, {"学科", "科目"},
        {"考试类型", "类型"}, {"类别", "类型"},     {"考试日期", "日期"}, {"考试时间", "日期"},
    };
    return table;
}

bool isNonSubjectHeader(const QString& key)
{
    // Score platforms add totals, averages, exam numbers, row numbers,
    // progress and ranks of every kind (语文排名, 班级名次) beside the
    // subjects, and books of elective classes the subjects each student
    // chose (选科组合, 首选科目, 再选科目).
    static const QSet<QString> headers = {"总分", "合计", "总分值", "平均分", "考号", "序号", "进退步", "班级",
                                          "备注", "性别", "学号", "姓名", "其他"};
    static const QStringList within = {"排名", "名次", "选科", "科目"};
    // The first list must match whole, the second anywhere in the key: 语文排名 is caught by 排名, and
    // 首选科目 by 科目, without either being listed.
    return headers.contains(key) || std::any_of(within.cbegin(), within.cend(),
                                                [&](const QString& word) { return key.contains(word); });
}

QString headerKey(const QString& header)
{
    const QString key = ExcelIO::compactHeader(header);
    // A key without an alias stands for itself: 得分 gives 分数, 语文 stays 语文. Aliases are looked up
    // once and not followed further.
    return aliases().value(key, key);
}

SheetImportConventions::HeaderMap columnIndex(const QStringList& headerRow)
{
    SheetImportConventions::HeaderMap map = SheetImportConventions::columnIndex(headerRow, aliases());
    // Subject columns such as 语文 are dropped here, so a caller that wants them has to go through
    // the header row itself.
    map.removeIf([](const auto& entry) { return !gradeHeaders.contains(entry.key()); });
    return map;
}

std::optional<QString> exportedExamSubject(const QString& header)
{
    static const QRegularExpression exported(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})-(.+)-(.+)$"));
    const QRegularExpressionMatch match = exported.match(header.trimmed());
    return match.hasMatch() ? std::make_optional(match.captured(2)) : std::nullopt;
}

bool isAllExamsExport(const QStringList& headerRow)
{
    const auto names = [&](const QString& column) {
        return std::any_of(headerRow.cbegin(), headerRow.cend(),
                           [&](const QString& cell) { return headerKey(cell) == column; });
    };
    // Both halves are needed: a column that tells the student, and at least one header in the
    // date-subject-title form.
    return (names(QStringLiteral("学号")) || names(QStringLiteral("姓名"))) &&
           std::any_of(headerRow.cbegin(), headerRow.cend(),
                       [](const QString& cell) { return exportedExamSubject(cell).has_value(); });
}

// Tries the forms from strictest to loosest: the stored form, the other written dates, a date
// followed by a time, and last a plain number. Blank text and anything left over give nothing.
std::optional<QString> parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (StudentDateFormat::parseDay(trimmed).isValid()) {
        return trimmed;
    }
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QString& format : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d"),
                                  QStringLiteral("yyyy.M.d"), QStringLiteral("yyyy年M月d日")}) {
        const QDate date = chinese.toDate(trimmed, format);
        if (date.isValid()) {
            // Rewritten in the stored form, so that 2024/3/5 and 2024年3月5日 come out as the same
            // text; existingExam compares dates as plain strings.
            return StudentDateFormat::day(date);
        }
    }
    // Marking platforms give the exam's start: "2026-11-05 08:30" is of that day.
    static const QRegularExpression withTime(
        QStringLiteral("^(\\S+)(?:\\s+|T)\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?$"));
    if (const QRegularExpressionMatch match = withTime.match(trimmed); match.hasMatch()) {
        // Only the part before the time is read again, so "2026/11/5 08:30" passes through the
        // same formats as "2026/11/5". The captured text is shorter each time, so the recursion
        // ends.
        return parseDate(match.captured(1));
    }
    // A date cell of a workbook arrives as its day serial, a date-and-time
    // cell with the time as its fraction.
    bool isNumber = false;
    const double serial = trimmed.toDouble(&isNumber);
    // The range test comes before the conversion, so numbers outside it are never taken for days.
    if (isNumber && serial >= kFirstSerialDay && serial <= kLastSerialDay) {
        if (const std::optional<QDate> date = SpreadsheetSerialDay::toDate(serial)) {
            return StudentDateFormat::day(*date);
        }
    }
    return std::nullopt;
}

SheetRowStudents studentsOfCurrentClass()
{
    const QMap<QString, QString> sample = SheetColumnKind(SheetColumnKind::Grade).exampleRow();
    // The number and name come from the template's own example row, so the row to be ignored
    // follows the template when that changes.
    return SheetRowStudents::ofCurrentClass(
        {{sample.value(QStringLiteral("学号")), sample.value(QStringLiteral("姓名"))}});
}

std::optional<QString> StudentMatches::find(const SheetRowStudents& students, int rowNumber,
                                            const QString& numberCell, const QString& nameCell,
                                            QList<SkippedSheetRow>& skipped)
{
    const RowStudent row = students.find(numberCell, nameCell);
    // Counted before the early return, because requireSomeFound needs the rows that found a
    // student as well as those that did not.
    tally_.count(row, students.nameOf(row.studentId));
    if (row.found()) {
        return row.studentId;
    }
    switch (row.kind) {
    case RowStudent::Kind::sample:
        skipped.append({rowNumber, RowStudent::sampleReason()});
        break;
    case RowStudent::Kind::otherStudent:
        skipped.append({rowNumber, row.otherStudentReason()});
        break;
    // What remains is a plain miss, explained by the best clue the row has: the number when there
    // is no name, otherwise whether nobody in the class has that name or it could not be settled
    // on one student.
    default:
        if (row.name.isEmpty()) {
            skipped.append({rowNumber, QStringLiteral("找不到学号 ") + row.number});
        } else if (row.namesakes == 0) {
            skipped.append({rowNumber, QStringLiteral("本班没有学生「") + row.name + QStringLiteral("」")});
        } else {
            skipped.append(
                {rowNumber, QStringLiteral("姓名「") + row.name + QStringLiteral("」无法唯一匹配")});
        }
        break;
    }
    return std::nullopt;
}

void StudentMatches::requireSomeFound(const SheetTable& table) const
{
    // Meaningful only after every row went through find: the tally answers for the rows counted so
    // far.
    if (const std::optional<QString> refusal = tally_.noneFound(QStringLiteral("成绩表"))) {
        throw StudentStoreError::invalid(table.refusalNamingSheet(*refusal));
    }
}

// The key decides what counts as a repeat: a student id alone allows one row per student, an id
// joined with an exam allows one per exam.
std::optional<QString> FirstRows::repeated(const QString& key, int row)
{
    const auto first = rows_.constFind(key);
    if (first == rows_.cend()) {
        rows_.insert(key, row);
        return std::nullopt;
    }
    // The stored row is never moved on: with the same key in rows 3, 5 and 9, both 5 and 9 are
    // reported as repeating row 3.
    return QStringLiteral("与第%1行是同一名学生，未导入").arg(*first);
}

std::optional<SkippedSheetRow> formulaWithoutResult(const SheetTable& table, int row, int column,
                                                    const QString& header)
{
    if (!table.lacksFormulaResult(row, column)) {
        return std::nullopt;
    }
    return SkippedSheetRow{row, SheetTable::formulaWithoutResultReason(), header.trimmed()};
}

StudentStoreError nothingRead(int otherClassRows)
{
    QString message = QStringLiteral("没有读到有效成绩行");
    if (otherClassRows > 0) {
        message += QLatin1Char('\n') + GradeExcelImportResult::otherClassLine(otherClassRows);
    }
    return StudentStoreError::invalid(message);
}

void requireRowsOfThisClass(const ClassColumn& classes, int scores)
{
    // One score read is enough to let the import go on, whatever other classes the column names.
    if (scores == 0 && classes.holdsOtherClassesOnly()) {
        throw StudentStoreError::invalid(classes.otherClassesRefusal(QStringLiteral("成绩")));
    }
}

void requireScoresOrNoFormulas(int scores, const QList<SkippedSheetRow>& notes)
{
    if (scores > 0) {
        return;
    }
    // Takes the first formula note in list order, so the row named depends on the order in which
    // the notes were added.
    const auto formula = std::find_if(notes.cbegin(), notes.cend(), SheetTable::namesFormula);
    if (formula != notes.cend()) {
        throw StudentStoreError::invalid(formula->line());
    }
}

Subject CatalogMatches::subject(const QString& text)
{
    // Text that matches no subject is remembered too, so it costs one lookup however many rows
    // repeat it. An answer is kept for the object's life: a subject added later does not change
    // what an already seen text gives.
    auto found = subjects_.constFind(text);
    if (found == subjects_.cend()) {
        found = subjects_.insert(text, SubjectCatalog::match(text));
    }
    return *found;
}

ExamKind CatalogMatches::kind(const QString& text)
{
    auto found = kinds_.constFind(text);
    if (found == kinds_.cend()) {
        found = kinds_.insert(text, ExamKindCatalog::match(text));
    }
    return *found;
}

std::optional<ScoreExam> existingExam(const QList<ScoreExam>& exams, const QString& title, const QString& date,
                                      const Subject& subject)
{
    const QString wanted = TextCleanup::cleanedName(title);
    for (const ScoreExam& exam : exams) {
        // Both titles are cleaned before comparing, so stray blanks do not make a second exam. The
        // first match is returned, which makes the order of the given list decide between equal
        // exams.
        if (exam.examDate == date && exam.subject == subject &&
            TextCleanup::cleanedName(exam.title) == wanted) {
            return exam;
        }
    }
    return std::nullopt;
}

void ExamGroup::setScore(const QString& studentId, double score, const ScoreCell& cell)
{
    // Both maps are written under the same student, since requireScoresInRange looks up the cell
    // of each score it refuses. A second call for the student replaces both.
    scores.insert(studentId, score);
    cells.insert(studentId, cell);
}

void requireScoresInRange(const QList<ExamGroup>& groups)
{
    // The scores sit in a hash, whose order is arbitrary, so the earliest bad cell is found by
    // comparing all of them.
    std::optional<std::pair<ScoreCell, double>> first; // the cell and its exam's full score
    for (const ExamGroup& group : groups) {
        for (auto entry = group.scores.cbegin(); entry != group.scores.cend(); ++entry) {
            // An entry without a value holds no score to check.
            if (!entry.value() || ScoreRange::accepts(*entry.value(), group.exam.fullScore)) {
                continue;
            }
            const ScoreCell cell = group.cells.value(entry.key());
            // Pairs compare by row first and by column only within a row: row 4, column 7 comes
            // before row 5, column 3.
            if (!first || std::pair(cell.row, cell.column) < std::pair(first->first.row, first->first.column)) {
                first = std::pair(cell, group.exam.fullScore);
            }
        }
    }
    if (first) {
        throw StudentStoreError::invalid(QStringLiteral("第%1行「%2」：").arg(first->first.row).arg(first->first.header) +
                                         ScoreRange::refusal(first->second));
    }
}

void saveGroups(QList<ExamGroup>& groups, GradeExcelImportResult& result, SchoolStage stage)
{
    try {
        // Subjects, exams and scores share one transaction, so a failure at the third exam also
        // undoes the first two.
        SQLiteDatabase::shared().transaction([&] {
            for (ExamGroup& group : groups) {
                // The subject has to exist before the exam that refers to it is saved. The full
                // score is then set to that subject's default for the stage, replacing what the
                // group held.
                if (!group.newSubjectName.isEmpty()) {
                    group.exam.subject = StudentStore::shared().addCustomSubject(group.newSubjectName);
                    group.exam.fullScore = SubjectCatalog::defaultFullScore(group.exam.subject, stage);
                }
                StudentStore::shared().saveExam(group.exam);
                // The scores are stored under the exam's localId, after the exam itself.
                StudentStore::shared().saveExamScores(group.exam.localId, group.scores);
                ++(group.isNew ? result.examCreated : result.examUpdated);
            }
        });
    } catch (...) {
        // The counts were raised inside the work that has just been undone, so they return to 0
        // before the error goes on to the caller. The cache is refreshed because addCustomSubject
        // may have put a subject there that the database no longer has.
        result.examCreated = 0;
        result.examUpdated = 0;
        SubjectCatalog::refreshCustomCache();
        throw;
    }
}

} // namespace GradeSheetReading
