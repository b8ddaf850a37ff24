#pragma once

#include <QString>
#include <optional>

// The columns that hold a text a teacher names or finds something by (names,
// student numbers, class names, titles, categories, kinds), and the clean-up
// the store that saves each one gives it, beside the other texts a form takes
// in one line (a phone, an address), which stay as typed. A row that reaches the database
// without its store, as a restored backup's rows do, is cleaned here the same
// way, so 默认班级 and 默认班级\u200B never stand side by side.
namespace StoredNames {

// The text as the store keeps it in that column; unchanged in any other column.
QString cleaned(const QString& table, const QString& column, const QString& text);

// The most characters (as a person counts them) the form that fills the
// column takes: a catalogue's own limit, else what a one-line field holds.
// None for a column that no one-line field fills.
std::optional<int> characterLimit(const QString& table, const QString& column);

} // namespace StoredNames
