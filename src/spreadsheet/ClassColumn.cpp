#include "spreadsheet/ClassColumn.h"

#include "spreadsheet/SheetTextCleanup.h"
#include "storage/ChineseNumber.h"
#include "storage/ClassStore.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Classes named in a refusal before the rest are only counted.
constexpr qsizetype kClassesNamed = 8;

// The number a run of digits or numerals before 班 ends in: the grade's
// numeral may stand right before the class's (高一三班).
std::optional<int> numberBeforeClass(const QString& run)
{
    if (run.front().isDigit()) {
        return run.toInt();
    }
    for (qsizetype from = 0; from < run.size(); ++from) {
        if (const std::optional<int> number = ChineseNumber::chineseInt(run.sliced(from))) {
            return number;
        }
    }
    return std::nullopt;
}

} // namespace

const QString& ClassColumn::title()
{
    static const QString heading = QStringLiteral("班级");
    return heading;
}

ClassColumn ClassColumn::ofCurrentClass(const SheetImportConventions::HeaderMap& columns,
                                        const QList<NumberedRow>& rows)
{
    const auto found = columns.constFind(title());
    return ofCurrentClass(found == columns.cend() ? std::nullopt : std::make_optional(*found), rows);
}

ClassColumn ClassColumn::ofCurrentClass(std::optional<int> column, const QList<NumberedRow>& rows)
{
    if (!column) {
        return {};
    }
    const std::optional<SchoolClass> current =
        ClassStore::shared().load(ClassStore::shared().currentClassId());
    return ofClass(current ? current->name : QString(), column, rows);
}

ClassColumn ClassColumn::ofClass(const QString& className, std::optional<int> column,
                                 const QList<NumberedRow>& rows)
{
    ClassColumn classes;
    classes.column_ = column;
    classes.className_ = className.trimmed();
    if (!column) {
        return classes;
    }
    QSet<QString> keys;
    for (const NumberedRow& row : rows) {
        const QString written = row.cells.value(*column).trimmed();
        const QString key = SheetTextCleanup::compactHalfWidth(written);
        if (!key.isEmpty() && !keys.contains(key)) {
            keys.insert(key);
            classes.sheetClasses_.append(written);
        }
    }
    const QString own = SheetTextCleanup::compactHalfWidth(className);
    if (keys.contains(own)) {
        classes.thisClass_.insert(own);
        return classes;
    }
    const std::optional<int> number = classNumber(className);
    if (!number) {
        return classes;
    }
    QSet<QString> sameNumber;
    for (const QString& key : std::as_const(keys)) {
        const std::optional<int> other = classNumber(key);
        if (!other) {
            return classes;
        }
        if (*other == *number) {
            sameNumber.insert(key);
        }
    }
    if (sameNumber.size() == 1) {
        classes.thisClass_ = sameNumber;
    }
    return classes;
}

bool ClassColumn::isOtherClass(const QStringList& cells) const
{
    if (!column_) {
        return false;
    }
    const QString key = SheetTextCleanup::compactHalfWidth(cells.value(*column_));
    return !key.isEmpty() && !thisClass_.contains(key);
}

bool ClassColumn::holdsOtherClassesOnly() const
{
    return thisClass_.isEmpty() && !sheetClasses_.isEmpty();
}

QString ClassColumn::otherClassesRefusal(const QString& rows) const
{
    QString classes = sheetClasses_.mid(0, kClassesNamed).join(QStringLiteral("、"));
    if (sheetClasses_.size() > kClassesNamed) {
        classes += QStringLiteral(" 等 %1 个班级").arg(sheetClasses_.size());
    }
    return QStringLiteral("表中是 %1 的%2，本班名为「%3」。"
                          "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。")
        .arg(classes, rows, className_);
}

std::optional<int> ClassColumn::classNumber(const QString& name)
{
    const QString key = SheetTextCleanup::compactHalfWidth(name);
    static const QRegularExpression bracketed(QStringLiteral("\\((\\d+)\\)"));
    if (const QRegularExpressionMatch match = bracketed.match(key); match.hasMatch()) {
        return match.captured(1).toInt();
    }
    static const QRegularExpression beforeClass(QStringLiteral("(\\d+|[一二三四五六七八九十]+)班"));
    QRegularExpressionMatch last;
    for (QRegularExpressionMatchIterator found = beforeClass.globalMatch(key); found.hasNext();) {
        last = found.next();
    }
    if (last.hasMatch()) {
        return numberBeforeClass(last.captured(1));
    }
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    if (digitsOnly.match(key).hasMatch()) {
        return key.toInt();
    }
    return std::nullopt;
}
