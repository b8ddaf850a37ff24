#pragma once

#include <QString>

// Names and titles the teacher types are cleaned (TextCleanup::cleanedName)
// before they are checked or stored; limits count characters as a person sees
// them.
namespace NameRules {

// Own subjects, own exam kinds and custom guardian relations.
constexpr int kCatalogNameLimit = 20;

// The cleaned name. Throws StudentStoreError (Invalid) with `emptyMessage`
// when nothing is left, with `tooLongMessage` past `maxCharacters`.
QString validated(const QString& name, int maxCharacters, const QString& emptyMessage,
                  const QString& tooLongMessage);

} // namespace NameRules
