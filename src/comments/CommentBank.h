#pragma once

#include "comments/CommentBankCategory.h"
#include "comments/CommentBankGroup.h"
#include "comments/CommentCategory.h"
#include "comments/CommentSnippet.h"

#include <QList>

// The sentence bank: the 85 built-in sentences every class starts with, and
// the read paths over the class's own bank that never fail.
namespace CommentBank {

// The built-in sentences, category by category in display order; the same
// list for the whole run. The order is the order composition picks by index.
const QList<CommentSnippet>& builtIns();

// The identity of a built-in sentence: "b:" + category code + "|" + text.
QString builtinKey(CommentCategory category, const QString& text);

// The ten built-in categories in display order.
QList<CommentBankCategory> builtinCategories();
// The built-ins grouped by category, nothing hidden and nothing added.
QList<CommentBankGroup> builtinGrouped();

// Every sentence automatic writing may use in the current class: the class's
// bank in listing order, limited to the built-in categories; the built-ins
// when the class's bank cannot be read.
QList<CommentSnippet> snippets();
// The class's categories for pickers, or the built-in ones when they cannot
// be read.
QList<CommentBankCategory> categories();

} // namespace CommentBank
