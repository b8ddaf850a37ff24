/*
 * Moves comments between the student store and spreadsheets, and writes the sentence bank out as a
 * workbook. Preview and import share one path: planSheet finds the header, checks the columns and
 * turns the rows into PlannedRows, which previewFile only counts and importFile stores. Going
 * through the same plan keeps the numbers the teacher confirms in line with what is then written.
 * The preview hands nothing on to the import, so each call reads the students and the sheet again.
 * Template, export and import use the same headings and column order.
 */
#include "comments/CommentExcelService.h"

#include "comments/CommentBank.h"
#include "comments/CommentBankStore.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/RowStudentTally.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SheetRowStudents.h"
#include "storage/CommentComposer.h"
#include "storage/CommentKind.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentComment.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Besides being printed in the header row, these strings are the keys the import looks columns up
// by, so the alias table has to point at exactly them.
const QString kKind = QStringLiteral("评语类型");
const QString kTitle = QStringLiteral("标题");
const QString kBody = QStringLiteral("评语");

QString writeWorkbook(const QString& fileName, const QString& sheetName, const SheetRows& rows)
{
    return ExportFile::write(fileName, ExcelIO::writeXLSX(sheetName, rows));
}

QString tagsCell(const CommentTagSet& tags)
{
    // A snippet without tags gets a word of its own instead of a blank cell.
    if (tags.isEmpty()) {
        return QStringLiteral("通用");
    }
    QStringList codes;
    for (const CommentTag tag : tags) {
        codes << storedCode(tag);
    }
    // Sorting makes the cell independent of the set's iteration order, so the same tags give the
    // same text.
    std::sort(codes.begin(), codes.end());
    return codes.join(QStringLiteral("、"));
}

void requireColumns(const SheetImportConventions::HeaderMap& columns)
{
    // Either column is enough to look a student up. The map is keyed by the main headings, so a
    // column under an accepted alias passes too.
    if (!columns.contains(StudentSheetHeadings::numberTitle()) &&
        !columns.contains(StudentSheetHeadings::nameTitle())) {
        throw StudentStoreError::invalid(QStringLiteral("表头需包含「学号」或「姓名」，以及「评语」。"));
    }
    if (!columns.contains(kBody)) {
        throw StudentStoreError::invalid(QStringLiteral("表头需包含「评语」。请先下载模板。"));
    }
}

// A student's comment of one kind: she has at most one.
QString commentKey(const QString& studentId, CommentKind kind)
{
    // Export and preview both look comments up by this key, so the stored side and the sheet side
    // have to build it here.
    return studentId + QLatin1Char('|') + storedCode(kind);
}

// The template's two rows under its header: students 2024001 张三 and 2024002 李四.
SheetRows templateSamples()
{
    const QString title = CommentComposer::defaultTitle(CommentKind::TermEnd);
    return {
        {QStringLiteral("2024001"), QStringLiteral("张三"), QStringLiteral("期末评语"), title,
         QStringLiteral(
             "张三本学期学习态度端正，课堂上能认真听讲，作业完成及时。希望他继续保持，再自信一些。")},
        {QStringLiteral("2024002"), QStringLiteral("李四"), QStringLiteral("进步寄语"), title,
         QStringLiteral("李四近阶段进步明显，订正更认真了。请她把错题真正弄懂，下学期会更稳。")},
    };
}

SheetRowStudents studentsOfCurrentClass()
{
    // 0 and 1 are the positions of number and name within a sample row. They have to follow if the
    // columns are ever reordered.
    return SheetRowStudents::ofCurrentClass(SheetRowStudents::samplesOf(templateSamples(), 0, 1));
}

// Choosing the worksheet and planning its rows both use this rule, so the two agree on which row
// is the header.
const SheetHeaderRow::Rule& commentHeader()
{
    // A title or a date line may stand above the header.
    static const SheetHeaderRow::Rule rule = SheetHeaderRow::namingStudents(
        CommentExcelService::aliases(), CommentExcelService::headers(), {kBody});
    return rule;
}

// One row of the sheet as the import will treat it: a comment to store, a
// row to name as skipped, or neither.
struct PlannedRow {
    // The row's number in the sheet, kept so that a skipped row can be named to the teacher.
    int row = 0;
    // Stays empty for a skipped row; previewFile relies on that when it counts replacements.
    QString studentId;
    CommentKind kind = CommentKind::TermEnd;
    QString title;
    QString body;
    // Set when the row is listed as skipped.
    std::optional<SkippedSheetRow> skipped;

