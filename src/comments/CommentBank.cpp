/*
 * Lists the built-in categories and sentences and reads the class's own through CommentBankStore.
 * When the store throws a standard exception, snippets() and categories() answer with the
 * built-ins, so callers need no error path of their own for it.
 */
#include "comments/CommentBank.h"

#include "comments/CommentBankStore.h"

#include <exception>

namespace CommentBank {

QString builtinKey(CommentCategory category, const QString& text)
{
    return QStringLiteral("b:") + storedCode(category) + QLatin1Char('|') + text;
}

QList<CommentBankCategory> builtinCategories()
{
    QList<CommentBankCategory> result;
    for (const CommentCategory category : allCases<CommentCategory>()) {
        result.append(CommentBankCategory{storedCode(category), commentCategoryTitle(category), true});
    }
    return result;
}

QList<CommentBankGroup> builtinGrouped()
{
    QList<CommentBankGroup> groups;
    for (const CommentBankCategory& category : builtinCategories()) {
        CommentBankGroup group{category, {}};
        for (const CommentSnippet& snippet : builtIns()) {
            if (snippet.categoryId == category.id) {
                group.snippets.append(snippet);
            }
        }
        // A category without built-in sentences gets no group, although builtinCategories() still
        // lists it.
        if (!group.snippets.isEmpty()) {
            groups.append(group);
        }
    }
    return groups;
}

QList<CommentSnippet> snippets()
{
    QList<CommentBankGroup> groups;
    try {
        groups = CommentBankStore::shared().grouped();
    } catch (const std::exception&) {
        groups = builtinGrouped();
    }
    QList<CommentSnippet> result;
    for (const CommentBankGroup& group : groups) {
        // Automatic writing looks sentences up by built-in category code, so those filed under
        // custom categories could not be picked. Custom sentences in a built-in category stay in.
        if (group.category.isBuiltin) {
            result.append(group.snippets);
        }
    }
    return result;
}

QList<CommentBankCategory> categories()
{
    try {
        return CommentBankStore::shared().categories();
    } catch (const std::exception&) {
        return builtinCategories();
    }
}

} // namespace CommentBank
