/*
 * Decides which rows of a sheet holding several classes belong to one class. ofClass does the work
 * in one pass over the rows: it notes the class of each row it keeps, filling down over empty
 * cells, then settles which of the names found means this class, first by equal spelling and,
 * failing that, by class number and grade. isOtherClass, holdsOtherClassesOnly and
 * otherClassesRefusal only read that result. Names are compared in their compactHalfWidth form,
 * while the first spelling of each is kept for the message.
 */
#include "spreadsheet/ClassColumn.h"

#include "spreadsheet/SheetTextCleanup.h"
#include "storage/ChineseNumber.h"
#include "storage/ClassStore.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Classes named in a refusal before the rest are only counted.
constexpr qsizetype kClassesNamed = 8;

// The number a run of digits or numerals before 班 ends in. Right after 初
// or 高 the run's first numeral is the grade's (高二十班 is 高二's 十班,
// 高一三班 高一's 三班) where a numeral follows it.
std::optional<int> numberBeforeClass(QString run, bool afterStage)
{
    if (run.front().isDigit()) {
        return run.toInt();
    }
    if (afterStage && run.size() > 1) {
        run.remove(0, 1);
    }
    // Tails are tried from the longest down, so leading numerals are given up only as far as
    // needed: 一三 is tried whole before 三.
    for (qsizetype from = 0; from < run.size(); ++from) {
        if (const std::optional<int> number = ChineseNumber::chineseInt(run.sliced(from))) {
            return number;
        }
    }
    return std::nullopt;
}

// Nothing but the 班级 cell is filled: a block's class, or a title or note
// written in that column.
bool isTitleLine(const QStringList& cells, int column)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i != column && !cells.at(i).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

// The grades a class name carries, by kind: 'Y' the year of school (初一
// and 七年级 are 7, 高一 is 10), 'C' the year a cohort came in (2024级),
// 'G' the year it leaves (2027届).
QHash<QChar, int> gradesOf(const QString& name)
{
    const QString key = SheetTextCleanup::compactHalfWidth(name);
    QHash<QChar, int> grades;
    // A year above 3 already counts from the first year of primary school, so the stage adds
    // nothing. Up to 3 it counts within the stage: 初三 is 3 + 6 = 9, the same as 九年级, and 高一 is 1 +
    // 9 = 10.
    const auto yearOfSchool = [](const QString& stage, int year) {
        if (year > 3) {
            return year;
        }
        return stage.startsWith(u'初') ? year + 6 : stage.startsWith(u'高') ? year + 9 : year;
    };
    const auto number = [](const QString& text) {
        return text.front().isDigit() ? std::make_optional(text.toInt()) : ChineseNumber::chineseInt(text);
    };
    static const QRegularExpression schoolYear(
        QStringLiteral("(小学|初中|高中|初|高)?([一二三四五六七八九]|十[一二]?|1[0-2]|[1-9])年级"));
    // The lookahead keeps a two-digit class number from being read as a grade: 高12班 is class 12,
    // not 高一.
    static const QRegularExpression stageYear(QStringLiteral("(初|高)([一二三]|[1-3](?!\\d))"));
    if (const QRegularExpressionMatch match = schoolYear.match(key); match.hasMatch()) {
        if (const std::optional<int> year = number(match.captured(2))) {
            grades.insert(u'Y', yearOfSchool(match.captured(1), *year));
        }
    } else if (const QRegularExpressionMatch stage = stageYear.match(key); stage.hasMatch()) {
        if (const std::optional<int> year = number(stage.captured(2))) {
            grades.insert(u'Y', yearOfSchool(stage.captured(1), *year));
        }
    }
    static const QRegularExpression cohort(QStringLiteral("(\\d{4})(级|届)"));
    // A name may carry both a 级 and a 届 year, so every match is taken; a later one of the same
    // kind replaces the earlier.
    for (QRegularExpressionMatchIterator found = cohort.globalMatch(key); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        grades.insert(match.captured(2) == u"级" ? u'C' : u'G', match.captured(1).toInt());
    }
    return grades;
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
    // Without the column no row can be of another class, so the store is not asked.
    if (!column) {
        return {};
    }
    const std::optional<SchoolClass> current =
        ClassStore::shared().load(ClassStore::shared().currentClassId());
    // Without a current class the name is empty and matches nothing, so every row that names a
    // class counts as another's.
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
    const QString own = SheetTextCleanup::compactHalfWidth(className);
    QSet<QString> keys;
    QString above;
    for (const NumberedRow& row : rows) {
        const QString written = row.cells.value(*column).trimmed();
        const QString key = SheetTextCleanup::compactHalfWidth(written);
        // A skipped line leaves `above` as it was, so the rows after a note still belong to the
        // class before it. 3班 alone on its line carries a number, so it passes and opens a block.
        if (key == title() || (isTitleLine(row.cells, *column) && !classNumber(key) && key != own)) {
            continue;
        }
        if (!key.isEmpty()) {
            above = key;
        }
        // Rows before the first filled cell get an empty class, which isOtherClass does not treat
        // as another one.
        classes.rowClasses_.insert(row.rowNumber, above);
        if (!key.isEmpty() && !keys.contains(key)) {
            keys.insert(key);
            classes.sheetClasses_.append(written);
        }
    }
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
            // A name without a number might mean this class in other words, so the numbers decide
            // nothing and thisClass_ stays empty.
            return classes;
        }
        if (*other == *number && sameGrade(className, key)) {
            sameNumber.insert(key);
        }
    }
    // Two spellings with this number are ambiguous: for 高一3班, a sheet naming both 3班 and 高一(3)班
    // matches neither.
    if (sameNumber.size() == 1) {
        classes.thisClass_ = sameNumber;
    }
    return classes;
}

