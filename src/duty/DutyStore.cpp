/*
 * Works out which duty groups serve on a given day and which student fills each role, from the
 * class's stored rotation settings. rosters reads the settings, asks onDutyGroupIndexes for
 * positions in the group list, and has rosterOf deal the roles to the members; offDutyRosters
 * takes the groups left over, and bannerSubtitle turns today's rosters into one line. The rotation
 * state lives in one duty_settings row per class, which settings creates on first read and
 * saveSettings overwrites whole, so changes start from a fresh read.
 */
#include "duty/DutyStore.h"

#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentShownName.h"

#include <QHash>
#include <QSet>

namespace {

// A restored backup may hold a negative offset; positions must still fall in the list.
qint64 floorMod(qint64 value, qint64 count)
{
    // C++ gives the remainder the sign of the dividend: -1 % 3 is -1, which becomes 2, the last of
    // three. count must not be 0.
    const qint64 rest = value % count;
    return rest < 0 ? rest + count : rest;
}

// The names of the class's live students among `studentLocalIds`: a group's
// members on duty, not the whole group, which may be a large class's eighth.
DutySettings mapSettings(const SQLiteRow& row, const QString& classId)
{
    // Columns are read by position, so the indexes here must follow the SELECT in settings().
    DutySettings settings;
    settings.ownerUserId = row.optionalText(0).value_or(classId);
    settings.rotateOffset = row.int64(1);
    settings.autoByDay = row.int64(2) != 0;
    settings.anchorDate = row.optionalText(3).value_or(StudentDateFormat::day(Clock::today()));
    settings.updatedAt = row.int64(4);
    settings.scheduleMode =
        DutyScheduleModes::fromRawValue(row.optionalText(5).value_or(QString())).value_or(DutyScheduleMode::GroupRotate);
    return settings;
}

const QString kFallbackBanner = QStringLiteral("分组值日，今天一组明天换一组");

} // namespace

DutySettings DutyStore::settings()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const auto rows = SQLiteDatabase::shared().query(
        QStringLiteral("SELECT owner_user_id, rotate_offset, auto_by_day, anchor_date, updated_at, schedule_mode\n"
                       "FROM duty_settings WHERE owner_user_id = ?"),
        {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) { return mapSettings(row, classId); });
    if (!rows.isEmpty()) {
        return rows.first();
    }
    // No row yet: the defaults are stored at once, so that the anchor day stays fixed from the
    // first read on. This read therefore writes and posts a change.
    DutySettings defaults = DutySettings::blank(classId);
    saveSettings(defaults);
    return defaults;
}

void DutyStore::saveSettings(DutySettings settings)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The row goes to the class now selected, whatever owner the passed settings name.
    settings.ownerUserId = classId;
    settings.updatedAt = Clock::nowMs();
    if (settings.anchorDate.isEmpty()) {
        settings.anchorDate = StudentDateFormat::day(Clock::today());
    }
    SQLiteDatabase::shared().execute(
        QStringLiteral("INSERT INTO duty_settings(owner_user_id, rotate_offset, auto_by_day, anchor_date, "
                       "schedule_mode, updated_at)\nVALUES(?, ?, ?, ?, ?, ?)\nON CONFLICT(owner_user_id) DO UPDATE SET\n"
                       "  rotate_offset = excluded.rotate_offset,\n  auto_by_day = excluded.auto_by_day,\n"
                       "  anchor_date = excluded.anchor_date,\n  schedule_mode = excluded.schedule_mode,\n"
                       "  updated_at = excluded.updated_at"),
        {SQLiteValue::text(classId), SQLiteValue::integer(settings.rotateOffset),
         SQLiteValue::integer(settings.autoByDay ? 1 : 0), SQLiteValue::text(settings.anchorDate),
         SQLiteValue::text(DutyScheduleModes::rawValue(settings.scheduleMode)), SQLiteValue::integer(settings.updatedAt)});
    StoreNotifications::post(StoreNotifications::dutyDidChange);
}

void DutyStore::rotateOnce()
{
    // Read and write share a transaction, so that the step is added to the offset just read and
    // both belong together.
    SQLiteDatabase::shared().transaction([this] {
        DutySettings current = settings();
        current.rotateOffset += 1;
        saveSettings(current);
    });
}

void DutyStore::setScheduleMode(DutyScheduleMode mode)
{
    SQLiteDatabase::shared().transaction([&] {
        DutySettings current = settings();
        current.scheduleMode = mode;
        // Days counted under the old anchor would land the rotation on an arbitrary group. With
        // the anchor at today the day count is 0, so today's group comes from rotateOffset alone:
        // offset 4 with three groups gives index 1.
        if (mode == DutyScheduleMode::GroupRotate && current.autoByDay) {
            current.anchorDate = StudentDateFormat::day(Clock::today());
        }
        saveSettings(current);
    });
}

