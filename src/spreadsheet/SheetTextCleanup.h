#pragma once

#include <QString>

// The clean-up of headings and student numbers typed into spreadsheets: white
// space, line breaks, "*" and the invisible characters pasted from web pages
// and chats (U+200B, U+200C, U+200D, U+FEFF, U+2060) are removed wherever
// they stand.
namespace SheetTextCleanup {

QString compact(const QString& text);

// compact, then "．" read as ".", then only the text before the first ".":
// "2024001.0" and " 2024 001 " both give "2024001".
QString studentNumber(const QString& text);

} // namespace SheetTextCleanup
