#pragma once

#include <QString>

// One kind of the catalogue: its id (a built-in code or a teacher's own id),
// title and colour as 24-bit RGB.
struct TodoKindItem {
    QString id;
    QString title;
    quint32 colorHex = 0;

    bool operator==(const TodoKindItem&) const = default;
};
