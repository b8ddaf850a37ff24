/*
 * Decides which student of the class a sheet row means. The constructor indexes the class by
 * number, id and name key; find cleans the two cells, splits off a number written with the name,
 * sets sample rows aside and passes the row to one of the readBy methods, depending on which
 * number it gives. These fill in the same RowStudent, whose kind tells how the match was made.
 * evidence runs find over a whole table and counts the outcomes.
 */
#include "spreadsheet/SheetRowStudents.h"

#include "spreadsheet/NumberedName.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <algorithm>
#include <optional>

namespace {

bool holdsDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

qsizetype digitCount(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The number a name cell writes, cleaned as a 学号 is (a seat number, 7号,
// kept as written); nothing where it writes none that cleaning leaves.
std::optional<NumberedName> writtenStudentNumber(const QString& nameCell)
{
    std::optional<NumberedName> written = NumberedName::read(nameCell);
    // A number that cleaning empties makes the cell count as writing none, so find keeps its whole
    // text as the name.
    if (written && !written->ordinal) {
        written->number = SheetTextCleanup::studentNumber(written->number);
    }
    return written && (written->ordinal || !written->number.isEmpty()) ? written : std::nullopt;
}

// A number written with the name that may be a 学号: no seat number, no nickname.
bool writesNumber(const std::optional<NumberedName>& written)
{
    return written && !written->ordinal && holdsDigit(written->number);
}

// The name cell as the teacher wrote it, for a message that quotes it: on
// one line, without invisible marks.
QString asWritten(const QString& nameCell)
{
    return TextCleanup::withoutInvisible(nameCell, TextCleanup::LineBreaks::keep).simplified();
}

} // namespace

QList<SheetRowStudents::Sample> SheetRowStudents::samplesOf(const QList<QStringList>& rows,
                                                            qsizetype numberColumn, qsizetype nameColumn)
{
    QList<Sample> samples;
    for (const QStringList& row : rows) {
        // value gives an empty string past the end of a row, so rows too short for the number
        // column are skipped as well.
        if (!row.value(numberColumn).isEmpty()) {
            samples.append({row.value(numberColumn), row.value(nameColumn)});
        }
    }
    return samples;
}

SheetRowStudents::SheetRowStudents(const QList<StudentListItem>& students, const QList<Sample>& samples)
    : shown_(students)
{
    std::optional<qsizetype> shortest;
    for (const StudentListItem& student : students) {
        const QString number = SheetTextCleanup::studentNumber(student.studentNo);
        numbers_.add(number, student.localId);
        // Only numbers made of digits alone set the shortest length.
        if (!number.isEmpty() && digitCount(number) == number.size()) {
            shortest = std::min(shortest.value_or(number.size()), number.size());
        }
        byId_.insert(student.localId, student);
        if (const QString key = nameKey(student.name); !key.isEmpty()) {
            // Namesakes gather under one key, and a list longer than one tells readByName that the
            // name cannot decide.
            byName_[key].append(student.localId);
        }
    }
    // A shortest number of 3 digits gives 3, one of 8 gives 4, and a class without all-digit
    // numbers gives 4.
    studentNumberDigits_ = std::min<qsizetype>(4, shortest.value_or(4));
    for (const Sample& sample : samples) {
        // Cleaned the same way as the cells in find, because isSample compares with plain
        // equality.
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
            // A sample's number held by a student of another name still leaves the row a sample.
            return !holder || nameKey(nameOf(*holder)) != key;
        }
    }
    return false;
}

QString SheetRowStudents::nameOfRow(const QString& nameCell)
{
    const QString name = nameCell.trimmed();
    const std::optional<NumberedName> written = NumberedName::read(name);
    return written && (written->ordinal || holdsDigit(written->number)) ? written->name : name;
}

std::optional<QString> SheetRowStudents::writtenStudent(const NumberedName& written, int namesakes) const
{
    const std::optional<QString> holder = numbers_.find(written.number);
    // With fewer than two namesakes there is nobody to tell apart, so even a short number decides.
    if (!holder || namesakes < 2) {
        return holder;
    }
    // 王芳1 and 王芳2 may tell two 王芳 apart as their teacher does; a full
    // 学号, or the program's own 王芳（38）, cannot be such a mark.
    const bool fullNumber = digitCount(written.number) >= 4;
    // Among two namesakes a bracketed 38 passes and a bracketed 2 does not. Text that is no
    // integer converts to 0 and fails too.
    const bool beyondNamesakes = written.bracketed && written.number.toInt() > namesakes;
    return fullNumber || beyondNamesakes ? holder : std::nullopt;
}

void SheetRowStudents::readByName(RowStudent& row, RowStudent::Kind foundAs) const
{
    // An unknown name gives an empty list, so none and several both end as notFound.
    const QStringList named = byName_.value(nameKey(row.name));
    if (named.size() == 1) {
        row.kind = foundAs;
        row.studentId = named.first();
    } else {
        row.kind = RowStudent::Kind::notFound;
    }
}

void SheetRowStudents::readByNumberColumn(RowStudent& row, const std::optional<NumberedName>& written,
                                          const QString& nameCell) const
{
    const std::optional<QString> holder = numbers_.find(row.number);
    if (!holder) {
        // The number in the column found nobody, so a match by name counts only as guessed.
        readByName(row, RowStudent::Kind::guessed);
        if (written && !row.found()) {
            row.name = asWritten(nameCell);
        }
        return;
    }
    // Set before the name is checked, so a row of kind otherStudent also carries the id of the
    // number's holder.
    row.studentId = *holder;
    const QString key = nameKey(row.name);
    // A 序号 or score beside her name is hers; another student's 学号 is not.
    const std::optional<QString> other =
        writesNumber(written) ? writtenStudent(*written, row.namesakes) : std::nullopt;
    // An empty name cell agrees with any holder. A number beside the name passes when
    // writtenStudent finds nobody for it or finds the same holder.
    if ((key.isEmpty() || key == nameKey(nameOf(*holder))) && (!other || other == holder)) {
        row.kind = RowStudent::Kind::numbered;
        return;
    }
    row.kind = RowStudent::Kind::otherStudent;
    row.numberHolderName = nameOf(*holder);
    row.name = asWritten(nameCell);
}

void SheetRowStudents::readByWrittenNumber(RowStudent& row, const NumberedName& written,
                                           const QString& nameCell) const
{
    // The number is tried before the name; where the two disagree the row becomes otherStudent
    // rather than falling back to the name.
    if (const std::optional<QString> holder = writtenStudent(written, row.namesakes)) {
        row.studentId = *holder;
        row.number = written.number;
        if (nameKey(row.name) == nameKey(nameOf(*holder))) {
            row.kind = RowStudent::Kind::numbered;
        } else {
            row.kind = RowStudent::Kind::otherStudent;
            row.numberHolderName = nameOf(*holder);
        }
        return;
    }
    // writtenStudent also returns nothing for a held number that may be a namesake's mark, so the
    // index is asked again. With a threshold of 4, an unheld 2024099 ends here even if the name
    // matches, while an unheld 05 goes on to the name.
    if (!numbers_.find(written.number) && digitCount(written.number) >= studentNumberDigits_) {
        // A 学号 of this school that nobody here has: another class's row.
        row.kind = RowStudent::Kind::notFound;
        row.number = written.number;
        row.name = asWritten(nameCell);
        // find counted students here who share the name, but the row is taken to be about none of
        // them.
        row.namesakes = 0;
        return;
    }
    // A 序号, seat or rank, or the mark of one of several namesakes: the name decides.
    readByName(row, RowStudent::Kind::guessed);
    // The number is kept only beside a student found; otherwise the name goes back to the full
    // cell text, number included.
    if (row.found()) {
        row.number = written.number;
    } else {
        row.name = asWritten(nameCell);
    }
}

RowStudent SheetRowStudents::find(const QString& numberCell, const QString& nameCell) const
{
    RowStudent row;
    row.number = SheetTextCleanup::studentNumber(numberCell);
    row.name = TextCleanup::compacted(nameCell);
    // A class name that holds a number or brackets, 王芳（大）, is a name.
    std::optional<NumberedName> written;
    if (!byName_.contains(nameKey(row.name))) {
        written = writtenStudentNumber(row.name);
    }
    if (written) {
        row.name = written->name;
    }
    const QString key = nameKey(row.name);
    if (row.number.isEmpty() && key.isEmpty()) {
        // A row with neither number nor name keeps the default kind.
        return row;
    }
    // A sample may carry its number in the name cell, as 张三（2024001） does. It is recognised before
    // any lookup, or readByWrittenNumber could take it for another class's row.
    const QString sampleNumber = row.number.isEmpty() && writesNumber(written) ? written->number : row.number;
    if (isSample(sampleNumber, key)) {
        row.kind = RowStudent::Kind::sample;
        row.number = sampleNumber;
        return row;
    }
    // Must be set before the calls below, since writtenStudent relies on it. The key is already
    // free of the number, so 王芳2 counts every 王芳.
    row.namesakes = int(byName_.value(key).size());
    if (!row.number.isEmpty()) {
        readByNumberColumn(row, written, nameCell);
    } else if (writesNumber(written)) {
        readByWrittenNumber(row, *written, nameCell);
    } else {
        // A seat number such as 7号 lands here too and does not lower the match to guessed.
        readByName(row, RowStudent::Kind::named);
        if (written && !row.found()) {
            row.name = asWritten(nameCell);
        }
    }
    return row;
}

SheetEvidence SheetRowStudents::evidence(const SheetTable& table, const SheetHeaderRow::Rule& rule) const
{
    // The rows come back unchanged when no header is found, so the first one is tested again with
    // isHeader below.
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
        // Cells that name no column add an empty string to the set. If a title occurs twice, the
        // rightmost column is used.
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
    // The first row is the header. A missing column or a short row reads as an empty cell, which
    // find accepts.
    for (const NumberedRow& row : rows.sliced(1)) {
        evidence.count(find(cell(row, numberColumn), cell(row, nameColumn)));
    }
    return evidence;
}
