#pragma once

#include <QString>
#include <cstring>
#include <string_view>

// Text as it stands inside the parts of a workbook.
namespace XlsxText {

inline constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// The five predefined entities, plus the format's _xHHHH_ form for characters
// XML cannot carry (and for a literal _xHHHH_, so it reads back as typed).
QString escape(const QString& text);
void appendEscaped(QString& out, const QString& text);

// Writes the UTF-8 of escape(text) at `out`, which has room for
// kMaxEscapedBytesPerUnit bytes per UTF-16 unit of the text, and returns the
// end. A lone surrogate becomes "?", as QString::toUtf8() writes it.
inline constexpr qsizetype kMaxEscapedBytesPerUnit = 7; // "_x0001_"
char* writeEscapedUtf8(char* out, QStringView text);

// Copies markup to `out`, which has room for it, and returns the end.
inline char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Undoes the _xHHHH_ form of cell and shared-string texts.
QString unescape(const QString& text);

// Whether a cell text needs xml:space="preserve" to keep its white space.
bool needsPreservedSpace(const QString& text);

} // namespace XlsxText
