/*
 * Sorts the rows of an import into counters by outcome and passes them on to the guess tally;
 * noneFound() is meaningful only once the whole sheet has been counted.
 */
#include "spreadsheet/RowStudentTally.h"

void RowStudentTally::count(const RowStudent& row, const QString& studentName)
{
    guesses_.count(row, studentName);
    if (row.found()) {
        ++found_;
    } else if (row.kind == RowStudent::Kind::otherStudent) {
        ++otherStudents_;
    } else if (row.kind == RowStudent::Kind::notFound) {
        if (!row.number.isEmpty()) {
            ++unknownNumbers_;
        } else if (row.namesakes == 0) {
            ++unknownNames_;
        }
    }
}

std::optional<QString> RowStudentTally::noneFound(const QString& sheetKind) const
{
    // One found row is enough to accept the sheet. Rows that are only blank, samples or shared
    // names give no refusal either.
    if (found_ > 0 || (unknownNumbers_ == 0 && unknownNames_ == 0 && otherStudents_ == 0)) {
        return std::nullopt;
    }
    // Unknown numbers outrank unknown names in the wording; the last text is left for sheets with
    // other students' numbers alone.
    const QString what = unknownNumbers_ > 0 ? QStringLiteral("表中的学号都对不上本班学生。")
                         : unknownNames_ > 0 ? QStringLiteral("表中的姓名都对不上本班学生。")
                                             : QStringLiteral("表中的学号和姓名对不上本班学生。");
    return what + QStringLiteral("请确认这是本班的") + sheetKind + QStringLiteral("。");
}
