#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Text rules shared by the stores and the spreadsheet imports.
namespace TextCleanup {

// True for a character that shows nothing yet makes two texts differ, as web
// pages, chat messages and exported cells carry them: the controls (C0, DEL
// and C1, tab and line breaks among them), the line and paragraph separators,
// the zero-width characters and joiners, the direction marks, embeddings and
// isolates, the deprecated format characters, the soft hyphen, the combining
// grapheme joiner, the Khmer inherent vowels, the Mongolian vowel separator,
// the word joiner and invisible operators, the byte-order mark, the Hangul
// fillers, the interlinear annotation marks, the shorthand format controls,
// the musical format characters, the tag characters and the code points
// Unicode keeps unassigned to show nothing when they are given a meaning.
// Kept out of everything a teacher types or imports, so 王芳 and 王\u200B芳
// stay one name.
bool isInvisible(char32_t c);

enum class LineBreaks { drop, keep };
// The text without its invisible characters, wherever they stand; with
// LineBreaks::keep, tab, LF and CR stay and a line or paragraph separator
// becomes LF, for texts of several lines. What makes an emoji stays: a
// zero-width joiner between two emoji, and the tag letters that turn the black
// flag into a subdivision flag (🏴 + tags + cancel tag). A variation selector
// stays only after a character it chooses a form of (an emoji, a Han
// character, a digit in a keycap, a Mongolian letter); after anything else, as
// in old\uFE0F001 or 2024\u180B001, it shows nothing and goes.
QString withoutInvisible(const QString& text, LineBreaks lineBreaks = LineBreaks::drop);

// A name or title as the stores keep it: without invisible characters and
// trimmed of white space and line breaks. Whatever hands the text over (a
// form, an import, a restored backup), duplicates are compared in this form.
QString cleanedName(const QString& text);
// A note, a comment or any other text of several lines as the stores keep
// it: without invisible characters as a name is, its line breaks kept, and
// trimmed. Whether such a text is blank is told in this form, so a note of
// zero-width spaces is as blank as one of spaces.
QString cleanedText(const QString& text);

// Removes, wherever they stand, white space and line breaks, "*" and the
// invisible characters (as withoutInvisible does). Student numbers, subject names, spreadsheet headings
// and names matched across sheets are compared in this form.
QString compacted(const QString& text);

// The number of characters as a person counts them (grapheme clusters), so an
// emoji or a letter with a combining mark counts once.
int characterCount(const QString& text);

// True when both texts hold the same characters, canonically equivalent
// spellings (a precomposed letter and its decomposed form) included.
bool canonicallyEqual(const QString& a, const QString& b);

// The text as cleanedText keeps it (trimmed of white space and line breaks,
// full-width spaces included), or none when nothing is left: the rule for
// free-text fields, optional or required.
std::optional<QString> nonempty(const QString& text);
// The same as the text to store: cleaned, or a null QString when blank.
QString nonemptyOrNull(const QString& text);

// The texts trimmed, the blank ones left out, joined by `separator`; empty
// when every text is blank.
QString joinedNonblank(const QStringList& texts, const QString& separator);

// True for no text or an empty one; spaces count as text.
bool isNullOrEmpty(const std::optional<QString>& text);

// The first `count` characters as a person counts them (see characterCount).
QString firstCharacters(const QString& text, int count);

// Full-width digits, full stop, plus and minus, as Chinese input methods
// type them, in their ASCII form: "８５．５" gives "85.5". Everything else
// stays as it is.
QString asciiDigits(const QString& text);

// A whole number as a teacher types it: trimmed, an optional "+" or "-", then
// ASCII digits only, within 64 bits (" 7 " gives 7, "+3" 3; "2.5", "３", "--2",
// "" and 20 digits give none).
std::optional<qint64> typedInteger(const QString& text);

} // namespace TextCleanup
