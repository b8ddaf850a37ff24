// The imports of sheets in the template's layout: many exams mixed, or one exam.
#include "grades/GradeExcelService.h"

#include "grades/GradeScoreText.h"
#include "grades/GradeSheetReading.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"

using namespace GradeSheetReading;
using SheetImportConventions::value;

namespace GradeExcelService {

namespace {

const QString scoreColumn = QStringLiteral("分数");
const QString unreadableScore = QStringLiteral("分数格式不正确");

StudentStoreError missingScoreColumn(const SheetTable& table)
{
    return StudentStoreError::invalid(table.refusalNamingSheet(QStringLiteral("表头需包含「分数」。请先下载模板。")));
}

// The score column's place, for a refusal that names it.
ScoreCell scoreCell(const NumberedRow& row, const SheetTable& table, const SheetImportConventions::HeaderMap& map)
{
    const int column = map.value(scoreColumn);
    return {row.rowNumber, column, table.rows.first().cells.value(column).trimmed()};
}

// The exam facts of one row of a mixed sheet.
struct RowExam {
    QString title;
    Subject subject = Subject::other();
    QString date;
    QString key() const { return title + QLatin1Char('|') + date + QLatin1Char('|') + subject.code(); }
};

} // namespace

int previewCount(const QString& path)
{
    const QList<NumberedRow> rows = readTable(path).rows;
    if (rows.size() < 2) {
        return 0;
    }
    const SheetImportConventions::HeaderMap map = columnIndex(rows.first().cells);
    if (!map.contains(scoreColumn)) {
        return 0;
    }
    return int(std::count_if(rows.cbegin() + 1, rows.cend(),
                             [&](const NumberedRow& row) { return !value(scoreColumn, row.cells, map).isEmpty(); }));
}

GradeExcelImportResult importFile(const QString& path)
{
    const SheetTable table = readTable(path);
    const QList<NumberedRow>& rows = table.rows;
    const SheetImportConventions::HeaderMap map = columnIndex(rows.value(0).cells);
    if (!map.contains(scoreColumn)) {
        throw missingScoreColumn(table);
    }
    if (!map.contains(QStringLiteral("考试名称"))) {
        throw StudentStoreError::invalid(table.refusalNamingSheet(
            QStringLiteral("总表导入需要「考试名称」列。导入某一场请打开该考试后再导入，或使用带考试名称的模板。")));
    }
    const StudentKeys students = StudentKeys::ofCurrentClass();
    const QList<ScoreExam> exams = StudentStore::shared().listExams();
    const SchoolStage stage = SubjectCatalog::preferredStage();
    const QString today = StudentDateFormat::day(Clock::today());
    const QString owner = ClassStore::shared().currentClassId();
    CatalogMatches catalog;
    GradeExcelImportResult result;
    QList<ExamGroup> groups;
    QHash<QString, qsizetype> groupByKey;
    for (const NumberedRow& row : rows.mid(1)) {
        const QStringList& cells = row.cells;
        RowExam facts;
        facts.title = value(QStringLiteral("考试名称"), cells, map);
        if (facts.title.isEmpty()) {
            continue;
        }
        const QString number = StudentKeys::numberKey(value(QStringLiteral("学号"), cells, map));
        const QString name = StudentKeys::nameKey(value(QStringLiteral("姓名"), cells, map));
        if (number.isEmpty() && name.isEmpty()) {
            continue;
        }
        const std::optional<QString> student = students.find(number, name);
        if (!student) {
            result.skipped.append({row.rowNumber, QStringLiteral("无法匹配学生")});
            continue;
        }
        const std::optional<double> score = GradeScoreText::number(value(scoreColumn, cells, map));
        if (!score) {
            result.skipped.append({row.rowNumber, unreadableScore});
            continue;
        }
        facts.subject = catalog.subject(value(QStringLiteral("科目"), cells, map));
        facts.date = parseDate(value(QStringLiteral("日期"), cells, map)).value_or(today);
        auto found = groupByKey.constFind(facts.key());
        if (found == groupByKey.cend()) {
            ExamGroup group;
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
                group.exam.fullScore = fullScore && *fullScore > 0 ? *fullScore
                                                                   : SubjectCatalog::defaultFullScore(facts.subject, stage);
            }
            groups.append(group);
            found = groupByKey.insert(facts.key(), groups.size() - 1);
        }
        groups[*found].setScore(*student, *score, scoreCell(row, table, map));
        ++result.scoresWritten;
    }
    if (groups.isEmpty() && result.skipped.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("没有读到有效成绩行"));
    }
    requireScoresInRange(groups);
    saveGroups(groups, result, stage);
    return result;
}

GradeExcelImportResult importIntoExam(const QString& examLocalId, const QString& path)
{
    const SheetTable table = readTable(path);
    const QList<NumberedRow>& rows = table.rows;
    const SheetImportConventions::HeaderMap map = columnIndex(rows.value(0).cells);
    if (!map.contains(QStringLiteral("学号")) && !map.contains(QStringLiteral("姓名"))) {
        throw StudentStoreError::invalid(
            table.refusalNamingSheet(QStringLiteral("表头需包含「学号」或「姓名」，以及「分数」。")));
    }
    if (!map.contains(scoreColumn)) {
        throw missingScoreColumn(table);
    }
    const StudentKeys students = StudentKeys::ofCurrentClass();
    GradeExcelImportResult result;
    ExamGroup group;
    group.exam = StudentStore::shared().loadExam(examLocalId);
    group.isNew = false;
    for (const NumberedRow& row : rows.mid(1)) {
        const QString number = StudentKeys::numberKey(value(QStringLiteral("学号"), row.cells, map));
        const QString name = StudentKeys::nameKey(value(QStringLiteral("姓名"), row.cells, map));
        if (number.isEmpty() && name.isEmpty()) {
            continue;
        }
        const std::optional<QString> student = students.find(number, name);
        if (!student) {
            result.skipped.append({row.rowNumber, number.isEmpty()
                                                      ? QStringLiteral("姓名「") + name + QStringLiteral("」无法唯一匹配")
                                                      : QStringLiteral("找不到学号 ") + number});
            continue;
        }
        const QString text = value(scoreColumn, row.cells, map);
        if (text.isEmpty()) {
            continue;
        }
        const std::optional<double> score = GradeScoreText::number(text);
        if (!score) {
            result.skipped.append({row.rowNumber, unreadableScore});
            continue;
        }
        group.setScore(*student, *score, scoreCell(row, table, map));
        ++result.scoresWritten;
    }
    requireScoresInRange({group});
    StudentStore::shared().saveExamScores(examLocalId, group.scores);
    result.examUpdated = 1;
    return result;
}

} // namespace GradeExcelService
