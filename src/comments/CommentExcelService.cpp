#include "comments/CommentExcelService.h"

#include "comments/CommentBank.h"
#include "comments/CommentBankStore.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/CommentComposer.h"
#include "storage/CommentKind.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentComment.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberIndex.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <QHash>
#include <algorithm>

namespace {

const QString kKind = QStringLiteral("评语类型");
const QString kTitle = QStringLiteral("标题");
const QString kBody = QStringLiteral("评语");

QString writeWorkbook(const QString& fileName, const QString& sheetName, const SheetRows& rows)
{
    return ExportFile::write(fileName, ExcelIO::writeXLSX(sheetName, rows));
}

QString tagsCell(const CommentTagSet& tags)
{
    if (tags.isEmpty()) {
        return QStringLiteral("通用");
    }
    QStringList codes;
    for (const CommentTag tag : tags) {
        codes << storedCode(tag);
    }
    std::sort(codes.begin(), codes.end());
    return codes.join(QStringLiteral("、"));
}

// The class's students by cleaned number (leading zeros aside) and by
// compacted name. Unlike the seating import, a number nobody has falls back
// to the name.
class StudentMatcher {
public:
    explicit StudentMatcher(const QList<StudentListItem>& students)
    {
        for (const StudentListItem& student : students) {
            byNumber_.add(SheetTextCleanup::studentNumber(student.studentNo), student.localId);
            byName_[ExcelIO::compactHeader(student.name)].append(student.localId);
        }
    }

    // The student's local id, or empty with the reason the row is skipped.
    QString match(const QString& number, const QString& name, QString& skipReason) const
    {
        if (const std::optional<QString> found = byNumber_.find(number)) {
            return *found;
        }
        const QStringList named = byName_.value(name);
        if (named.size() == 1) {
            return named.first();
        }
        skipReason =
            named.isEmpty() ? QStringLiteral("未找到对应学生") : QStringLiteral("姓名重复，请填写学号");
        return {};
    }

private:
    StudentNumberIndex byNumber_;
    QHash<QString, QStringList> byName_;
};

void requireColumns(const SheetImportConventions::HeaderMap& columns)
{
    if (!columns.contains(StudentSheetHeadings::numberTitle()) &&
        !columns.contains(StudentSheetHeadings::nameTitle())) {
        throw StudentStoreError::invalid(QStringLiteral("表头需包含「学号」或「姓名」，以及「评语」。"));
    }
    if (!columns.contains(kBody)) {
        throw StudentStoreError::invalid(QStringLiteral("表头需包含「评语」。请先下载模板。"));
    }
}

struct RowOutcome {
    bool stored = false;
    // Set when the row is listed as skipped; a row without number and name is
    // neither stored nor listed.
    QString skipReason;
};

RowOutcome importRow(const QStringList& cells, const SheetImportConventions::HeaderMap& columns,
                     const StudentMatcher& students)
{
    using SheetImportConventions::value;
    const QString number =
        SheetTextCleanup::studentNumber(value(StudentSheetHeadings::numberTitle(), cells, columns));
    const QString name = ExcelIO::compactHeader(value(StudentSheetHeadings::nameTitle(), cells, columns));
    if (number.isEmpty() && name.isEmpty()) {
        return {};
    }
    const QString body =
        SheetCellText::cleaned(value(kBody, cells, columns), SheetCellText::kText).value_or(QString());
    const CommentKind kind = matchCommentKind(value(kKind, cells, columns));
    QString title =
        SheetCellText::cleaned(value(kTitle, cells, columns), SheetCellText::kName).value_or(QString());
    if (body.isEmpty()) {
        // The export's row for a student without comments holds nothing to
        // read; a row the teacher titled is named.
        return CommentComposer::isDefaultTitle(kind, title) ? RowOutcome{}
                                                            : RowOutcome{false, QStringLiteral("评语为空")};
    }
    QString skipReason;
    const QString studentId = students.match(number, name, skipReason);
    if (studentId.isEmpty()) {
        return {false, skipReason};
    }
    if (title.isEmpty()) {
        title = CommentComposer::defaultTitle(kind);
    }
    try {
        // One announcement for the whole file instead of one per row.
        SQLiteDatabase::shared().transaction([&] {
            StudentStore::shared().upsertComment(studentId, kind, title, body, QStringLiteral("import"),
                                                 false);
        });
    } catch (const KivoraError& error) {
        return {false, error.userMessage()};
    }
    return {true, {}};
}

} // namespace