bool ClassColumn::isOtherClass(const NumberedRow& row) const
{
    if (!column_) {
        return false;
    }
    // The row's own cell comes first; the filled-down class, looked up by sheet row number, serves
    // only when that cell is empty. A row number that was not recorded gives an empty class, so
    // the row is read.
    const QString own = SheetTextCleanup::compactHalfWidth(row.cells.value(*column_));
    const QString key = own.isEmpty() ? rowClasses_.value(row.rowNumber) : own;
    return !key.isEmpty() && key != title() && !thisClass_.contains(key);
}

bool ClassColumn::holdsOtherClassesOnly() const
{
    // thisClass_ is also empty when the numbers could not settle on one name, so such a sheet
    // counts as holding other classes only.
    return thisClass_.isEmpty() && !sheetClasses_.isEmpty();
}

QString ClassColumn::otherClassesRefusal(const QString& rows) const
{
    QString classes = sheetClasses_.mid(0, kClassesNamed).join(QStringLiteral("、"));
    if (sheetClasses_.size() > kClassesNamed) {
        // The count is of all classes, not of those left out: with 10 classes, 8 are named and the
        // text says 10.
        classes += QStringLiteral(" 等 %1 个班级").arg(sheetClasses_.size());
    }
    // One arg call with three texts fills the places in a single pass, so a "%2" inside a class
    // name is not replaced.
    return QStringLiteral("表中是 %1 的%2，本班名为「%3」。"
                          "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。")
        .arg(classes, rows, className_);
}

std::optional<int> ClassColumn::classNumber(const QString& name)
{
    const QString key = SheetTextCleanup::compactHalfWidth(name);
    // The first number before 班 is the class: a bracketed one after it marks
    // a copy or a version of the sheet, 高一3班(2) or 3班(原2班).
    static const QRegularExpression beforeClass(
        QStringLiteral("(初|高)?(\\()?(\\d+|[一二三四五六七八九十]+)\\)?班"));
    if (const QRegularExpressionMatch match = beforeClass.match(key); match.hasMatch()) {
        // A bracket between the stage and the number sets the number apart, so none of its
        // numerals is taken for the grade's.
        const bool afterStage = !match.captured(1).isEmpty() && match.captured(2).isEmpty();
        return numberBeforeClass(match.captured(3), afterStage);
    }
    static const QRegularExpression bracketed(QStringLiteral("\\((\\d+)\\)"));
    if (const QRegularExpressionMatch match = bracketed.match(key); match.hasMatch()) {
        return match.captured(1).toInt();
    }
    // Digits count without 班 or brackets only when they are the whole name; the 2024 of 2024级 is a
    // year, not a class.
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    if (digitsOnly.match(key).hasMatch()) {
        return key.toInt();
    }
    return std::nullopt;
}

bool ClassColumn::sameGrade(const QString& name, const QString& other)
{
    const QHash<QChar, int> grades = gradesOf(name);
    const QHash<QChar, int> others = gradesOf(other);
    // Only kinds of grade that both names carry are compared: 高一 against 2024级 has none in common
    // and passes, 初三 against 高三 is 9 against 12 and fails.
    for (auto grade = grades.cbegin(); grade != grades.cend(); ++grade) {
        if (const auto found = others.constFind(grade.key());
            found != others.cend() && *found != grade.value()) {
            return false;
        }
    }
    return true;
}