int DutyStore::weekdayIndex(const QDate& day)
{
    // Qt counts Monday as 1 and Sunday as 7.
    return day.dayOfWeek() - 1;
}

QList<qint64> DutyStore::onDutyGroupIndexes(const DutySettings& settings, qint64 groupCount, const QDate& day)
{
    if (groupCount <= 0) {
        return {};
    }
    switch (settings.scheduleMode) {
    case DutyScheduleMode::GroupRotate:
        return {floorMod(settings.effectiveOffset(day), groupCount)};
    case DutyScheduleMode::Weekday: {
        const int index = weekdayIndex(day);
        if (index > 4) {
            return {};
        }
        // Only the manual offset counts here, not the days since the anchor. With three groups and
        // offset 0, Monday to Friday give 0, 1, 2, 0, 1.
        return {floorMod(index + settings.rotateOffset, groupCount)};
    }
    case DutyScheduleMode::WithinGroup:
        break;
    }
    QList<qint64> all;
    for (qint64 i = 0; i < groupCount; ++i) {
        all.append(i);
    }
    return all;
}

DutyGroupRoster DutyStore::rosterOf(const DutyGroup& group, const QList<DutyRole>& roles, qint64 roleOffset,
                                    const StudentShownName& names)
{
    const QStringList groupMembers = memberStudentIds(group.localId);
    DutyGroupRoster roster{group, {}};
    for (qsizetype i = 0; i < roles.size(); ++i) {
        DutySlot slot{roles.at(i), std::nullopt, QStringLiteral("待安排")};
        if (!groupMembers.isEmpty()) {
            // Roles wrap around the members: four roles, three members and roleOffset 1 give
            // members 1, 2, 0, 1, so one student can hold two roles.
            slot.studentLocalId = groupMembers.at(floorMod(i + roleOffset, groupMembers.size()));
            slot.studentName = names.of(*slot.studentLocalId, QStringLiteral("未知"));
        }
        roster.slots.append(slot);
    }
    return roster;
}

QList<DutyGroupRoster> DutyStore::rosters(const QDate& day)
{
    const DutySettings current = settings();
    const QList<DutyRole> roles = listRoles();
    const QList<DutyGroup> groups = listGroups();
    // Outside WithinGroup the offset already picks the group, so the roles stay with the same
    // members.
    const qint64 roleOffset =
        current.scheduleMode == DutyScheduleMode::WithinGroup ? current.effectiveOffset(day) : 0;
    const StudentShownName names = StudentShownName::ofCurrentClass();
    QList<DutyGroupRoster> result;
    for (const qint64 index : onDutyGroupIndexes(current, groups.size(), day)) {
        result.append(rosterOf(groups.at(index), roles, roleOffset, names));
    }
    return result;
}

QList<DutyGroupRoster> DutyStore::offDutyRosters(const QDate& day)
{
    const DutySettings current = settings();
    if (current.scheduleMode == DutyScheduleMode::WithinGroup) {
        return {};
    }
    const QList<DutyRole> roles = listRoles();
    const QList<DutyGroup> groups = listGroups();
    const QList<qint64> onDuty = onDutyGroupIndexes(current, groups.size(), day);
    const QSet<qint64> onDutySet(onDuty.begin(), onDuty.end());
    const StudentShownName names = StudentShownName::ofCurrentClass();
    QList<DutyGroupRoster> result;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!onDutySet.contains(i)) {
            // Role offset 0 is what rosters uses in these modes too, so a group shows the same
            // roles on and off duty.
            result.append(rosterOf(groups.at(i), roles, 0, names));
        }
    }
    return result;
}

QString DutyStore::bannerSubtitle()
{
    try {
        const QDate today = Clock::today();
        const DutySettings current = settings();
        const QList<DutyGroupRoster> todayRosters = rosters(today);
        // Must come before the empty check: weekend rosters are empty and would otherwise get the
        // fallback line.
        if (current.scheduleMode == DutyScheduleMode::Weekday && weekdayIndex(today) > 4) {
            return QStringLiteral("周末一般不排值日");
        }
        if (todayRosters.isEmpty()) {
            return kFallbackBanner;
        }
        if (current.scheduleMode == DutyScheduleMode::WithinGroup) {
            QStringList leaders;
            // Every group is on duty in this mode; three at most keep the line short.
            for (const DutyGroupRoster& roster : todayRosters.mid(0, 3)) {
                leaders.append(roster.group.title + roster.leaderName());
            }
            return QStringLiteral("今日组长：") + leaders.join(QStringLiteral("、"));
        }
        const DutyGroupRoster& first = todayRosters.first();
        return QStringLiteral("今日值日：") + first.group.title + QStringLiteral(" · 组长") + first.leaderName();
    } catch (const std::exception&) {
        return kFallbackBanner;
    }
}
