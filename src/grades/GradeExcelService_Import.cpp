// The imports of sheets in the template's layout: many exams mixed, or one exam.
#include "grades/GradeExcelService.h"
#include "grades/GradeScoreText.h"
#include "grades/GradeSheetReading.h"
#include "platform/Clock.h"
#include "spreadsheet/SheetCellText.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"

using namespace GradeSheetReading;
using SheetImportConventions::value;

namespace GradeExcelService {

namespace {

// The names under which the header map is asked, shared by the header rule, the checks and the
// cell lookups so that they cannot drift apart.
const QString scoreColumn = QStringLiteral("分数");
const QString titleColumn = QStringLiteral("考试名称");
const QString unreadableScore = QStringLiteral("分数格式不正确");

// Both layouts: the header is the row that has 分数.
const SheetHeaderRow::Rule& scoreSheetHeader()
{
    static const SheetHeaderRow::Rule rule =
        headerRule([](const QSet<QString>& columns) { return columns.contains(scoreColumn); });
    return rule;
}

// A sheet in one of the template layouts, read from its header on.
struct ScoreSheet {
    // The order of these three fields matters: members are initialised as declared, map is built
    // from table, and classes from both. Moving table down would make the others read a member not
    // yet built.
    SheetTable table;
    SheetImportConventions::HeaderMap map;
    ClassColumn classes;

    // value(0) gives an empty row when the sheet has none, so construction works on an empty table
    // and the map simply finds no headings.
    explicit ScoreSheet(SheetTable read)
        : table(std::move(read))
        , map(columnIndex(table.rows.value(0).cells))
        , classes(ClassColumn::ofCurrentClass(map, table.rows.mid(1)))
    {
    }

    QString numberCell(const NumberedRow& row) const { return value(QStringLiteral("学号"), row.cells, map); }
    QString nameCell(const NumberedRow& row) const { return value(QStringLiteral("姓名"), row.cells, map); }

