#include "spreadsheet/SheetPick.h"

#include "platform/KivoraError.h"
#include "spreadsheet/ClassColumn.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/ClassStore.h"

namespace {

QString currentClassName()
{
    const std::optional<SchoolClass> current =
        ClassStore::shared().load(ClassStore::shared().currentClassId());
    return current ? current->name : QString();
}

// The sheet is named as the class: the same name, or the same class number
// of the same grade (3班 for 初二(3)班).
bool namesClass(const QString& sheetName, const QString& className)
{
    if (className.trimmed().isEmpty()) {
        return false;
    }
    if (SheetTextCleanup::compactHalfWidth(sheetName) == SheetTextCleanup::compactHalfWidth(className)) {
        return true;
    }
    const std::optional<int> number = ClassColumn::classNumber(sheetName);
    return number && number == ClassColumn::classNumber(className) &&
           ClassColumn::sameGrade(sheetName, className);
}

// Copies of a sheet are named "成绩 (2)" and sheets are numbered "2": a
// sheet's name names a class only with 班 in it (初一(2)班, 七年级2班, 二班).
bool namesSomeClass(const QString& sheetName)
{
    return sheetName.contains(u'班') && ClassColumn::classNumber(sheetName).has_value();
}

// Refuses the sheet named as another class whose rows the import reads
// without one 学号 of this class: its names alone would be guesses onto this
// class's students. Renaming her class to the sheet's name would let that
// class's sheet through: the sheet is what she chooses or renames.
void refuseOtherClassSheet(const QString& sheetName, const QString& className,
                           const std::function<SheetEvidence()>& evidence)
{
    // A class not yet named as one (默认班级, the first class of a new
    // teacher) cannot be told from another by a sheet's name: her first
    // roster, on a sheet named after her class, is read.
    if (!namesSomeClass(sheetName) || !ClassColumn::classNumber(className)) {
        return;
    }
    if (!ClassColumn::ofClass(className, 0, {{1, {sheetName}}}).holdsOtherClassesOnly()) {
        return;
    }
    if (const SheetEvidence found = evidence(); found.readable && found.byNumber == 0) {
        throw KivoraError(QStringLiteral("工作表「%1」的名称是另一个班级，本班名为「%2」。"
                                         "请选择本班的工作表，或把工作表改名后再导入。")
                              .arg(sheetName, className.trimmed()));
    }
}

QStringList namesOf(const QList<SheetTable>& tables, const QList<qsizetype>& indices)
{
    QStringList names;
    for (qsizetype index : indices) {
        names.append(tables.at(index).sheetName);
    }
    return names;
}

} // namespace

QString SheetPick::naming(const QString& message) const
{
    if (!amongSeveral || sheetName.isEmpty()) {
        return message;
    }
    return QStringLiteral("读取工作表「") + sheetName + QStringLiteral("」\n") + message;
}

std::optional<SheetTable> SheetPick::choose(QList<SheetTable> tables, const QString& wanted,
                                            const Evidence& evidence, SheetPick& pick)
{
    pick = {};
    pick.amongSeveral = tables.size() > 1;
    const QString className = currentClassName();
    // Each sheet's evidence, once a book of several needs it.
    QList<SheetEvidence> found;
    const auto take = [&](qsizetype index) {
        refuseOtherClassSheet(tables.at(index).sheetName, className,
                              [&] { return found.isEmpty() ? evidence(tables.at(index)) : found.at(index); });
        pick.sheetName = tables.at(index).sheetName;
        return std::make_optional(std::move(tables[index]));
    };
    if (!wanted.isEmpty()) {
        for (qsizetype i = 0; i < tables.size(); ++i) {
            if (tables.at(i).sheetName == wanted) {
                return take(i);
            }
        }
        throw KivoraError(QStringLiteral("表中没有工作表「") + wanted + QStringLiteral("」"));
    }
    if (tables.size() < 2) {
        return tables.isEmpty() ? std::nullopt : take(0);
    }
    for (const SheetTable& table : std::as_const(tables)) {
        found.append(evidence(table));
    }
    using Tier = std::function<bool(const SheetEvidence&)>;
    const QList<Tier> tiers{[](const SheetEvidence& sheet) { return sheet.byNumber > 0; },
                            [](const SheetEvidence& sheet) { return sheet.byName > 0; },
                            [](const SheetEvidence&) { return true; }};
    for (qsizetype tier = 0; tier < tiers.size(); ++tier) {
        QList<qsizetype> candidates;
        QList<qsizetype> named;
        for (qsizetype i = 0; i < tables.size(); ++i) {
            if (found.at(i).readable && tiers.at(tier)(found.at(i))) {
                candidates.append(i);
                if (namesClass(tables.at(i).sheetName, className)) {
                    named.append(i);
                }
            }
        }
        if (candidates.size() == 1 || named.size() == 1) {
            return take(candidates.size() == 1 ? candidates.first() : named.first());
        }
        if (candidates.isEmpty()) {
            continue;
        }
        pick.options = namesOf(tables, candidates);
        pick.question = tier + 1 < tiers.size()
                            ? QStringLiteral("表中有 %1 张工作表都有本班学生：%2。请选择要导入的工作表。")
                                  .arg(candidates.size())
                                  .arg(pick.options.join(QStringLiteral("、")))
                            : QStringLiteral("表中的工作表都对不上本班学生：%1。请选择要导入的工作表。")
                                  .arg(pick.options.join(QStringLiteral("、")));
        return std::nullopt;
    }
    // No sheet has the import's header: the one opened on is refused in the import's own words.
    return take(0);
}

std::optional<SheetTable> SheetPick::read(const QString& path, const QString& wanted,
                                          const Evidence& evidence, SheetPick& pick)
{
    return choose(ExcelIO::readTables(path), wanted, evidence, pick);
}

SheetTable SheetPick::readOrRefuse(const QString& path, const QString& wanted, const Evidence& evidence,
                                   SheetPick& pick)
{
    std::optional<SheetTable> table = read(path, wanted, evidence, pick);
    if (!table) {
        throw KivoraError(pick.question);
    }
    return *std::move(table);
}
