#include "spreadsheet/SheetRowStudents.h"

#include "spreadsheet/NumberedName.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <algorithm>
#include <optional>

namespace {

// The number a name cell writes, cleaned as a 学号 is (a seat number, 7号,
// kept as written); nothing where it writes none that cleaning leaves.
std::optional<NumberedName> writtenStudentNumber(const QString& nameCell)
{
    std::optional<NumberedName> written = NumberedName::read(nameCell);
    if (written && !written->ordinal) {
        written->number = SheetTextCleanup::studentNumber(written->number);
    }
    return written && (written->ordinal || !written->number.isEmpty()) ? written : std::nullopt;
}

} // namespace

QList<SheetRowStudents::Sample> SheetRowStudents::samplesOf(const QList<QStringList>& rows,
                                                            qsizetype numberColumn, qsizetype nameColumn)
{
    QList<Sample> samples;
    for (const QStringList& row : rows) {
        if (!row.value(numberColumn).isEmpty()) {
            samples.append({row.value(numberColumn), row.value(nameColumn)});
        }
    }
    return samples;
}

SheetRowStudents::SheetRowStudents(const QList<StudentListItem>& students, const QList<Sample>& samples)
    : shown_(students)
{
    for (const StudentListItem& student : students) {
        numbers_.add(SheetTextCleanup::studentNumber(student.studentNo), student.localId);
        byId_.insert(student.localId, student);
        if (const QString key = nameKey(student.name); !key.isEmpty()) {
            byName_[key].append(student.localId);
        }
    }
    for (const Sample& sample : samples) {
        samples_.append({SheetTextCleanup::studentNumber(sample.number), nameKey(sample.name)});
    }
}

SheetRowStudents SheetRowStudents::ofCurrentClass(const QList<Sample>& samples)
{
    return SheetRowStudents(StudentStore::shared().list(), samples);
}

QString SheetRowStudents::nameKey(const QString& name)
{
    return SheetTextCleanup::compactHalfWidth(name);
}

QString SheetRowStudents::nameOf(const QString& studentId) const
{
    return byId_.value(studentId).name;
}

bool SheetRowStudents::isSample(const QString& number, const QString& key) const
{
    for (const Sample& sample : samples_) {
        if (sample.number == number && sample.name == key) {
            // A student who really is 2024001 张三 keeps the row.
            const std::optional<QString> holder = numbers_.find(number);
            return !holder || nameKey(nameOf(*holder)) != key;
        }
    }
    return false;
}

QString SheetRowStudents::nameOfRow(const QString& nameCell, const QString& numberCell)
{
    const QString name = nameCell.trimmed();
    const std::optional<NumberedName> written = writtenStudentNumber(name);
    if (!written) {
        return name;
    }
    // A seat number is nobody's 学号 and no part of the name.
    if (written->ordinal) {
        return written->name;
    }
    const QString number = SheetTextCleanup::studentNumber(numberCell);
    if (number.isEmpty() || StudentNumberIndex::withoutLeadingZeros(written->number) !=
                                StudentNumberIndex::withoutLeadingZeros(number)) {
        return name;
    }
    return written->name;
}

RowStudent SheetRowStudents::readCells(const QString& numberCell, const QString& nameCell,
                                       QString& writtenNumber) const
{
    RowStudent row;
    row.number = SheetTextCleanup::studentNumber(numberCell);
    row.name = TextCleanup::compacted(nameCell);
    const QString key = nameKey(row.name);
    if (key.isEmpty() || byName_.contains(key)) {
        return row;
    }
    const std::optional<NumberedName> written = writtenStudentNumber(row.name);
    if (!written) {
        return row;
    }
    row.name = written->name;
    // A seat number leaves the row to its name; 王芳（小芳） writes a
    // nickname, which stands for a 学号 only where the row gives none.
    if (written->ordinal) {
        return row;
    }
    if (std::any_of(written->number.cbegin(), written->number.cend(), [](QChar c) { return c.isDigit(); })) {
        writtenNumber = written->number;
    }
    if (row.number.isEmpty()) {
        row.number = written->number;
    }
    return row;
}

RowStudent SheetRowStudents::find(const QString& numberCell, const QString& nameCell) const
{
    // The 学号 the name is written with, as the program writes a shared name
    // and teachers write one before or after the name.
    QString writtenNumber;
    RowStudent row = readCells(numberCell, nameCell, writtenNumber);
    const QString key = nameKey(row.name);
    if (row.number.isEmpty() && key.isEmpty()) {
        return row;
    }
    if (isSample(row.number, key)) {
        row.kind = RowStudent::Kind::sample;
        return row;
    }
    const QStringList named = byName_.value(key);
    row.namesakes = int(named.size());
    if (const std::optional<QString> holder = numbers_.find(row.number)) {
        row.studentId = *holder;
        const QString holderName = nameOf(*holder);
        // 刘洋（2024005） beside 学号 2024004 names two students, whichever the name is.
        const bool writtenAgrees = writtenNumber.isEmpty() || numbers_.find(writtenNumber) == holder;
        if (writtenAgrees && (key.isEmpty() || key == nameKey(holderName))) {
            row.kind = RowStudent::Kind::numbered;
        } else {
            row.kind = RowStudent::Kind::otherStudent;
            row.numberHolderName = holderName;
            if (!writtenAgrees) {
                row.name = TextCleanup::compacted(nameCell);
            }
        }
        return row;
    }
    if (named.size() == 1) {
        row.kind = row.number.isEmpty() ? RowStudent::Kind::named : RowStudent::Kind::guessed;
        row.studentId = named.first();
        return row;
    }
    row.kind = RowStudent::Kind::notFound;
    if (named.isEmpty() && row.name != TextCleanup::compacted(nameCell)) {
        // A number beside a name nobody bears: the cell names nobody as written.
        row.name = TextCleanup::compacted(nameCell);
        row.number = SheetTextCleanup::studentNumber(numberCell);
    }
    return row;
}

SheetEvidence SheetRowStudents::evidence(const SheetTable& table, const SheetHeaderRow::Rule& rule) const
{
    const QList<NumberedRow> rows = SheetHeaderRow::fromHeader(table.rows, rule);
    SheetEvidence evidence;
    if (rows.isEmpty()) {
        return evidence;
    }
    QSet<QString> columns;
    std::optional<qsizetype> numberColumn;
    std::optional<qsizetype> nameColumn;
    const QStringList& header = rows.first().cells;
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QString named = rule.columnOf(header.at(column));
        columns.insert(named);
        if (named == StudentSheetHeadings::numberTitle()) {
            numberColumn = column;
        } else if (named == StudentSheetHeadings::nameTitle()) {
            nameColumn = column;
        }
    }
    evidence.readable = rule.isHeader(columns);
    if (!evidence.readable) {
        return evidence;
    }
    const auto cell = [](const NumberedRow& row, std::optional<qsizetype> column) {
        return column ? row.cells.value(*column) : QString();
    };
    for (const NumberedRow& row : rows.sliced(1)) {
        evidence.count(find(cell(row, numberColumn), cell(row, nameColumn)));
    }
    return evidence;
}
