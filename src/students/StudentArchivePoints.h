#pragma once

#include <QList>
#include <QString>
#include <optional>

// What the archive shows of a student's points and pet, read from the points
// store by the installed source.
struct StudentArchivePoints {
    struct Entry {
        QString title;
        qint64 delta = 0;
        // "yyyy-MM-dd".
        QString occurDate;
        std::optional<QString> note;
    };
    // The points still missing to the next stage or tier, and its title.
    struct NextLevel {
        qint64 remain = 0;
        QString title;
    };

    // The class's settings could be read; otherwise pets and tiers stay off.
    bool settingsRead = false;
    bool showPet = false;
    bool showTier = false;
    qint64 points = 0;
    QString petSpecies;
    QString petSpeciesTitle;
    // The student has a pet of their own rather than the class default.
    bool customPet = false;
    QString stageTitle;
    std::optional<NextLevel> nextStage;
    QString tierTitle;
    std::optional<NextLevel> nextTier;
    // Newest first.
    QList<Entry> entries;

    // The archive page's summary: "当前 12 分", then the pet line and the tier
    // line when the class shows them.
    QStringList pageLines() const;
    // The exported archive's one summary line.
    QString documentLine() const;
};
