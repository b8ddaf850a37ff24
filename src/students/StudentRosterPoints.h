#pragma once

#include <QHash>
#include <QString>

// What the roster and the student sheet show of the points board: each
// student's total and the class's choice of showing the pet or the tier.
struct StudentRosterPoints {
    // Student local id -> total; a student without any entry is absent.
    QHash<QString, qint64> totals;
    bool showPet = false;
    bool showTier = false;
    // Titles of the students' own pet species, and of the class default.
    QHash<QString, QString> ownPetTitles;
    QString defaultPetTitle;

    // Reads the current class's totals, settings and pets. A failed read of
    // the totals leaves them empty, of the settings leaves both switches off,
    // of the pets leaves every student with the class default.
    static StudentRosterPoints load();

    // "30 分", "30 分 · 小龙·成长" (pet shown) or "30 分 · 白银" (tier shown).
    QString text(const QString& studentLocalId) const;

    // The student sheet's 积分, 段位 and 宠物 cells of one student; a failed
    // read gives "0" and the pet of the class default (else the dragon).
    struct SheetCells {
        QString points;
        QString tier;
        QString pet;
    };
    static SheetCells sheetCells(const QString& studentLocalId);
};
