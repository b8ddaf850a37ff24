#pragma once

#include "storage/SharedStore.h"
#include "timetable/SwapChange.h"

#include <QList>
#include <QString>
#include <optional>

// The lesson-swap records of the current class. A save can also write the
// change into the weekly timetable of the current board, in the same
// transaction as the record. Every save and delete posts
// "kivora.swapDidChange", then "kivora.timetableDidChange".
class SwapStore : public SharedStore<SwapStore> {
public:
    // Live records, latest from date first, then the one changed last.
    QList<SwapChange> list();
    // The record with that id, whatever its class or deletion.
    std::optional<SwapChange> load(const QString& localId);
    void save(SwapChange change, bool applyWeekly);
    void deleteChange(const QString& localId);
    // The assistant's status line for the workbench and the widget; never throws.
    QString bannerSubtitle();

private:
    friend SharedStore;

    SwapStore() = default;

    SwapChange validated(SwapChange change);
    // Reads the labels of the slots that have none from the current board,
    // before the timetable changes.
    void labelSlots(SwapChange& change);
    void applyToWeekly(const SwapChange& change);
    void upsert(const SwapChange& change);
};
