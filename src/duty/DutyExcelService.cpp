#include "duty/DutyExcelService.h"

#include "duty/DutyRole.h"
#include "duty/DutyStore.h"
#include "duty/DutyStoreError.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberIndex.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <variant>

namespace DutyExcelService {

namespace {

using SheetImportConventions::HeaderMap;

const QString groupColumn = QStringLiteral("小组");
const QString roleColumn = QStringLiteral("岗位（按组内顺序轮）");

const SheetImportConventions::AliasTable& aliases()
{
    static const SheetImportConventions::AliasTable table = StudentSheetHeadings::withNumberAndNameAliases({
        {QStringLiteral("组名"), groupColumn},
        {QStringLiteral("组别"), groupColumn},
        {QStringLiteral("值日组"), groupColumn},
        {QStringLiteral("岗位"), roleColumn},
        {QStringLiteral("分工"), roleColumn},
        {QStringLiteral("角色"), roleColumn},
        {QStringLiteral("职务"), roleColumn},
    });
    return table;
}

struct ImportedMember {
    QString id;
    QString role;
};

struct ImportedGroup {
    QString title;
    QList<ImportedMember> members;
};

// The class's students by cleaned number (leading zeros aside) and by
// compacted name.
struct StudentIndex {
    StudentNumberIndex numbers;
    QHash<QString, StudentListItem> byId;
    QHash<QString, QList<StudentListItem>> byName;
};

// The rows from the header on; a title or a note may stand above it.
QList<NumberedRow> fromRosterHeader(QList<NumberedRow> rows)
{
    static const SheetHeaderRow::Rule rule =
        SheetHeaderRow::namingStudents(aliases(), headers(), {groupColumn});
    return SheetHeaderRow::fromHeader(std::move(rows), rule);
}

StudentIndex indexStudents(const QList<StudentListItem>& students)
{
    StudentIndex index;
    for (const StudentListItem& student : students) {
        index.numbers.add(SheetTextCleanup::studentNumber(student.studentNo), student.localId);
        index.byId.insert(student.localId, student);
        index.byName[TextCleanup::compacted(student.name)].append(student);
    }
    return index;
}

// The student a row names, or the reason it names none.
std::variant<StudentListItem, QString> findStudent(const StudentIndex& index, const QString& numberKey,
                                                   const QString& name)
{
    if (const std::optional<QString> found = index.numbers.find(numberKey)) {
        return index.byId.value(*found);
    }
    if (name.isEmpty()) {
        return numberKey.isEmpty() ? QStringLiteral("学号、姓名都为空")
                                   : QStringLiteral("找不到学号「%1」").arg(numberKey);
    }
    const QList<StudentListItem> named = index.byName.value(name);
    if (named.size() > 1) {
        return QStringLiteral("姓名「%1」有重名，请填写学号").arg(name);
    }
    if (named.isEmpty()) {
        return QStringLiteral("找不到学生「%1」").arg(name);
    }
    return named.first();
}

// The compacted names a 姓名 cell gives: one student's name, or several
// written in one cell apart by spaces, 、, commas or line breaks.
QStringList namesInCell(const StudentIndex& index, const QString& cell)
{
    const QString whole = TextCleanup::compacted(cell);
    if (whole.isEmpty() || index.byName.contains(whole)) {
        return {whole};
    }
    static const QRegularExpression separators(QStringLiteral("[\\s、,，;；]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    for (const QString& piece : cell.split(separators, Qt::SkipEmptyParts)) {
        if (const QString name = TextCleanup::compacted(piece); !name.isEmpty()) {
            names.append(name);
        }
    }
    return names.isEmpty() ? QStringList{whole} : names;
}

qsizetype roleRank(const QString& roleText, const QList<DutyRole>& roles)
{
    const QString wanted = TextCleanup::compacted(roleText);
    if (wanted.isEmpty()) {
        return roles.size();
    }
    for (qsizetype i = 0; i < roles.size(); ++i) {
        if (TextCleanup::compacted(roles.at(i).title) == wanted) {
            return i;
        }
    }
    for (qsizetype i = 0; i < roles.size(); ++i) {
        const QString title = TextCleanup::compacted(roles.at(i).title);
        if (!title.isEmpty() && wanted.contains(title)) {
            return i;
        }
    }
    return roles.size();
}

QStringList orderedStudentIds(const QList<ImportedMember>& members, const QList<DutyRole>& roles)
{
    QList<std::pair<qsizetype, qsizetype>> ranked;
    for (qsizetype i = 0; i < members.size(); ++i) {
        ranked.append({roleRank(members.at(i).role, roles), i});
    }
    std::sort(ranked.begin(), ranked.end());
    QStringList ids;
    for (const auto& [rank, position] : ranked) {
        ids.append(members.at(position).id);
    }
    return ids;
}

bool isBlank(const QStringList& cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

ImportedGroup& declareGroup(QList<ImportedGroup>& groups, const QString& title)
{
    for (ImportedGroup& group : groups) {
        if (group.title == title) {
            return group;
        }
    }
    groups.append({title, {}});
    return groups.last();
}

} // namespace

const QStringList& headers()
{
    static const QStringList titles{groupColumn, StudentSheetHeadings::numberTitle(),
                                    StudentSheetHeadings::nameTitle(), roleColumn};
    return titles;
}

QString templateFile()
{
    const SheetRows rows{
        headers(),
        {QStringLiteral("第1组"), QStringLiteral("2024001"), QStringLiteral("张三"), QStringLiteral("组长")},
        {QStringLiteral("第1组"), QStringLiteral("2024002"), QStringLiteral("李四"), QStringLiteral("扫地")},
        {QStringLiteral("第1组"), QStringLiteral("2024003"), QStringLiteral("王五"), QStringLiteral("擦黑板")},
        {QStringLiteral("第2组"), QStringLiteral("2024004"), QStringLiteral("赵六"), QStringLiteral("组长")},
        {QStringLiteral("第2组"), QStringLiteral("2024005"), QStringLiteral("钱七"), QStringLiteral("扫地")},
    };
    return ExportFile::write(QStringLiteral("值日名册导入模板.xlsx"), ExcelIO::writeXLSX(QStringLiteral("值日名册"), rows));
}

DutyExcelImportResult importFile(const QString& path)
{
    SheetTable table = ExcelIO::readTable(path);
    const QList<NumberedRow> rows = fromRosterHeader(std::move(table.rows));
    const HeaderMap map = SheetImportConventions::columnIndex(rows.value(0).cells, aliases());
    if (!map.contains(groupColumn) || (!map.contains(StudentSheetHeadings::numberTitle()) &&
                                       !map.contains(StudentSheetHeadings::nameTitle()))) {
        throw DutyStoreError::invalid(QStringLiteral("表头需包含「小组」，以及「学号」或「姓名」。请先下载模板。"));
    }
    const QList<StudentListItem> students = StudentStore::shared().list();
    if (students.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("请先在「学生管理」添加学生"));
    }
    const QList<DutyRole> roles = DutyStore::shared().listRoles();
    const StudentIndex index = indexStudents(students);

    QList<SkippedSheetRow> unread;
    QList<ImportedGroup> groups;
    // A group named on its first row only holds the rows below it too.
    QString groupAbove;
    for (const NumberedRow& row : rows.mid(1)) {
        // The group (a blank one would take the group above), the role, or a
        // student left to formulas.
        if (std::optional<SkippedSheetRow> formula =
                table.firstFormulaInStudentRow(row, rows.first().cells, map, {groupColumn, roleColumn})) {
            unread.append(*formula);
            continue;
        }
        if (isBlank(row.cells)) {
            continue;
        }
        if (std::optional<SkippedSheetRow> tooLong = SheetCellText::firstTooLong(
                row, rows.first().cells, map, {{groupColumn, SheetCellText::kName}})) {
            unread.append(*tooLong);
            continue;
        }
        QString title = *SheetCellText::cleaned(SheetImportConventions::value(groupColumn, row.cells, map),
                                                SheetCellText::kName);
        if (title.isEmpty()) {
            title = groupAbove;
        }
        if (title.isEmpty()) {
            unread.append({row.rowNumber, QStringLiteral("小组名为空")});
            continue;
        }
        groupAbove = title;
        const QString numberKey = SheetTextCleanup::studentNumber(
            SheetImportConventions::value(StudentSheetHeadings::numberTitle(), row.cells, map));
        const QString nameCell =
            SheetImportConventions::value(StudentSheetHeadings::nameTitle(), row.cells, map);
        // The roster export's marks of a group without members and of a
        // member whose student was removed.
        const QString compactName = TextCleanup::compacted(nameCell);
        if (numberKey.isEmpty() &&
            (compactName.contains(QStringLiteral("空组")) || compactName == QStringLiteral("未知"))) {
            declareGroup(groups, title);
            continue;
        }
        const QString role = SheetImportConventions::value(roleColumn, row.cells, map);
        const QStringList names =
            numberKey.isEmpty() ? namesInCell(index, nameCell) : QStringList{compactName};
        for (const QString& name : names) {
            const auto found = findStudent(index, numberKey, name);
            if (const QString* reason = std::get_if<QString>(&found)) {
                unread.append({row.rowNumber, *reason});
                continue;
            }
            const StudentListItem& student = std::get<StudentListItem>(found);
            ImportedGroup& group = declareGroup(groups, title);
            const bool already =
                std::any_of(group.members.cbegin(), group.members.cend(),
                            [&](const ImportedMember& member) { return member.id == student.localId; });
            if (already) {
                unread.append({row.rowNumber, QStringLiteral("%1 已在「%2」中").arg(student.name, title)});
                continue;
            }
            group.members.append({student.localId, role});
        }
    }
    if (groups.isEmpty() && unread.isEmpty()) {
        throw DutyStoreError::invalid(QStringLiteral("没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。"));
    }
    // The roster replaces every group: one left out would be lost. A list
    // none of whose rows can be read is named row by row too, so that the
    // teacher learns why (another class's list, names nobody here bears).
    if (!unread.isEmpty()) {
        throw DutyStoreError::invalid(SkippedSheetRow::refusal(
            unread, QStringLiteral("有 %1 行无法读取，现有值日小组没有改动。请改正后再导入：")));
    }
    DutyExcelImportResult result;
    QList<DutyStore::ImportedGroup> written;
    for (const ImportedGroup& group : std::as_const(groups)) {
        written.append({group.title, orderedStudentIds(group.members, roles)});
        result.membersWritten += int(group.members.size());
    }
    DutyStore::shared().replaceAllGroups(written);
    result.groupsWritten = int(written.size());
    return result;
}

} // namespace DutyExcelService
