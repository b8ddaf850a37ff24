#pragma once

#include "countdowns/CountdownRecord.h"
#include "storage/SharedStore.h"

#include <QList>
#include <optional>

// The countdowns of the current class. Every write posts "kivora.countdownDidChange".
class CountdownStore : public SharedStore<CountdownStore> {
public:
    struct BirthdayImport {
        int written = 0;
        // Students whose stored birthday is no "yyyy-MM-dd" day.
        int skipped = 0;
    };

    // Pinned first; within each group today and upcoming by days, then passed
    // ones from the most recent back, then those with an unreadable date.
    QList<CountdownRecord> list();
    std::optional<CountdownRecord> nearestUpcoming();
    // The workbench's and the widget's line; never fails.
    QString bannerSubtitle();
    void save(CountdownRecord record);
    std::optional<CountdownRecord> load(const QString& localId);
    void togglePinned(const QString& localId);
    void deleteRecord(const QString& localId);
    // A yearly birthday countdown for every student with a birthday who has none yet.
    BirthdayImport importStudentBirthdays();

private:
    friend SharedStore;

    CountdownStore() = default;

    void upsert(const CountdownRecord& record);
};