    // Neither 学号 nor 姓名 filled: a title or a note, of no class.
    bool namesNoStudent(const NumberedRow& row) const
    {
        return numberCell(row).isEmpty() && nameCell(row).isEmpty();
    }
    // The header as the sheet writes it, above `column`.
    QString header(int column) const { return table.rows.first().cells.value(column).trimmed(); }
    // Call only after checking that the map has 分数: for a missing key value() returns 0, which
    // would point at the first column.
    ScoreCell scoreCell(const NumberedRow& row) const
    {
        const int column = map.value(scoreColumn);
        return {row.rowNumber, column, header(column)};
    }
    // The note for an empty score cell that holds a formula without its result.
    std::optional<SkippedSheetRow> formulaInScoreCell(const NumberedRow& row) const
    {
        const int column = map.value(scoreColumn);
        return formulaWithoutResult(table, row.rowNumber, column, header(column));
    }
    // Returns the error and leaves the throw to the caller. An exported summary of all exams gets
    // its own directions, since downloading a template would not help there.
    StudentStoreError missingScoreColumn() const
    {
        if (isAllExamsExport(table.rows.value(0).cells)) {
            return StudentStoreError::invalid(table.refusalNamingSheet(QStringLiteral(
                "这是导出的成绩总表，无法在这里导入。要改某场考试的成绩，请打开该考试的「录入成绩」，"
                "用「导出本场 Excel」导出，改好后用「导入本场成绩」导入。")));
        }
        return StudentStoreError::invalid(table.refusalNamingSheet(
            QStringLiteral("表头需包含「分数」（或 原始分、得分）。请先下载模板。")));
    }
};

// The exam facts of one row of a mixed sheet.
struct RowExam {
    QString title;
    Subject subject = Subject::other();
    QString date;
    // One exam per title, date and subject: 语文 and 数学 under the same title and date give two keys
    // and so two groups. With the student appended, importFile uses the same text to find repeated
    // rows.
    QString key() const { return title + QLatin1Char('|') + date + QLatin1Char('|') + subject.code(); }
};

} // namespace

GradeImportPreview previewScores(const QString& path, const QString& sheetName)
{
    GradeImportPreview preview;
    const SheetRowStudents students = studentsOfCurrentClass();
    std::optional<SheetTable> read = readTable(path, scoreSheetHeader(), sheetName, students, preview.sheet);
    if (!read) {
        return preview;
    }
    // Takes the table out of read, which must not be used after this line.
    const ScoreSheet sheet(*std::move(read));
    // An empty sheet is not refused for its missing column; it falls through to the return below
    // with a count of zero.
    if (!sheet.table.rows.isEmpty() && !sheet.map.contains(scoreColumn)) {
        throw sheet.missingScoreColumn();
    }
    if (sheet.table.rows.size() < 2) {
        return preview;
    }
    int otherClassRows = 0;
    QList<SkippedSheetRow> formulas;
    StudentMatches matches;
    // The import names these rows; the preview counts them, all but the template's sample.
    QList<SkippedSheetRow> unmatched;
    int samples = 0;
    for (const NumberedRow& row : sheet.table.rows.mid(1)) {
        // The class is checked before the score. A row of another class counts only if it names a
        // student, so that titles and notes do not swell the number in the refusal.
        if (sheet.classes.isOtherClass(row)) {
            otherClassRows += sheet.namesNoStudent(row) ? 0 : 1;
        } else if (!value(scoreColumn, row.cells, sheet.map).isEmpty()) {
            // The order of the alternatives matters: constLast() is read only after find has
            // failed and left its reason in unmatched. On an empty list that call would be
            // invalid.
            if (sheet.namesNoStudent(row)) {
                ++preview.scoreRows;
            } else if (matches.find(students, row.rowNumber, sheet.numberCell(row), sheet.nameCell(row),
                                    unmatched) ||
                       unmatched.constLast().reason != RowStudent::sampleReason()) {
                ++preview.scoreRows;
            } else {
                ++samples;
            }
        } else if (std::optional<SkippedSheetRow> formula = sheet.formulaInScoreCell(row)) {
            formulas.append(*formula);
        }
    }
    requireScoresOrNoFormulas(preview.scoreRows, formulas);
    requireRowsOfThisClass(sheet.classes, preview.scoreRows);
    matches.requireSomeFound(sheet.table);
    if (preview.scoreRows == 0 && otherClassRows > 0) {
        throw nothingRead(otherClassRows);
    }
    // A template with just its sample filled gives scoreRows 0 and samples 1, hence true. A single
    // counted score row makes it false, however many samples there are.
    preview.onlyTemplateSample = preview.scoreRows == 0 && samples > 0;
    preview.guesses = matches.guesses();
    return preview;
}

GradeExcelImportResult importFile(const QString& path, const QString& sheetName)
{
    const SheetRowStudents students = studentsOfCurrentClass();
    const ScoreSheet sheet(readTableOrRefuse(path, scoreSheetHeader(), sheetName, students));
    const SheetImportConventions::HeaderMap& map = sheet.map;
    if (!map.contains(scoreColumn)) {
        throw sheet.missingScoreColumn();
    }
    // Needed here but not in importIntoExam: the rows themselves must say which exam they belong
    // to.
    if (!map.contains(titleColumn)) {
        throw StudentStoreError::invalid(sheet.table.refusalNamingSheet(QStringLiteral(
            "总表导入需要「考试名称」列。导入某一场请打开该考试后再导入，或使用带考试名称的模板。")));
    }
    const QList<ScoreExam> exams = StudentStore::shared().listExams();
    const SchoolStage stage = SubjectCatalog::preferredStage();
    const QString today = StudentDateFormat::day(Clock::today());
    const QString owner = ClassStore::shared().currentClassId();
    CatalogMatches catalog;
    FirstRows firstRows;
    StudentMatches studentMatches;
    GradeExcelImportResult result;
    QList<ExamGroup> groups;
    QHash<QString, qsizetype> groupByKey;
    for (const NumberedRow& row : sheet.table.rows.mid(1)) {
        const QStringList& cells = row.cells;
        // Comes before the class check, so that a title or note is not counted as a row of another
        // class.
        if (sheet.namesNoStudent(row)) {
            continue;
        }
        if (sheet.classes.isOtherClass(row)) {
            ++result.otherClassRows;
            continue;
        }
        const QString titleCell = value(titleColumn, cells, map);
        // A row without an exam title is passed over with no note, even if it holds a score.
        if (titleCell.isEmpty()) {
            continue;
        }
        if (std::optional<SkippedSheetRow> tooLong = SheetCellText::firstTooLong(
                row, sheet.table.rows.first().cells, map, {{titleColumn, SheetCellText::kName}})) {
            result.skipped.append(*tooLong);
            continue;
        }
        // The optional is dereferenced directly, which relies on the two checks above: the title
        // is neither empty nor too long here. Keep them in front.
        const QString title = *SheetCellText::cleaned(titleCell, SheetCellText::kName);
        const std::optional<QString> student = studentMatches.find(
            students, row.rowNumber, sheet.numberCell(row), sheet.nameCell(row), result.skipped);
        if (!student) {
            continue;
        }
        const QString scoreText = value(scoreColumn, cells, map);
        // The formula is looked for only when the score reads as empty, and its note replaces the
        // one for an unreadable score.
        if (std::optional<SkippedSheetRow> formula =
                scoreText.isEmpty() ? sheet.formulaInScoreCell(row) : std::nullopt) {
            result.skipped.append(*formula);
            continue;
        }
        const std::optional<double> score = GradeScoreText::number(scoreText);
        if (!score) {
            result.skipped.append({row.rowNumber, unreadableScore});
            continue;
        }
        RowExam facts;
        facts.title = title;
        facts.subject = catalog.subject(value(QStringLiteral("科目"), cells, map));
        // Only a row without a date is of today: one whose date cannot be
        // read would file its score under the wrong exam.
        const QString dateCell = value(QStringLiteral("日期"), cells, map);
        const std::optional<QString> date = parseDate(dateCell);
        if (!date && !dateCell.isEmpty()) {
            result.skipped.append(
                {row.rowNumber, QStringLiteral("日期「%1」无法识别，未导入").arg(dateCell)});
            continue;
        }
        // today is reached only when the date cell was empty; a filled cell that cannot be read
        // has left the loop above.
        facts.date = date.value_or(today);
        // Checked once score and date are known to be readable, so a row skipped for either does
        // not take the student's place, and a later correct row for the same exam is still
        // imported.
        if (const std::optional<QString> again =
                firstRows.repeated(facts.key() + QLatin1Char('|') + *student, row.rowNumber)) {
            result.skipped.append({row.rowNumber, *again});
            continue;
        }
        auto found = groupByKey.constFind(facts.key());
        if (found == groupByKey.cend()) {
            ExamGroup group;
            // An exam that exists keeps its kind and full score. For a new one 类型 and 满分 come from
            // the first row that reaches this point; different values in later rows of that exam
            // are not looked at.
            if (const std::optional<ScoreExam> existing = existingExam(exams, facts.title, facts.date, facts.subject)) {
                group.exam = *existing;
                group.isNew = false;
            } else {
                group.exam = ScoreExam::blank(owner);
                group.exam.title = facts.title;
                group.exam.subject = facts.subject;
                group.exam.examKind = catalog.kind(value(QStringLiteral("类型"), cells, map));
                group.exam.examDate = facts.date;
                const std::optional<double> fullScore = GradeScoreText::number(value(QStringLiteral("满分"), cells, map));
                // A cell of 120 gives 120; zero, a negative number or text that is no number falls
                // back to the subject's default for the stage.
                group.exam.fullScore = fullScore && *fullScore > 0 ? *fullScore
                                                                   : SubjectCatalog::defaultFullScore(facts.subject, stage);
            }
            groups.append(group);
            found = groupByKey.insert(facts.key(), groups.size() - 1);
        }
        // Reached through the position, not a kept reference, because appending a later group may
        // move the earlier ones.
        groups[*found].setScore(*student, *score, sheet.scoreCell(row));
        ++result.scoresWritten;
    }
    requireScoresOrNoFormulas(result.scoresWritten, result.skipped);
    requireRowsOfThisClass(sheet.classes, result.scoresWritten);
    studentMatches.requireSomeFound(sheet.table);
    // Covers the sheet that gave neither a group nor a note, such as one whose rows all belong to
    // other classes or lack a title. Without it the import would end as a success with nothing
    // done.
    if (groups.isEmpty() && result.skipped.isEmpty()) {
        throw nothingRead(result.otherClassRows);
    }
    // All groups are checked before the first is saved, so one bad score does not leave part of
    // the exams written.
    requireScoresInRange(groups);
    saveGroups(groups, result, stage);
    return result;
}

GradeExcelImportResult importIntoExam(const QString& examLocalId, const QString& path,
                                      const QString& sheetName)
{
    const SheetRowStudents students = studentsOfCurrentClass();
    const ScoreSheet sheet(readTableOrRefuse(path, scoreSheetHeader(), sheetName, students));
    const SheetImportConventions::HeaderMap& map = sheet.map;
    // Either column is enough to look for a student, and the check comes before the one for 分数 so
    // that its message can name both needs.
    if (!map.contains(QStringLiteral("学号")) && !map.contains(QStringLiteral("姓名"))) {
        throw StudentStoreError::invalid(
            sheet.table.refusalNamingSheet(QStringLiteral("表头需包含「学号」或「姓名」，以及「分数」。")));
    }
    if (!map.contains(scoreColumn)) {
        throw sheet.missingScoreColumn();
    }
    FirstRows firstRows;
    StudentMatches studentMatches;
    GradeExcelImportResult result;
    ExamGroup group;
    // The opened exam fixes title, date and subject; columns of that kind in the sheet are not
    // read, and all rows go into this one group.
    group.exam = StudentStore::shared().loadExam(examLocalId);
    group.isNew = false;
    for (const NumberedRow& row : sheet.table.rows.mid(1)) {
        if (sheet.namesNoStudent(row)) {
            continue;
        }
        if (sheet.classes.isOtherClass(row)) {
            ++result.otherClassRows;
            continue;
        }
        const std::optional<QString> student = studentMatches.find(
            students, row.rowNumber, sheet.numberCell(row), sheet.nameCell(row), result.skipped);
        if (!student) {
            continue;
        }
        // A student may appear once per sheet here, as there is only one exam. The first row takes
        // the place even when its score cell is empty.
        if (const std::optional<QString> again = firstRows.repeated(*student, row.rowNumber)) {
            result.skipped.append({row.rowNumber, *again});
            continue;
        }
        const QString text = value(scoreColumn, row.cells, map);
        // An empty score is no error: the student is left out of group.scores, and only a formula
        // without its result is noted.
        if (text.isEmpty()) {
            if (std::optional<SkippedSheetRow> formula = sheet.formulaInScoreCell(row)) {
                result.skipped.append(*formula);
            }
            continue;
        }
        const std::optional<double> score = GradeScoreText::number(text);
        if (!score) {
            result.skipped.append({row.rowNumber, unreadableScore});
            continue;
        }
        group.setScore(*student, *score, sheet.scoreCell(row));
        ++result.scoresWritten;
    }
    requireScoresOrNoFormulas(result.scoresWritten, result.skipped);
    requireRowsOfThisClass(sheet.classes, result.scoresWritten);
    studentMatches.requireSomeFound(sheet.table);
    requireScoresInRange({group});
    // Writes straight to the exam with the given id instead of going through saveGroups, which is
    // why the count of updated exams is set by hand below.
    StudentStore::shared().saveExamScores(examLocalId, group.scores);
    result.examUpdated = 1;
    return result;
}

} // namespace GradeExcelService
