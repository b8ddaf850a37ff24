#pragma once

#include <QString>

// Names and titles the teacher types are cleaned (TextCleanup::cleanedName)
// before they are checked or stored; limits count characters as a person sees
// them.
namespace NameRules {

// Own subjects, own exam kinds and custom guardian relations.
constexpr int kCatalogNameLimit = 20;
// An attendance kind's title.
constexpr int kAttendanceKindTitleLimit = 8;
// A custom student column's title.
constexpr int kCustomFieldTitleLimit = 16;
// Every other name, title or number typed in one line: what a one-line field
// of the forms holds (a line edit's own maximum length).
constexpr int kOneLineLimit = 32767;

// The cleaned name. Throws StudentStoreError (Invalid) with `emptyMessage`
// when nothing is left, with `tooLongMessage` past `maxCharacters`.
QString validated(const QString& name, int maxCharacters, const QString& emptyMessage,
                  const QString& tooLongMessage);

} // namespace NameRules
