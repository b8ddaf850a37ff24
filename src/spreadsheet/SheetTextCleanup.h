#pragma once

#include <QString>

// The clean-up of headings and student numbers typed into spreadsheets; the
// rule itself is TextCleanup::compacted, shared with the stores.
namespace SheetTextCleanup {

QString compact(const QString& text);

// The number an import reads from a cell and matches the class's numbers by:
// compact, then "．" read as ".", then only the text before the first ".",
// full-width digits read as digits: "2024001.0", " 2024 001 " and
// "２０２４００１" all give "2024001".
QString studentNumber(const QString& text);

} // namespace SheetTextCleanup
