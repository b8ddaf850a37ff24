/*
 * Tallies the found rows of an import and keeps up to five distinct guessed names, from which
 * line() builds the confirmation text.
 */
#include "spreadsheet/NameGuesses.h"

namespace {

// The confirmation names this many of the guessed students.
constexpr qsizetype kNamesShown = 5;

} // namespace

void NameGuesses::count(const RowStudent& row, const QString& studentName)
{
    if (!row.found()) {
        return;
    }
    ++found_;
    if (row.kind != RowStudent::Kind::guessed) {
        return;
    }
    ++guessed_;
    // A repeated name still raises the row count but is not listed twice and never brings on the
    // ellipsis.
    if (names_.contains(studentName)) {
        return;
    }
    if (names_.size() < kNamesShown) {
        names_.append(studentName);
    } else {
        moreNames_ = true;
    }
}

QString NameGuesses::line() const
{
    if (guessed_ == 0) {
        return {};
    }
    QString line = QStringLiteral("%1 行的学号对不上本班学生，按姓名对上：").arg(guessed_) +
                   names_.join(QStringLiteral("、"));
    if (moreNames_) {
        line += QStringLiteral("…");
    }
    return line;
}
