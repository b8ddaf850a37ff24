#pragma once

#include "points/PointEntry.h"
#include "points/PointPetSpecies.h"
#include "points/PointRule.h"
#include "points/PointSettings.h"
#include "points/PointStudentSummary.h"
#include "storage/SharedStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The points of the current class: settings, rules, the ledger, totals, the
// board rows and every student's pet. Every operation reads the current class
// afresh (no class: ClassStoreError NoClass) and every write posts
// "kivora.pointDidChange"; several-step writes run in one transaction.
class PointStore : public SharedStore<PointStore> {
public:
    struct ResolvedPet {
        PointPetSpecies species;
        // True when the student chose the species; false for the class default.
        bool custom = false;
    };

    // The class's settings; the first call for a class stores the defaults
    // (and so posts once).
    PointSettings settings();
    void saveSettings(const PointSettings& settings);

    // Student id to total, only for students with live entries.
    QHash<QString, qint64> pointsMap();
    qint64 points(const QString& studentLocalId);
    // Newest day first, then newest entry first.
    QList<PointEntry> listEntries(const QString& studentLocalId);
    // Records one change dated today. With the floor on, a deduction is cut so
    // the total stops at 0, and refused when the total is 0 or below already.
    PointEntry apply(const QString& studentLocalId, const QString& title, qint64 delta,
                     const std::optional<QString>& ruleLocalId = std::nullopt,
                     const std::optional<QString>& note = std::nullopt);
    void deleteEntry(const QString& localId);
    // Empties the class's ledger; rules, settings and pets stay.
    void resetSemester();

    // The class's live rules; a class without any first gets the seven built-ins.
    QList<PointRule> listRules();
    void saveRule(const PointRule& rule);
    void deleteRule(const QString& localId);
    // Replaces every built-in rule, edited or deleted, by a fresh set placed
    // after the remaining rules.
    void restoreBuiltinRules();

    // One row per roster student, in roster order or ranked by points.
    QList<PointStudentSummary> summaries(bool sortByPoints);
    // The same for `roster` (StudentStore::list, read by a caller that keeps
    // it between changes of points).
    QList<PointStudentSummary> summaries(const QList<StudentListItem>& roster, bool sortByPoints);
    // Student id to the student's own species.
    QHash<QString, PointPetSpecies> petSpeciesMap();
    ResolvedPet resolvePet(const QString& studentLocalId);
    void setPetSpecies(const PointPetSpecies& species, const QString& studentLocalId);
    void clearPetSpecies(const QString& studentLocalId);

    // The workbench's and the widget's line; never fails and writes nothing.
    QString bannerSubtitle();

    // The seven rules a class starts with, as (title, delta).
    static QList<QPair<QString, qint64>> builtinRules();

private:
    friend SharedStore;

    PointStore() = default;

    // The stored row, without writing defaults.
    std::optional<PointSettings> storedSettings(const QString& classId);
    // The class default species as the board reads it: dragon when unreadable.
    PointPetSpecies defaultSpeciesOrDragon(const QString& classId);
    std::optional<PointRule> loadRule(const QString& localId);
    std::optional<PointEntry> loadEntry(const QString& localId);
    void upsertRule(const PointRule& rule);
    void upsertEntry(const PointEntry& entry);
    qint64 liveRuleCount(const QString& classId);
    void seedBuiltinRules(const QString& classId, qint64 startOrder);
};
