#pragma once

#include <QString>

// The clean-up of headings and student numbers typed into spreadsheets; the
// rule itself is TextCleanup::compacted, shared with the stores.
namespace SheetTextCleanup {

QString compact(const QString& text);
// compact, with full-width forms read as half-width, for cells written in
// either width: "高一（３）班" gives "高一(3)班", "第１页／共２页" "第1页/共2页".
QString compactHalfWidth(const QString& text);

// The number an import reads from a cell and matches the class's numbers by:
// compact, then "．" read as ".", then only the text before the first ".",
// full-width digits read as digits: "2024001.0", " 2024 001 " and
// "２０２４００１" all give "2024001".
// A number in scientific notation gives its digits when it writes every one
// ("2.024330106010001E15"); one that lost some ("2.02401E+11", as Excel
// shows a long number and saves it into CSV) stays as written and matches
// no student.
QString studentNumber(const QString& text);
// "2.02401E+11": a long number with digits the spreadsheet no longer keeps.
bool lostDigits(const QString& text);

} // namespace SheetTextCleanup
