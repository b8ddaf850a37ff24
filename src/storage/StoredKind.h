#pragma once

#include <QString>

// One kind of a teacher's kind list (to-do kinds, work-log kinds): its id, its
// title and its colour as 0xRRGGBB.
struct StoredKind {
    QString id;
    QString title;
    quint32 colorHex = 0;

    bool operator==(const StoredKind&) const = default;
};
