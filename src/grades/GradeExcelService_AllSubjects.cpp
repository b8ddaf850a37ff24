// The all-subjects sheet: one row per student, one column per subject.
#include "grades/GradeExcelService.h"
#include "grades/GradeScoreText.h"
#include "grades/GradeSheetReading.h"
#include "grades/GradeSubjectHeader.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetCellText.h"
#include "storage/ClassStore.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"
#include "storage/TextCleanup.h"

#include <QSet>

using namespace GradeSheetReading;

namespace GradeExcelService {

namespace {

// Measured with TextCleanup::characterCount, not QString::size(). It limits only names the import
// would add: a heading of 21 characters that matches no subject is reported in skippedColumns,
// while a known subject is accepted at any length.
constexpr int kMaxSubjectNameLength = 20;

// A subject column: a subject of the class, or a name the import will add.
struct SubjectColumn {
    // Position in the header row, counted from 0. Data cells are read at the same position, so it
    // must stay the sheet's own column even after other columns are dropped from the list.
    int index = 0;
    // Either this or newName is filled, not both: readHeader and resolveSubjectHeader leave the
    // other one empty.
    std::optional<Subject> subject;
    QString newName;

    QString title() const { return subject ? SubjectCatalog::title(subject->code()) : newName; }
    // Decides which columns count as the same subject. The "new:" prefix keeps a new name from
    // being taken for an equal catalog code, and the compacted name gives two spellings that
    // compact alike one key.
    QString code() const { return subject ? subject->code() : QStringLiteral("new:") + ExcelIO::compactHeader(newName); }
};

// The column of 学号 or 姓名: headed by the title itself it beats another
// wording (学籍号), wherever they stand; of two headed alike the rightmost.
struct KeyColumn {
    std::optional<int> index;
    bool exact = false;

