#pragma once

#include <QString>

// Two students of a class who should not sit in front of, behind, left or
// right of one another. The store keeps studentA before studentB in text order.
struct SeatingAvoidPair {
    QString localId;
    QString ownerUserId;
    QString studentA;
    QString studentB;
    qint64 createdAt = 0;

    bool operator==(const SeatingAvoidPair&) const = default;
};
