#pragma once

#include "comments/CommentBankCategory.h"
#include "comments/CommentBankGroup.h"
#include "comments/CommentSnippet.h"
#include "storage/SharedStore.h"

#include <QList>
#include <QSet>
#include <QString>

// Each class's own view of the sentence bank: hidden built-ins, its own
// categories and its own sentences, merged with the built-ins. Rows are only
// ever marked deleted, and a hidden built-in stays hidden. Every call reads
// the current class; without one it throws ClassStoreError.
class CommentBankStore : public SharedStore<CommentBankStore> {
public:
    // The bank in listing order: the built-in categories that still hold a
    // sentence (built-ins first, then the class's own, oldest first), then
    // every live custom category, empty ones included.
    QList<CommentBankGroup> grouped();
    // The ten built-in categories, then the live custom ones.
    QList<CommentBankCategory> categories();

    // Each write posts studentDataDidChange; refusals throw CommentBankStoreError.
    void addCategory(const QString& title);
    // Marks a custom category and its sentences deleted, together or not at all.
    void deleteCategory(const QString& id);
    void addSnippet(const QString& categoryId, const QString& text);
    // Hides a built-in sentence for this class, or marks an own one deleted.
    void deleteSnippet(const CommentSnippet& snippet);

private:
    friend SharedStore;

    CommentBankStore() = default;

    QSet<QString> hiddenKeys(const QString& classId);
    QList<CommentBankCategory> customCategories(const QString& classId);
    QList<CommentSnippet> customSnippets(const QString& classId);
    qint64 maxSortOrder(const QString& classId);
};
