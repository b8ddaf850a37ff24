/*
 * Writes the duty roster template and reads filled-in rosters back into duty groups. Preview and
 * import share one path: the class's students are loaded, a worksheet is picked by how well its
 * rows fit them, and planSheet turns the rows into a RosterPlan or throws. Only the import goes on
 * from there, ordering each group's members by role and handing all groups to DutyStore in one
 * call. Because the plan is complete before that call, a refused sheet leaves the stored groups
 * untouched.
 */
#include "duty/DutyExcelService.h"

#include "duty/DutyRole.h"
#include "duty/DutyStore.h"
#include "duty/DutyStoreError.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/NumberedName.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SheetRowStudents.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace DutyExcelService {

namespace {

using SheetImportConventions::HeaderMap;

// These headings are printed in the template and the roster export and are also the keys under
// which an import looks up its columns, so a changed text affects all three.
const QString groupColumn = QStringLiteral("小组");
const QString roleColumn = QStringLiteral("岗位（按组内顺序轮）");

// Maps other headings a sheet may use to the two columns above; the aliases for number and name
// are added by StudentSheetHeadings.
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

// The role stays as the cell wrote it and is compared with the class's roles only when importFile
// orders the group.
struct ImportedMember {
    QString id;
    QString role;
};

struct ImportedGroup {
    QString title;
    QList<ImportedMember> members;
};

// The template's rows under its header: two groups of our first five numbers.
const SheetRows& templateSamples()
{
    static const SheetRows rows{
        {QStringLiteral("第1组"), QStringLiteral("2024001"), QStringLiteral("张三"), QStringLiteral("组长")},
        {QStringLiteral("第1组"), QStringLiteral("2024002"), QStringLiteral("李四"), QStringLiteral("扫地")},
        {QStringLiteral("第1组"), QStringLiteral("2024003"), QStringLiteral("王五"),
         QStringLiteral("擦黑板")},
        {QStringLiteral("第2组"), QStringLiteral("2024004"), QStringLiteral("赵六"), QStringLiteral("组长")},
        {QStringLiteral("第2组"), QStringLiteral("2024005"), QStringLiteral("钱七"), QStringLiteral("扫地")},
    };
    return rows;
}

// 1 and 2 are the positions of number and name in a sample row, counted from 0, and must follow
// the column order of headers().
SheetRowStudents studentsOfCurrentClass()
{
    return SheetRowStudents::ofCurrentClass(SheetRowStudents::samplesOf(templateSamples(), 1, 2));
}

// Why a row names no student of the class; nothing when it names one.
std::optional<QString> refusalOf(const RowStudent& student)
{
    switch (student.kind) {
    case RowStudent::Kind::blank:
        return QStringLiteral("学号、姓名都为空");
    case RowStudent::Kind::otherStudent:
        return student.otherStudentReason();
    case RowStudent::Kind::notFound:
        if (student.name.isEmpty()) {
            return QStringLiteral("找不到学号「%1」").arg(student.number);
        }
        return student.namesakes > 1 ? QStringLiteral("姓名「%1」有重名，请填写学号").arg(student.name)
                                     : QStringLiteral("找不到学生「%1」").arg(student.name);
    // Reached by a student who was found, but also by a sample row, so planRow has to sort out
    // samples before it asks for a refusal.
    default:
        return std::nullopt;
    }
}

// The names a 姓名 cell gives: the cell, where it writes one student's name
// or one name with a number (01 李明, 2023101 李明); else the names written
// in it apart by spaces, 、, commas or line breaks, compacted.
QStringList namesInCell(const SheetRowStudents& students, const QString& cell)
{
    // The whole cell is tried first, so that a name written with a space inside is not cut in two
    // when a student bears it. An empty cell comes back as one entry, which lets the caller look
    // it up and refuse the row instead of dropping it.
    const QString whole = TextCleanup::compacted(cell);
    if (whole.isEmpty() || NumberedName::read(whole) || students.find(QString(), whole).namesakes > 0) {
        return {cell};
    }
    // With Unicode properties on, \s also matches the full-width space common in Chinese text.
    static const QRegularExpression separators(QStringLiteral("[\\s、,，;；]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList names;
    for (const QString& piece : cell.split(separators, Qt::SkipEmptyParts)) {
        if (const QString name = TextCleanup::compacted(piece); !name.isEmpty()) {
            names.append(name);
        }
    }
    // A cell of separators alone yields no pieces; returning it whole makes the lookup report it
    // rather than lose the row.
    return names.isEmpty() ? QStringList{whole} : names;
}

// A smaller rank means an earlier place in the group; blank or unknown text gets roles.size() and
// so comes after the known roles. Exact titles are tried over the full list before partial ones:
// with the roles 黑板 and 擦黑板, the text 擦黑板 ranks 1, where a search by containment alone would stop
// at 0.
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
        // Every string contains the empty one, so without this check a role without a title would
        // match any text.
        if (!title.isEmpty() && wanted.contains(title)) {
            return i;
        }
    }
    return roles.size();
}

QStringList orderedStudentIds(const QList<ImportedMember>& members, const QList<DutyRole>& roles)
{
    // The sheet position is the second sort key, so members of equal rank keep their row order.
    // With the roles 组长 and 扫地, rows marked 扫地, blank and 组长 give (1,0), (2,1) and (0,2), and the
    // third row comes first, then the first, then the second.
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
    // A row without cells counts as blank too.
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
}

// Rows of one group need not be adjacent, and groups stand in the order of their first mention.
// The reference points into the list, so it must not be used after another group has been
// appended.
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

// The sample rows and the roster export fill their cells by position in this order.
const QStringList& headers()
{
    static const QStringList titles{groupColumn, StudentSheetHeadings::numberTitle(),
                                    StudentSheetHeadings::nameTitle(), roleColumn};
    return titles;
}

QString templateFile()
{
    const SheetRows rows = SheetRows{headers()} + templateSamples();
    return ExportFile::write(QStringLiteral("值日名册导入模板.xlsx"), ExcelIO::writeXLSX(QStringLiteral("值日名册"), rows));
}

namespace {

// The groups a roster sheet declares, in order, with what it could not read.
struct RosterPlan {
    // May hold groups without members, declared by the export's marks.
    QList<ImportedGroup> groups;
    // Rows that end the import: the roster replaces every group, and one
    // left out would be lost.
    QList<SkippedSheetRow> unread;
    // The template's sample rows, passed over.
    QList<SkippedSheetRow> samples;
    // Counted for each member added; the preview passes it on, the import does not use it.
    NameGuesses guesses;
};

// Picking the worksheet and planning it go by this one rule, so the sheet is judged by the same
// header it is later read from.
const SheetHeaderRow::Rule& rosterHeader()
{
    static const SheetHeaderRow::Rule rule =
        SheetHeaderRow::namingStudents(aliases(), headers(), {groupColumn});
    return rule;
}

// Adds one row to the plan: its members to a group, or a reason to unread or samples. groupAbove
// carries the last group title from row to row and is updated even when the student is then
// refused.
void planRow(const NumberedRow& row, const QStringList& header, const HeaderMap& map,
             const SheetRowStudents& students, QString& groupAbove, RosterPlan& plan)
{
    if (std::optional<SkippedSheetRow> tooLong =
            SheetCellText::firstTooLong(row, header, map, {{groupColumn, SheetCellText::kName}})) {
        plan.unread.append(*tooLong);
        return;
    }
    // The optional is read unchecked, which relies on the length test above having used the same
    // kName limit; keep the two in this order.
    QString title = *SheetCellText::cleaned(SheetImportConventions::value(groupColumn, row.cells, map),
                                            SheetCellText::kName);
    if (title.isEmpty()) {
        title = groupAbove;
    }
    if (title.isEmpty()) {
        plan.unread.append({row.rowNumber, QStringLiteral("小组名为空")});
        return;
    }
    groupAbove = title;
    const QString numberCell =
        SheetImportConventions::value(StudentSheetHeadings::numberTitle(), row.cells, map);
    const QString nameCell = SheetImportConventions::value(StudentSheetHeadings::nameTitle(), row.cells, map);
    const QString numberKey = SheetTextCleanup::studentNumber(numberCell);
    // The roster export's marks of a group without members and of a
    // member whose student was removed.
    const QString compactName = TextCleanup::compacted(nameCell);
    // Only the group is declared, so an exported empty group survives being imported again. A row
    // with a number is not taken for a mark, whatever its name cell says.
    if (numberKey.isEmpty() &&
        (compactName.contains(QStringLiteral("空组")) || compactName == QStringLiteral("未知"))) {
        declareGroup(plan.groups, title);
        return;
    }
    const QString role = SheetImportConventions::value(roleColumn, row.cells, map);
    // A number belongs to one student, so its name cell is not split. Without a number the cell
    // may list several names, and each of them gets the row's role.
    const QStringList names = numberKey.isEmpty() ? namesInCell(students, nameCell) : QStringList{nameCell};
    for (const QString& name : names) {
        const RowStudent student = students.find(numberCell, name);
        if (student.kind == RowStudent::Kind::sample) {
            plan.samples.append({row.rowNumber, RowStudent::sampleReason()});
            continue;
        }
        if (const std::optional<QString> refusal = refusalOf(student)) {
            plan.unread.append({row.rowNumber, *refusal});
            continue;
        }
        // The group is declared only once a student has been found, so a sheet holding nothing but
        // sample rows declares none and planSheet refuses it.
        ImportedGroup& group = declareGroup(plan.groups, title);
        // Looks within this group only: a repeat here ends the import, while the same student in
        // two different groups passes.
        const bool already =
            std::any_of(group.members.cbegin(), group.members.cend(),
                        [&](const ImportedMember& member) { return member.id == student.studentId; });
        if (already) {
            plan.unread.append(
                {row.rowNumber,
                 QStringLiteral("%1 已在「%2」中").arg(students.shownNameOf(student.studentId), title)});
            continue;
        }
        group.members.append({student.studentId, role});
        plan.guesses.count(student, students.nameOf(student.studentId));
    }
}

// Every row of the sheet as the import reads it; refuses a sheet without
// its header, a class without students, and a roster any row of which
// cannot be read or that declares no group.
RosterPlan planSheet(const SheetTable& table, const SheetRowStudents& students)
{
    // When no row comes back, value(0) gives an empty row and the column check below refuses the
    // sheet; the later rows.first() relies on that check.
    const QList<NumberedRow> rows = SheetHeaderRow::fromHeader(table.rows, rosterHeader());
    const HeaderMap map = SheetImportConventions::columnIndex(rows.value(0).cells, aliases());
    if (!map.contains(groupColumn) || (!map.contains(StudentSheetHeadings::numberTitle()) &&
                                       !map.contains(StudentSheetHeadings::nameTitle()))) {
        throw DutyStoreError::invalid(QStringLiteral("表头需包含「小组」，以及「学号」或「姓名」。请先下载模板。"));
    }
    if (!students.hasStudents()) {
        throw DutyStoreError::invalid(QStringLiteral("请先在「学生管理」添加学生"));
    }
    RosterPlan plan;
    // A group named on its first row only holds the rows below it too.
    QString groupAbove;
    for (const NumberedRow& row : rows.mid(1)) {
        // The group (a blank one would take the group above), the role, or a
        // student left to formulas.
        if (std::optional<SkippedSheetRow> formula =
                table.firstFormulaInStudentRow(row, rows.first().cells, map, {groupColumn, roleColumn})) {
            plan.unread.append(*formula);
        } else if (!isBlank(row.cells)) {
            planRow(row, rows.first().cells, map, students, groupAbove, plan);
        }
    }
    // Left here are sheets with only blank or sample rows. Rows that were refused go to the more
    // detailed message below.
    if (plan.groups.isEmpty() && plan.unread.isEmpty()) {
        QStringList lines{QStringLiteral("没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。")};
        SkippedSheetRow::appendSummary(lines, plan.samples);
        throw DutyStoreError::invalid(lines.join(QLatin1Char('\n')));
    }
    // A list none of whose rows can be read is named row by row too, so that
    // the teacher learns why (another class's list, names nobody here bears).
    if (!plan.unread.isEmpty()) {
        throw DutyStoreError::invalid(SkippedSheetRow::refusal(
            plan.unread, QStringLiteral("有 %1 行无法读取，现有值日小组没有改动。请改正后再导入：")));
    }
    // A returned plan has no unread rows, so callers can use its groups directly.
    return plan;
}

SheetPick::Evidence evidenceOf(const SheetRowStudents& students)
{
    // The lambda refers to students without copying it, so students must outlive the returned
    // evidence; both callers keep it in a local variable.
    return [&students](const SheetTable& sheet) { return students.evidence(sheet, rosterHeader()); };
}

} // namespace

DutyImportPreview previewFile(const QString& path, const QString& sheetName)
{
    DutyImportPreview preview;
    const SheetRowStudents students = studentsOfCurrentClass();
    const std::optional<SheetTable> table =
        SheetPick::read(path, sheetName, evidenceOf(students), preview.sheet);
    // Without a table only the sheet choice is filled in, and the counts keep their defaults.
    if (!table) {
        return preview;
    }
    const RosterPlan plan = planSheet(*table, students);
    preview.groups = int(plan.groups.size());
    for (const ImportedGroup& group : plan.groups) {
        preview.members += int(group.members.size());
    }
    preview.guesses = plan.guesses;
    return preview;
}

DutyExcelImportResult importFile(const QString& path, const QString& sheetName)
{
    const SheetRowStudents students = studentsOfCurrentClass();
    SheetPick pick;
    const RosterPlan plan =
        planSheet(SheetPick::readOrRefuse(path, sheetName, evidenceOf(students), pick), students);
    // The roles are needed only for member order; the role texts themselves are not stored with
    // the groups.
    const QList<DutyRole> roles = DutyStore::shared().listRoles();
    DutyExcelImportResult result;
    QList<DutyStore::ImportedGroup> written;
    for (const ImportedGroup& group : plan.groups) {
        // A group without members is written and counted as well: one group of three and one
        // marked empty give 2 groups and 3 members.
        written.append({group.title, orderedStudentIds(group.members, roles)});
        result.membersWritten += int(group.members.size());
    }
    DutyStore::shared().replaceAllGroups(written);
    result.groupsWritten = int(written.size());
    result.skipped = plan.samples;
    return result;
}

} // namespace DutyExcelService
