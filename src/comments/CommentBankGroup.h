#pragma once

#include "comments/CommentBankCategory.h"
#include "comments/CommentSnippet.h"

#include <QList>

// One section of the bank listing: a category and its sentences in order.
struct CommentBankGroup {
    CommentBankCategory category;
    QList<CommentSnippet> snippets;

    bool operator==(const CommentBankGroup&) const = default;
};