    // Copies the current row number, so row has to be set before this is called.
    void skip(const QString& reason) { skipped = SkippedSheetRow{row, reason}; }
};

// Why the row's student is nobody; nothing when it is found.
std::optional<QString> studentRefusal(const RowStudent& student)
{
    // A blank row would fall into the default branch and pass as found, so planRow has to drop
    // blank rows before asking.
    switch (student.kind) {
    case RowStudent::Kind::sample:
        return RowStudent::sampleReason();
    case RowStudent::Kind::otherStudent:
        return student.otherStudentReason();
    case RowStudent::Kind::notFound:
        // With two or more students of that name the row cannot be assigned by name, so the
        // teacher is asked for the number instead.
        return student.namesakes > 1 ? QStringLiteral("姓名重复，请填写学号")
                                     : QStringLiteral("未找到对应学生");
    default:
        return std::nullopt;
    }
}

// The plan of one row; nothing for a row without number and name, and for
// the export's empty row of a student without comments.
std::optional<PlannedRow> planRow(const NumberedRow& numbered,
                                  const SheetImportConventions::HeaderMap& columns,
                                  const SheetRowStudents& students, RowStudentTally& tally)
{
    using SheetImportConventions::value;
    const QStringList& cells = numbered.cells;
    const RowStudent student = students.find(value(StudentSheetHeadings::numberTitle(), cells, columns),
                                             value(StudentSheetHeadings::nameTitle(), cells, columns));
    // Leaves before the tally, so empty lines do not count as students that were not found.
    if (student.kind == RowStudent::Kind::blank) {
        return std::nullopt;
    }
    PlannedRow planned;
    planned.row = numbered.rowNumber;
    planned.body =
        SheetCellText::cleaned(value(kBody, cells, columns), SheetCellText::kText).value_or(QString());
    // The kind is settled before the title is judged, because the default title depends on it.
    planned.kind = matchCommentKind(value(kKind, cells, columns));
    planned.title =
        SheetCellText::cleaned(value(kTitle, cells, columns), SheetCellText::kName).value_or(QString());
    // Tested first, so a template row left in the sheet never reaches the tally and is reported as
    // a sample even when its comment was cleared.
    if (student.kind == RowStudent::Kind::sample) {
        planned.skip(RowStudent::sampleReason());
    } else if (planned.body.isEmpty()) {
        // The export's row for a student without comments holds nothing to
        // read; a row the teacher titled is named.
        if (CommentComposer::isDefaultTitle(planned.kind, planned.title)) {
            return std::nullopt;
        }
        planned.skip(QStringLiteral("评语为空"));
    } else {
        // Counted before the refusal is looked at, because the tally needs the misses as well as
        // the hits to tell whether the sheet belongs to another class. Rows without a comment have
        // no say in that.
        tally.count(student, students.nameOf(student.studentId));
        if (const std::optional<QString> refusal = studentRefusal(student)) {
            planned.skip(*refusal);
        } else {
            planned.studentId = student.studentId;
        }
    }
    // Filled in last, so the default-title test above sees what the sheet holds and not a title
    // supplied here.
    if (planned.title.isEmpty()) {
        planned.title = CommentComposer::defaultTitle(planned.kind);
    }
    return planned;
}

// Every row of the sheet as the import will treat it, in order.
struct CommentPlan {
    QList<PlannedRow> rows;
    // How the rows' students were found; planRow feeds it, planSheet refuses the sheet by it and
    // the preview takes its name guesses from it.
    RowStudentTally tally;
};

