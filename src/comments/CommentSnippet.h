#pragma once

#include "comments/CommentTag.h"

#include <QString>

// One sentence of the bank. A built-in sentence's id is its built-in key; a
// sentence the teacher added has a UUID and no tags.
struct CommentSnippet {
    QString localId;
    // A built-in category's code or a custom category's id.
    QString categoryId;
    CommentTagSet tags;
    // May hold the placeholders "{name}", "{ta}" and "{ta的}".
    QString text;
    bool isBuiltin = false;

    bool operator==(const CommentSnippet&) const = default;
};
