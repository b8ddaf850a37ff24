#pragma once

#include <QString>

// One category of the bank as lists and pickers show it.
struct CommentBankCategory {
    // A built-in category's code or a custom category's UUID.
    QString id;
    QString title;
    bool isBuiltin = false;

    bool operator==(const CommentBankCategory&) const = default;
};