CommentPlan planSheet(const SheetTable& table, const SheetRowStudents& students)
{
    // The list starts at the header row, so first() is the header in everything below.
    const QList<NumberedRow> rows = SheetHeaderRow::fromHeader(table.rows, commentHeader());
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    const SheetImportConventions::HeaderMap columns =
        SheetImportConventions::columnIndex(rows.first().cells, CommentExcelService::aliases());
    requireColumns(columns);
    CommentPlan plan;
    // Every row ends as one planned entry or as none, in sheet order. A sheet with only a header
    // does not enter the loop.
    for (const NumberedRow& row : rows.sliced(1)) {
        // The comment, its kind and title, or a student left to formulas.
        if (std::optional<SkippedSheetRow> formula =
                table.firstFormulaInStudentRow(row, rows.first().cells, columns, {kBody, kKind, kTitle})) {
            // The values follow PlannedRow's field order: row, studentId, kind, title, body,
            // skipped. With id and body empty, the preview counts the row neither as a comment nor
            // as a replacement.
            plan.rows.append({formula->row, {}, {}, {}, {}, formula});
            continue;
        }
        // A title or a comment too long to store leaves its row out.
        if (std::optional<SkippedSheetRow> tooLong = SheetCellText::firstTooLong(
                row, rows.first().cells, columns,
                {{kTitle, SheetCellText::kName}, {kBody, SheetCellText::kText}})) {
            plan.rows.append({tooLong->row, {}, {}, {}, {}, tooLong});
            // Rows set aside here or for a formula never reach planRow, so they do not enter the
            // tally either.
            continue;
        }
        if (std::optional<PlannedRow> planned = planRow(row, columns, students, plan.tally)) {
            plan.rows.append(*planned);
        }
    }
    // Another class's sheet is refused before anything is written, not "imported" as nothing.
    if (const std::optional<QString> refusal = plan.tally.noneFound(QStringLiteral("评语表"))) {
        throw StudentStoreError::invalid(table.refusalNamingSheet(*refusal));
    }
    return plan;
}

} // namespace