namespace CommentExcelService {

const QStringList& headers()
{
    static const QStringList list{StudentSheetHeadings::numberTitle(), StudentSheetHeadings::nameTitle(),
                                  kKind, kTitle, kBody};
    return list;
}

const SheetImportConventions::AliasTable& aliases()
{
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
    const QString title = CommentComposer::defaultTitle(CommentKind::TermEnd);
    const SheetRows rows{
        headers(),
        {QStringLiteral("2024001"), QStringLiteral("张三"), QStringLiteral("期末评语"), title,
         QStringLiteral(
             "张三本学期学习态度端正，课堂上能认真听讲，作业完成及时。希望他继续保持，再自信一些。")},
        {QStringLiteral("2024002"), QStringLiteral("李四"), QStringLiteral("进步寄语"), title,
         QStringLiteral("李四近阶段进步明显，订正更认真了。请她把错题真正弄懂，下学期会更稳。")},
    };
    return writeWorkbook(QStringLiteral("评语导入模板.xlsx"), QStringLiteral("评语"), rows);
}

QString exportComments()
{
    StudentStore& store = StudentStore::shared();
    const QList<StudentListItem> students = store.list();
    QHash<QString, StudentComment> byKey;
    for (const StudentComment& comment : store.listAllComments()) {
        // The list is newest first, so the first of a key is the one exported.
        const QString key = comment.studentLocalId + QLatin1Char('|') + storedCode(comment.kind);
        if (!byKey.contains(key)) {
            byKey.insert(key, comment);
        }
    }
    SheetRows rows{headers()};
    const auto blankRow = [](const QString& number, const QString& name) {
        return QStringList{number, name, commentKindTitle(CommentKind::TermEnd),
                           CommentComposer::defaultTitle(CommentKind::TermEnd), QString()};
    };
    for (const StudentListItem& student : students) {
        const qsizetype before = rows.size();
        for (const CommentKind kind : allCases<CommentKind>()) {
            const auto found = byKey.constFind(student.localId + QLatin1Char('|') + storedCode(kind));
            if (found != byKey.constEnd()) {
                rows.append(
                    {student.studentNo, student.name, commentKindTitle(kind), found->title, found->body});
            }
        }
        if (rows.size() == before) {
            rows.append(blankRow(student.studentNo, student.name));
        }
    }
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
    try {
        groups = CommentBankStore::shared().grouped();
    } catch (const std::exception&) {
        groups = CommentBank::builtinGrouped();
    }
    SheetRows rows{{QStringLiteral("分类"), QStringLiteral("适用情况"), QStringLiteral("评语")}};
    for (const CommentBankGroup& group : groups) {
        for (const CommentSnippet& snippet : group.snippets) {
            rows.append({group.category.title, tagsCell(snippet.tags), snippet.text});
        }
    }
    return writeWorkbook(QStringLiteral("评语库.xlsx"), QStringLiteral("评语库"), rows);
}

CommentExcelImportResult importFile(const QString& path)
{
    // A title or a date line may stand above the header.
    static const SheetHeaderRow::Rule header = SheetHeaderRow::namingStudents(aliases(), headers(), {kBody});
    SheetTable table = ExcelIO::readTable(path);
    const QList<NumberedRow> rows = SheetHeaderRow::fromHeader(std::move(table.rows), header);
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    const SheetImportConventions::HeaderMap columns =
        SheetImportConventions::columnIndex(rows.first().cells, aliases());
    requireColumns(columns);
    const StudentMatcher students(StudentStore::shared().list());

    CommentExcelImportResult result;
    // One commit for the file; a row that fails is skipped and the others stay.
    SQLiteDatabase::shared().transaction([&] {
        for (const NumberedRow& row : rows.sliced(1)) {
            // The comment, its kind and title, or a student left to formulas.
            if (std::optional<SkippedSheetRow> formula =
                    table.firstFormulaInStudentRow(row, rows.first().cells, columns, {kBody, kKind, kTitle})) {
                result.skipped.append(*formula);
                continue;
            }
            // A title or a comment too long to store leaves its row out.
            if (std::optional<SkippedSheetRow> tooLong = SheetCellText::firstTooLong(
                    row, rows.first().cells, columns,
                    {{kTitle, SheetCellText::kName}, {kBody, SheetCellText::kText}})) {
                result.skipped.append(*tooLong);
                continue;
            }
            const RowOutcome outcome = importRow(row.cells, columns, students);
            if (outcome.stored) {
                ++result.written;
            } else if (!outcome.skipReason.isEmpty()) {
                result.skipped.append({row.rowNumber, outcome.skipReason});
            }
        }
    });
    if (result.written > 0) {
        StoreNotifications::post(StoreNotifications::studentDataDidChange);
    }
    return result;
}

} // namespace CommentExcelService
