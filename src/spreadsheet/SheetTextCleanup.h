#pragma once

#include <QString>

// The clean-up of headings and student numbers typed into spreadsheets; the
// rule itself is TextCleanup::compacted, shared with the stores.
namespace SheetTextCleanup {

QString compact(const QString& text);

// compact, then "．" read as ".", then only the text before the first ".":
// "2024001.0" and " 2024 001 " both give "2024001".
QString studentNumber(const QString& text);

} // namespace SheetTextCleanup