namespace CommentExcelService {

const QStringList& headers()
{
    // The sample rows and the export's rows list their cells in this order, so a change here has
    // to be made there as well.
    static const QStringList list{StudentSheetHeadings::numberTitle(), StudentSheetHeadings::nameTitle(),
                                  kKind, kTitle, kBody};
    return list;
}

const SheetImportConventions::AliasTable& aliases()
{
    // Maps a heading found in a sheet to one of ours: a column headed 班主任评语 is read as 评语. As a
    // heading 期末评语 also means the text column, although in a 评语类型 cell the same words name a kind.
    static const SheetImportConventions::AliasTable table = StudentSheetHeadings::withNumberAndNameAliases({
        {QStringLiteral("类型"), kKind},
        {QStringLiteral("评语类别"), kKind},
        {QStringLiteral("类别"), kKind},
        {QStringLiteral("评语标题"), kTitle},
        {QStringLiteral("学期"), kTitle},
        {QStringLiteral("内容"), kBody},
        {QStringLiteral("评语内容"), kBody},
        {QStringLiteral("教师评语"), kBody},
        {QStringLiteral("班主任评语"), kBody},
        {QStringLiteral("期末评语"), kBody},
    });
    return table;
}

QString templateFile()
{
    const SheetRows rows = SheetRows{headers()} + templateSamples();
    return writeWorkbook(QStringLiteral("评语导入模板.xlsx"), QStringLiteral("评语"), rows);
}

QString exportComments()
{
    StudentStore& store = StudentStore::shared();
    const QList<StudentListItem> students = store.list();
    QHash<QString, StudentComment> byKey;
    for (const StudentComment& comment : store.listAllComments()) {
        // The list is newest first, so the first of a key is the one exported.
        const QString key = commentKey(comment.studentLocalId, comment.kind);
        // insert replaces an existing value, so without this test the oldest comment of a key
        // would win.
        if (!byKey.contains(key)) {
            byKey.insert(key, comment);
        }
    }
    SheetRows rows{headers()};
    // Default kind, default title and no text is just the combination planRow passes over in
    // silence, so a row the teacher leaves untouched is not reported as skipped on the way back
    // in.
    const auto blankRow = [](const QString& number, const QString& name) {
        return QStringList{number, name, commentKindTitle(CommentKind::TermEnd),
                           CommentComposer::defaultTitle(CommentKind::TermEnd), QString()};
    };
    for (const StudentListItem& student : students) {
        // An unchanged size after the kinds loop means the student has no comment. A student with
        // two kinds gets two rows, one with none gets a single blank row.
        const qsizetype before = rows.size();
        for (const CommentKind kind : allCases<CommentKind>()) {
            const auto found = byKey.constFind(commentKey(student.localId, kind));
            if (found != byKey.constEnd()) {
                rows.append(
                    {student.studentNo, student.name, commentKindTitle(kind), found->title, found->body});
            }
        }
        if (rows.size() == before) {
            rows.append(blankRow(student.studentNo, student.name));
        }
    }
    // A class without students still gets one row under the header; with neither number nor name,
    // the import ignores it.
    if (students.isEmpty()) {
        rows.append(blankRow(QString(), QString()));
    }
    return writeWorkbook(QStringLiteral("评语表_") + StudentDateFormat::day(CommentComposer::today()) +
                             QStringLiteral(".xlsx"),
                         QStringLiteral("评语"), rows);
}

QString exportBank()
{
    QList<CommentBankGroup> groups;
    // A bank that cannot be read does not fail the export; the built-in sentences are written
    // instead.
    try {
        groups = CommentBankStore::shared().grouped();
    } catch (const std::exception&) {
        groups = CommentBank::builtinGrouped();
    }
    SheetRows rows{{QStringLiteral("分类"), QStringLiteral("适用情况"), QStringLiteral("评语")}};
    for (const CommentBankGroup& group : groups) {
        // One row per sentence, so a category without sentences does not appear in the file.
        for (const CommentSnippet& snippet : group.snippets) {
            rows.append({group.category.title, tagsCell(snippet.tags), snippet.text});
        }
    }
    return writeWorkbook(QStringLiteral("评语库.xlsx"), QStringLiteral("评语库"), rows);
}

CommentImportPreview previewFile(const QString& path, const QString& sheetName)
{
    CommentImportPreview preview;
    const SheetRowStudents students = studentsOfCurrentClass();
    const std::optional<SheetTable> table = SheetPick::read(
        path, sheetName, [&](const SheetTable& sheet) { return students.evidence(sheet, commentHeader()); },
        preview.sheet);
    // No table means the choice among the sheets is still open: the counts stay zero and
    // preview.sheet carries the choice back.
    if (!table) {
        return preview;
    }
    const CommentPlan plan = planSheet(*table, students);
    QSet<QString> stored;
    for (const StudentComment& comment : StudentStore::shared().listAllComments()) {
        stored.insert(commentKey(comment.studentLocalId, comment.kind));
    }
    for (const PlannedRow& row : plan.rows) {
        // PlannedRow has no mark for samples, so they are recognised by their reason text.
        const bool sample = row.skipped && row.skipped->reason == RowStudent::sampleReason();
        // Rows with text count even when their student was not found. Two samples, three good rows
        // and one unknown student with a comment make 4.
        preview.comments += !row.body.isEmpty() && !sample ? 1 : 0;
        // Only rows that will be written carry a student id, so replacing never exceeds the good
        // rows, 3 in that example.
        preview.replacing +=
            !row.studentId.isEmpty() && stored.contains(commentKey(row.studentId, row.kind)) ? 1 : 0;
    }
    preview.guesses = plan.tally.guesses();
    return preview;
}

CommentExcelImportResult importFile(const QString& path, const QString& sheetName)
{
    const SheetRowStudents students = studentsOfCurrentClass();
    SheetPick pick;
    // Gives a table or throws, whereas the preview can come back with the choice of sheet still
    // open.
    const SheetTable table = SheetPick::readOrRefuse(
        path, sheetName, [&](const SheetTable& sheet) { return students.evidence(sheet, commentHeader()); },
        pick);
    // Planned outside the transaction, so a sheet refused as a whole throws before any write has
    // begun.
    const CommentPlan plan = planSheet(table, students);
    CommentExcelImportResult result;
    // One commit for the file; a row that fails is skipped and the others stay.
    SQLiteDatabase::shared().transaction([&] {
        for (const PlannedRow& row : plan.rows) {
            if (row.skipped) {
                result.skipped.append(*row.skipped);
                continue;
            }
            // The inner transaction limits a failure to its own row. Only KivoraError is turned
            // into a skipped row; another exception leaves the loop and the outer transaction too.
            try {
                // One announcement for the whole file instead of one per row.
                SQLiteDatabase::shared().transaction([&] {
                    StudentStore::shared().upsertComment(row.studentId, row.kind, row.title, row.body,
                                                         QStringLiteral("import"), false);
                });
                // Reached only when the row's transaction returned without throwing. It counts
                // rows, not students.
                ++result.written;
            } catch (const KivoraError& error) {
                result.skipped.append({row.row, error.userMessage()});
            }
        }
    });
    // Posted after the outer transaction has ended, so observers that read the store again find
    // the finished import. It names no part, which makes the comment screen reload everything.
    if (result.written > 0) {
        StoreNotifications::post(StoreNotifications::studentDataDidChange);
    }
    return result;
}

} // namespace CommentExcelService
