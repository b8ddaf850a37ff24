/*
 * Cleans a typed name and then checks the cleaned text, which is also what the caller gets back to
 * store.
 */
#include "storage/NameRules.h"

#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

namespace NameRules {

QString validated(const QString& name, int maxCharacters, const QString& emptyMessage,
                  const QString& tooLongMessage)
{
    const QString trimmed = TextCleanup::cleanedName(name);
    if (trimmed.isEmpty()) {
        throw StudentStoreError::invalid(emptyMessage);
    }
    // The limit is inclusive: with 8, eight characters pass and nine throw.
    if (TextCleanup::characterCount(trimmed) > maxCharacters) {
        throw StudentStoreError::invalid(tooLongMessage);
    }
    return trimmed;
}

} // namespace NameRules