    // Relies on being called from left to right. An exact heading at 0 stays when another wording
    // is offered at 3; another wording at 0 gives way to an exact one at 3; of two exact ones at 0
    // and 3, column 3 is kept.
    void offer(int column, bool isExact)
    {
        if (isExact || !exact) {
            index = column;
            exact = isExact;
        }
    }
};

// Carries one sheet through the steps of parseAllSubjectsTable. Each step reads what earlier ones
// left here, so their order matters: columns first, then groups, then rows.
struct AllSubjectsParse {
    KeyColumn numberColumn;
    KeyColumn nameColumn;
    std::optional<int> classColumn;
    ClassColumn classes;
    FirstRows firstRows;
    StudentMatches studentMatches;
    QList<SubjectColumn> subjectColumns;
    QStringList skippedColumns;
    // Headings that belong to a subject but whose role is not the raw score. They are reported in
    // the preview and fill no exam.
    QStringList derivedColumns;
    QStringList columnsWithoutScores;
    QList<ExamGroup> groups;
    // From SubjectColumn::code() to a position in groups. It holds positions rather than pointers
    // because appending may move the list's elements, so groups must not be reordered or shortened
    // once this is filled.
    QHash<QString, qsizetype> groupByCode;
    GradeExcelImportResult result;
    QSet<QString> matchedStudents;
    // Counts readable scores in a preview as well as in an import. result.scoresWritten rises
    // beside it, but only when scores are written.
    int estimatedScores = 0;
};

// The column a header cell names, for finding the header row: 学号, 姓名
// and the other headers that are no subject by their own name, a known
// subject by its code.
QString allSubjectsColumnOf(const QString& cell)
{
    const QString key = headerKey(cell);
    if (key == QStringLiteral("学号") || key == QStringLiteral("姓名") || isNonSubjectHeader(key)) {
        return key;
    }
    // Subject::other() serves as "no match" here, so an empty cell takes that value without a
    // search, and a heading that would become a new subject does not help to find the header row.
    const Subject subject = key.isEmpty() ? Subject::other() : SubjectCatalog::match(cell.trimmed());
    // The prefix keeps subject codes apart from plain header names such as 学号 in the set of
    // columns handed to the rule.
    return subject == Subject::other() ? QString() : QStringLiteral("科目:") + subject.code();
}

// The header is the row with 学号 or 姓名; a row of subjects below it (under
// a group title such as 各科成绩) gives the subjects.
const SheetHeaderRow::Rule& allSubjectsHeader()
{
    static const SheetHeaderRow::Rule rule{allSubjectsColumnOf,
                                           [](const QSet<QString>& columns) {
                                               return columns.contains(QStringLiteral("学号")) ||
                                                      columns.contains(QStringLiteral("姓名"));
                                           },
                                           {QStringLiteral("学号"), QStringLiteral("姓名")}};
    return rule;
}

// The subject a header names; a name no subject has becomes a new one unless
// the class could not keep it.
std::optional<SubjectColumn> resolveSubjectHeader(const QString& header, int index)
{
    // A heading that cleaning refuses becomes an empty text and so gives no column, like a blank
    // heading.
    const QString text = SheetCellText::cleaned(header, SheetCellText::kName).value_or(QString());
    if (text.isEmpty() || isNonSubjectHeader(headerKey(text))) {
        return std::nullopt;
    }
    // Tried before the plain match so that a heading in the export's form yields the subject
    // inside it. If the catalog does not know that subject, the whole heading goes through the
    // steps below.
    if (const std::optional<QString> exported = exportedExamSubject(text)) {
        const Subject subject = SubjectCatalog::match(*exported);
        if (subject != Subject::other()) {
            return SubjectColumn{index, subject, {}};
        }
    }
    const Subject subject = SubjectCatalog::match(text);
    if (subject != Subject::other()) {
        return SubjectColumn{index, subject, {}};
    }
    if (TextCleanup::characterCount(text) > kMaxSubjectNameLength) {
        return std::nullopt;
    }
    return SubjectColumn{index, std::nullopt, text};
}

// The order of the branches matters: number, name and class columns are taken first, then headings
// that name a subject together with a role, then known non-subject headings, and only what remains
// may become a new subject. Moving the last step up could turn an ordinary column into a subject.
void readHeader(const SheetTable& table, AllSubjectsParse& parse)
{
    const QStringList& header = table.rows.first().cells;
    CatalogMatches catalog;
    for (int index = 0; index < header.size(); ++index) {
        const QString key = headerKey(header.at(index));
        // True when headerKey left the compacted heading as it was. For 学籍号 the key is 学号 but the
        // compacted text is still 学籍号, so it is offered as another wording.
        const bool exact = ExcelIO::compactHeader(header.at(index)) == key;
        if (key == QStringLiteral("学号")) {
            parse.numberColumn.offer(index, exact);
        } else if (key == QStringLiteral("姓名")) {
            parse.nameColumn.offer(index, exact);
        } else if (key == QStringLiteral("班级")) {
            // No exactness is kept here, so the rightmost 班级 column wins.
            parse.classColumn = index;
        } else if (const std::optional<GradeSubjectHeader> ofSubject =
                       GradeSubjectHeader::read(key, catalog)) {
            if (ofSubject->role == GradeSubjectHeader::Role::rawScore) {
                parse.subjectColumns.append({index, catalog.subject(ofSubject->subjectName), {}});
            } else {
                parse.derivedColumns.append(header.at(index).trimmed());
            }
        } else if (isNonSubjectHeader(key)) {
            // Known non-subject headings are passed over without a note; skippedColumns is for
            // headings nobody could place.
            continue;
        } else if (const std::optional<SubjectColumn> column =
                       resolveSubjectHeader(header.at(index), index)) {
            parse.subjectColumns.append(*column);
        } else if (!header.at(index).trimmed().isEmpty()) {
            parse.skippedColumns.append(header.at(index).trimmed());
        }
    }
    // Looked at after the loop because the columns may stand in any order. One of the two is
    // enough, as a missing column simply reads as empty text in readRow.
    if (!parse.numberColumn.index && !parse.nameColumn.index) {
        throw StudentStoreError::invalid(table.refusalNamingSheet(QStringLiteral("表头需包含「学号」或「姓名」。")));
    }
    if (parse.subjectColumns.isEmpty()) {
        throw StudentStoreError::invalid(table.refusalNamingSheet(
            QStringLiteral("没有识别到科目列。请用「学号、姓名 + 各科成绩」格式，或先下载全科模板。")));
    }
}

// Every subject column fills one exam: two columns of one subject (the
// 成绩总表's 期中考试 and 月考一 of 语文) cannot both be this exam's.
void requireOneColumnPerSubject(const SheetTable& table, const AllSubjectsParse& parse)
{
    // Each column is also compared with itself, so a subject used once collects one heading and
    // only a second one brings the refusal. The message lists the clashing headings in sheet
    // order.
    for (const SubjectColumn& column : parse.subjectColumns) {
        QStringList headers;
        for (const SubjectColumn& other : parse.subjectColumns) {
            if (other.code() == column.code()) {
                headers.append(QStringLiteral("「") + table.rows.first().cells.at(other.index).trimmed() +
                               QStringLiteral("」"));
            }
        }
        if (headers.size() > 1) {
            throw StudentStoreError::invalid(
                headers.join(QString()) + QStringLiteral("都是") + column.title() +
                QStringLiteral("，一科只能有一列成绩。请只留下本场考试的那一列后再导入。"));
        }
    }
}

void formGroups(const QString& title, const GradeAllSubjectsImportMeta& meta, AllSubjectsParse& parse)
{
    // Read once for all columns, so that each subject is looked up in the same list of exams.
    const QList<ScoreExam> exams = StudentStore::shared().listExams();
    const QString owner = ClassStore::shared().currentClassId();
    for (const SubjectColumn& column : std::as_const(parse.subjectColumns)) {
        if (parse.groupByCode.contains(column.code())) {
            continue;
        }
        ExamGroup group;
        // A name the import will add has no subject to compare, so it always starts a new exam. A
        // known subject reuses the exam that existingExam finds for this title and date.
        const std::optional<ScoreExam> existing =
            column.subject ? existingExam(exams, title, meta.examDate, *column.subject) : std::nullopt;
        if (existing) {
            group.exam = *existing;
            group.isNew = false;
        } else {
            // Kind, date and full score from the import's settings go only into a new exam; one
            // that exists keeps what it has stored. For a new name the subject stays
            // Subject::other() and newSubjectName carries the text.
            group.exam = ScoreExam::blank(owner);
            group.exam.title = title;
            group.exam.subject = column.subject.value_or(Subject::other());
            group.newSubjectName = column.newName;
            group.exam.examKind = meta.examKind;
            group.exam.examDate = meta.examDate;
            group.exam.fullScore = SubjectCatalog::defaultFullScore(group.exam.subject, meta.stage);
        }
        parse.groups.append(group);
        parse.groupByCode.insert(column.code(), parse.groups.size() - 1);
    }
}

// Gives empty text both for a column the sheet lacks and for a row shorter than the header, so
// callers need no bounds check.
QString cell(const QStringList& cells, std::optional<int> column)
{
    return column && *column < cells.size() ? cells.at(*column).trimmed() : QString();
}

// A subject column filled without a single number (letters such as A/B or
// 合格/优秀, or a mark for every student) holds no score: it makes no exam.
// A column left empty still does, for a sheet filled in later.
void dropColumnsWithoutScores(const SheetTable& table, AllSubjectsParse& parse)
{
    const QList<NumberedRow> rows = table.rows.mid(1);
    // One number anywhere keeps the column. With A, B and a blank, filled ends true and the column
    // is dropped; with 90 and A it stays, and readRow then notes the A as unreadable unless it is
    // a blank mark; with blanks alone filled stays false and it is kept.
    const auto withoutScores = [&](const SubjectColumn& column) {
        bool filled = false;
        for (const NumberedRow& row : rows) {
            const QString text = cell(row.cells, column.index);
            if (GradeScoreText::number(text)) {
                return false;
            }
            filled = filled || !text.isEmpty();
        }
        return filled;
    };
    QList<SubjectColumn> scored;
    for (const SubjectColumn& column : std::as_const(parse.subjectColumns)) {
        if (withoutScores(column)) {
            parse.columnsWithoutScores.append(table.rows.first().cells.at(column.index).trimmed());
        } else {
            scored.append(column);
        }
    }
    parse.subjectColumns = scored;
}

void readRow(const NumberedRow& row, const SheetTable& table, const SheetRowStudents& students,
             bool writeScores, AllSubjectsParse& parse)
{
    const QStringList& header = table.rows.first().cells;
    const QString number = cell(row.cells, parse.numberColumn.index);
    const QString name = cell(row.cells, parse.nameColumn.index);
    // A row with neither number nor name is passed over without a note. Compacting first lets a
    // cell that holds nothing but what compactHeader removes count as empty.
    if (ExcelIO::compactHeader(number).isEmpty() && ExcelIO::compactHeader(name).isEmpty()) {
        return;
    }
    // Stands before the student search, so that rows of other classes are counted instead of being
    // noted as students not found.
    if (parse.classes.isOtherClass(row)) {
        ++parse.result.otherClassRows;
        return;
    }
    const std::optional<QString> student =
        parse.studentMatches.find(students, row.rowNumber, number, name, parse.result.skipped);
    if (!student) {
        return;
    }
    // The student's first row takes the place before any score is looked at; a later row of the
    // same student is noted and gives no scores.
    if (const std::optional<QString> again = parse.firstRows.repeated(*student, row.rowNumber)) {
        parse.result.skipped.append({row.rowNumber, *again});
        return;
    }
    parse.matchedStudents.insert(*student);
    for (const SubjectColumn& column : std::as_const(parse.subjectColumns)) {
        const QString text = cell(row.cells, column.index);
        if (text.isEmpty()) {
            // A formula saved without its result reads as empty text, so it gets a note here; a
            // truly empty cell is passed over silently.
            if (std::optional<SkippedSheetRow> formula =
                    formulaWithoutResult(table, row.rowNumber, column.index, header.value(column.index))) {
                parse.result.skipped.append(*formula);
            }
            continue;
        }
        // Must come before the number is read, or a mark that stands for no score would be noted
        // as a wrong format.
        if (GradeScoreText::isBlankMark(text)) {
            continue;
        }
        const std::optional<double> score = GradeScoreText::number(text);
        if (!score) {
            parse.result.skipped.append({row.rowNumber, column.title() + QStringLiteral(" 分数格式不正确")});
            continue;
        }
        ++parse.estimatedScores;
        if (writeScores) {
            // value() would return 0, the first group, for an unknown code. That cannot happen as
            // long as formGroups has run over the same subjectColumns. The row, column and heading
            // go along to tie the score to its cell.
            parse.groups[parse.groupByCode.value(column.code())].setScore(
                *student, *score, {row.rowNumber, column.index, header.at(column.index).trimmed()});
            ++parse.result.scoresWritten;
        }
    }
}

AllSubjectsParse parseAllSubjectsTable(const SheetTable& table, const GradeAllSubjectsImportMeta& meta,
                                       bool writeScores)
{
    const QList<NumberedRow>& rows = table.rows;
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    ClassStore::shared().requireCurrentClassId();
    AllSubjectsParse parse;
    readHeader(table, parse);
    // Goes before the check for doubled subjects, so that a column of letters beside a column of
    // numbers for the same subject is dropped instead of causing a refusal.
    dropColumnsWithoutScores(table, parse);
    requireOneColumnPerSubject(table, parse);
    parse.classes = ClassColumn::ofCurrentClass(parse.classColumn, rows.mid(1));
    const QString title = TextCleanup::cleanedName(meta.examTitle);
    // The title is demanded only for writing; a preview may be made before the user has entered
    // one.
    if (writeScores && title.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请填写考试名称"));
    }
    formGroups(title, meta, parse);
    const SheetRowStudents students = studentsOfCurrentClass();
    for (const NumberedRow& row : rows.mid(1)) {
        readRow(row, table, students, writeScores, parse);
    }
    return parse;
}

} // namespace

GradeAllSubjectsImportPreview previewAllSubjectsImport(const QString& path,
                                                       const GradeAllSubjectsImportMeta& meta,
                                                       const QString& sheetName)
{
    // Must precede reading the sheet, because finding the header row and resolving the columns
    // both ask SubjectCatalog.
    SubjectCatalog::refreshCustomCache();
    GradeAllSubjectsImportPreview preview;
    // Without a table the preview goes back with just what readTable put into preview.sheet.
    const std::optional<SheetTable> table =
        readTable(path, allSubjectsHeader(), sheetName, studentsOfCurrentClass(), preview.sheet);
    if (!table) {
        return preview;
    }
    if (table->rows.size() < 2) {
        throw StudentStoreError::invalid(QStringLiteral("表格里没有学生数据"));
    }
    // With false the groups are formed but receive no scores, and nothing is saved.
    const AllSubjectsParse parse = parseAllSubjectsTable(*table, meta, false);
    requireScoresOrNoFormulas(parse.estimatedScores, parse.result.skipped);
    requireRowsOfThisClass(parse.classes, parse.estimatedScores);
    parse.studentMatches.requireSomeFound(*table);
    if (parse.estimatedScores == 0 && parse.result.otherClassRows > 0) {
        throw nothingRead(parse.result.otherClassRows);
    }
    // Counts matched students even when none of their cells holds a score, so it can exceed the
    // number of students who get one.
    preview.studentCount = int(parse.matchedStudents.size());
    preview.subjectCount = int(parse.subjectColumns.size());
    for (const SubjectColumn& column : parse.subjectColumns) {
        preview.subjectTitles.append(column.title());
        if (!column.subject && !preview.newSubjectNames.contains(column.newName)) {
            preview.newSubjectNames.append(column.newName);
        }
    }
    preview.estimatedScores = parse.estimatedScores;
    preview.skippedColumns = parse.skippedColumns;
    preview.derivedColumns = parse.derivedColumns;
    preview.columnsWithoutScores = parse.columnsWithoutScores;
    preview.guesses = parse.studentMatches.guesses();
    return preview;
}

GradeExcelImportResult importAllSubjects(const QString& path, const GradeAllSubjectsImportMeta& meta,
                                         const QString& sheetName)
{
    SubjectCatalog::refreshCustomCache();
    const SheetTable table =
        readTableOrRefuse(path, allSubjectsHeader(), sheetName, studentsOfCurrentClass());
    AllSubjectsParse parse = parseAllSubjectsTable(table, meta, true);
    requireScoresOrNoFormulas(parse.result.scoresWritten, parse.result.skipped);
    requireRowsOfThisClass(parse.classes, parse.result.scoresWritten);
    parse.studentMatches.requireSomeFound(table);
    // Every check stands before saveGroups, so a sheet refused by one of them leaves the stored
    // exams as they were.
    requireScoresInRange(parse.groups);
    saveGroups(parse.groups, parse.result, meta.stage);
    return parse.result;
}

} // namespace GradeExcelService
