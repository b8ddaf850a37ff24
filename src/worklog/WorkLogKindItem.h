#pragma once

#include <QString>

// One kind of the teacher's list: its id (a built-in id or "w_" and 12 hex
// digits), its title and its colour as 0xRRGGBB.
struct WorkLogKindItem {
    QString id;
    QString title;
    quint32 colorHex = 0;

    bool operator==(const WorkLogKindItem&) const = default;
};
