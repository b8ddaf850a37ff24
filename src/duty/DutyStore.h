#pragma once

#include "duty/DutyGroup.h"
#include "duty/DutyGroupRoster.h"
#include "duty/DutyMember.h"
#include "duty/DutyRole.h"
#include "duty/DutySettings.h"
#include "storage/SharedStore.h"

#include <QDate>
#include <QList>
#include <QStringList>

class StudentShownName;

// The duty roster of the current class: groups with ordered members, roles,
// the rotation settings and the rosters of a day. Every operation reads the
// current class afresh; several-row writes run in one transaction and post
// "kivora.dutyDidChange" once, after the commit.
class DutyStore : public SharedStore<DutyStore> {
public:
    struct ImportedGroup {
        QString title;
        QStringList studentIds;
    };

    // Settings and rotation.
    DutySettings settings();
    void saveSettings(DutySettings settings);
    void rotateOnce();
    void setScheduleMode(DutyScheduleMode mode);
    QList<DutyGroupRoster> rosters(const QDate& day);
    QList<DutyGroupRoster> offDutyRosters(const QDate& day);
    // The workbench's and the widget's line; never fails.
    QString bannerSubtitle();

    // Groups, members and roles.
    QList<DutyGroup> listGroups();
    QList<DutyRole> listRoles();
    QList<DutyMember> members(const QString& groupLocalId);
    void saveGroup(const DutyGroup& group);
    void deleteGroup(const QString& localId);
    void replaceMembers(const QString& groupLocalId, const QStringList& studentIds);
    // The group editor's save as one operation: the group, its members in
    // order, and those students taken out of every other group. Either all of
    // it is written or nothing; posts once.
    void saveGroupWithMembers(const DutyGroup& group, const QStringList& studentIds);
    // peoplePerGroup below 1 splits by group count.
    void autoSplit(qint64 groupCount, qint64 peoplePerGroup);
    void replaceAllGroups(const QList<ImportedGroup>& groups);
    void saveRole(const DutyRole& role);
    void deleteRole(const QString& localId);

    // The weekday index of a day: 0 Monday … 4 Friday, 5 Saturday, 6 Sunday.
    static int weekdayIndex(const QDate& day);
    // Indexes into the group list of the groups on duty that day.
    static QList<qint64> onDutyGroupIndexes(const DutySettings& settings, qint64 groupCount, const QDate& day);

private:
    friend SharedStore;

    DutyStore() = default;

    std::optional<DutyGroup> loadGroup(const QString& localId);
    std::optional<DutyRole> loadRole(const QString& localId);
    void upsertGroup(const DutyGroup& group);
    void upsertMember(const DutyMember& member);
    void upsertRole(const DutyRole& role);
    void deleteGroupRows(const DutyGroup& group);
    void deleteMember(const DutyMember& member);
    void ensureDefaultRoles(const QString& classId);
    void writeBulkGroup(const QString& classId, const QString& title, qint64 sortOrder, const QStringList& studentIds);
    void restartRotation();
    // The students of the group's members, in the members' order.
    QStringList memberStudentIds(const QString& groupLocalId);
    // The group's roster, its members named as the class tells them apart.
    DutyGroupRoster rosterOf(const DutyGroup& group, const QList<DutyRole>& roles, qint64 roleOffset,
                             const StudentShownName& names);
};
