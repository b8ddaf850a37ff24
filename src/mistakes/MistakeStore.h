#pragma once

#include "mistakes/MistakeRecord.h"
#include "storage/SharedStore.h"

#include <QList>
#include <optional>

// The current class's mistakes notebook. Every write posts
// "kivora.mistakeDidChange"; photo files a write no longer lists are removed
// only after the write succeeded.
class MistakeStore : public SharedStore<MistakeStore> {
public:
    // Live records of the class, or of the records naming one student; pending
    // ones first, then the newest day, then the latest change.
    QList<MistakeRecord> list(const std::optional<QString>& studentLocalId, bool includeMastered);
    void save(MistakeRecord record);
    // One row by id, whatever its class or deletion.
    std::optional<MistakeRecord> load(const QString& localId);
    void toggleMastered(const QString& localId);
    void deleteRecord(const QString& localId);

private:
    friend SharedStore;

    MistakeStore() = default;

    void upsert(const MistakeRecord& record);
};
