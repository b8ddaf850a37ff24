#pragma once

#include <QString>

// Text rules shared by the stores and the spreadsheet imports.
namespace TextCleanup {

// Removes, wherever they stand, white space and line breaks, "*" and the
// invisible characters U+200B, U+200C, U+200D, U+FEFF and U+2060. Student
// numbers, subject names and spreadsheet headings are compared in this form,
// because pasted or exported cells often carry such characters.
QString compacted(const QString& text);

// The number of characters as a person counts them (grapheme clusters), so an
// emoji or a letter with a combining mark counts once.
int characterCount(const QString& text);

// True when both texts hold the same characters, canonically equivalent
// spellings (a precomposed letter and its decomposed form) included.
bool canonicallyEqual(const QString& a, const QString& b);

} // namespace TextCleanup
