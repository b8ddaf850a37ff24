#pragma once

#include "class_building/ClassBuildProfile.h"
#include "class_building/ClassCommitteeMember.h"
#include "class_building/SceneryRecord.h"
#include "storage/SharedStore.h"

#include <QList>
#include <optional>

// Class building of the current class: photo records, the class card and the
// committee. Every write posts "kivora.sceneryDidChange"; photo files a write
// no longer lists are removed only after it succeeded.
class SceneryStore : public SharedStore<SceneryStore> {
public:
    // Live records, newest event first, then the latest change.
    QList<SceneryRecord> list();
    // One record by id, whatever its class or deletion.
    std::optional<SceneryRecord> load(const QString& localId);
    void save(SceneryRecord record);
    void deleteRecord(const QString& localId);

    // The card, or an empty one (never written by reading).
    ClassBuildProfile loadProfile();
    void saveProfile(ClassBuildProfile profile);

    // Live members by role order, then sort order, then creation.
    QList<ClassCommitteeMember> listCommittee();
    void saveCommittee(ClassCommitteeMember member);
    void deleteCommittee(const QString& localId);

private:
    friend SharedStore;

    SceneryStore() = default;

    std::optional<ClassCommitteeMember> loadCommittee(const QString& localId);
    void upsert(const SceneryRecord& record);
};
