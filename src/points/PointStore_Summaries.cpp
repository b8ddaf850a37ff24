#include "platform/Clock.h"
#include "points/PointPetStage.h"
#include "points/PointStore.h"
#include "points/PointValue.h"
#include "storage/ClassStore.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"

#include <algorithm>
#include <optional>

namespace {

struct StudentSums {
    PointValue::Sum total;
    PointValue::Sum today;
};

// Both sums of every student in one pass over the class's ledger, for a class
// where an entry lies beyond the kept totals' bound: such sums stop at the
// 64-bit limits. The table is read in storage order and summed here: going
// through the owner index costs one row lookup per entry and grouping in SQL
// one sort, each several times slower than the scan. The order does not
// change the sums, so they agree with a student's own ledger.
QHash<QString, StudentSums> scannedSums(const QString& classId, const QString& today)
{
    QHash<QString, StudentSums> sums;
    db().queryRows(QStringLiteral("SELECT student_local_id, delta, occur_date = ? FROM point_entries NOT INDEXED\n"
                                  "WHERE owner_user_id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::text(today), SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       StudentSums& student = sums[row.text(0)];
                       const qint64 delta = row.int64(1);
                       student.total.add(delta);
                       if (row.int64(2) != 0) {
                           student.today.add(delta);
                       }
                   });
    return sums;
}

// The totals the ledger's triggers keep, one row per student with live
// entries; nothing when a student has an entry beyond their bound.
std::optional<QHash<QString, StudentSums>> keptTotals(const QString& classId)
{
    QHash<QString, StudentSums> sums;
    bool complete = true;
    db().queryRows(QStringLiteral("SELECT student_local_id, total, outsized FROM point_totals WHERE owner_user_id = ?"),
                   {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       sums[row.text(0)].total.add(row.int64(1));
                       complete = complete && row.int64(2) == 0;
                   });
    if (!complete) {
        return std::nullopt;
    }
    return sums;
}

// Adds today's sums: the entries dated today, found through the owner index
// student by student, so only today's rows are read.
void addTodaySums(QHash<QString, StudentSums>& sums, const QString& classId, const QString& today)
{
    db().queryRows(QStringLiteral("SELECT student_local_id, delta FROM point_entries\n"
                                  "WHERE owner_user_id = ?1 AND occur_date = ?2 AND deleted_at IS NULL\n"
                                  "  AND student_local_id IN (SELECT student_local_id FROM point_totals\n"
                                  "                           WHERE owner_user_id = ?1)"),
                   {SQLiteValue::text(classId), SQLiteValue::text(today)},
                   [&](const SQLiteRow& row) { sums[row.text(0)].today.add(row.int64(1)); });
}

// Every student's total and, when `today` is given, today's sum.
QHash<QString, StudentSums> sumsByStudent(const QString& classId, const std::optional<QString>& today)
{
    std::optional<QHash<QString, StudentSums>> sums = keptTotals(classId);
    if (!sums) {
        return scannedSums(classId, today.value_or(QString()));
    }
    if (today) {
        addTodaySums(*sums, classId, *today);
    }
    return *sums;
}

void rankByPoints(QList<PointStudentSummary>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const PointStudentSummary& a, const PointStudentSummary& b) {
        if (a.points != b.points) {
            return a.points > b.points;
        }
        return StudentNumberOrder::compareNumbersPlain(a.student.studentNo, b.student.studentNo) < 0;
    });
}

// The standings of the students of `roster`, in its order, from their sums,
// each with their own pet or the class's.
QList<PointStudentSummary> standings(const QList<StudentListItem>& roster,
                                     const QHash<QString, StudentSums>& sums,
                                     const PointPetSpecies& classDefault,
                                     const QHash<QString, PointPetSpecies>& ownPets)
{
    QList<PointStudentSummary> rows;
    rows.reserve(roster.size());
    for (const StudentListItem& student : roster) {
        const StudentSums studentSums = sums.value(student.localId);
        PointStudentSummary row;
        row.student = student;
        row.points = studentSums.total.total();
        row.tier = PointTier::from(row.points);
        row.todayDelta = studentSums.today.total();
        const auto own = ownPets.constFind(student.localId);
        row.isPetCustom = own != ownPets.constEnd();
        row.petSpecies = row.isPetCustom ? *own : classDefault;
        rows.append(row);
    }
    return rows;
}

QHash<QString, PointPetSpecies> ownPetsOrNone()
{
    try {
        return PointStore::shared().petSpeciesMap();
    } catch (const std::exception&) {
        // Without the pet rows every student shows the class default.
        return {};
    }
}

// The class's live students who have points or a change today, in the
// roster's order (StudentStore::list), read without what the status line
// does not show: the line never needs the others.
QList<StudentListItem> activeStudents(const QString& classId, const QHash<QString, StudentSums>& sums)
{
    QList<StudentListItem> active;
    db().queryRows(QStringLiteral("SELECT local_id, name, student_no, updated_at FROM students\n"
                                  "WHERE owner_user_id = ? AND deleted_at IS NULL ORDER BY updated_at DESC"),
                   {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       const auto found = sums.constFind(row.text(0));
                       if (found == sums.cend() || (found->total.total() <= 0 && found->today.total() == 0)) {
                           return;
                       }
                       StudentListItem student;
                       student.localId = row.text(0);
                       student.name = row.text(1);
                       student.studentNo = row.text(2);
                       student.updatedAt = row.int64(3);
                       active.append(student);
                   });
    return sortedByStudentNo(active);
}

const QString kNoActivityWithoutPets = QStringLiteral("点名加减分，青铜到王者，激励看得见");
const QString kNoActivityWithPets = QStringLiteral("点名加减分，每人可养自己的宠物");

} // namespace

PointPetSpecies PointStore::defaultSpeciesOrDragon(const QString& classId)
{
    try {
        if (const std::optional<PointSettings> stored = storedSettings(classId)) {
            return stored->petSpecies;
        }
    } catch (const std::exception&) {
        // The board still shows its rows when the settings cannot be read.
    }
    return PointPetSpecies::Dragon;
}

QHash<QString, qint64> PointStore::pointsMap()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QHash<QString, StudentSums> sums = sumsByStudent(classId, std::nullopt);
    QHash<QString, qint64> totals;
    totals.reserve(sums.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        if (!it.key().isEmpty()) {
            totals.insert(it.key(), it->total.total());
        }
    }
    return totals;
}

QList<PointStudentSummary> PointStore::summaries(bool sortByPoints)
{
    return summaries(StudentStore::shared().list(), sortByPoints);
}

QList<PointStudentSummary> PointStore::summaries(const QList<StudentListItem>& roster, bool sortByPoints)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QList<PointStudentSummary> rows =
        standings(roster, sumsByStudent(classId, StudentDateFormat::day(Clock::today())),
                  defaultSpeciesOrDragon(classId), ownPetsOrNone());
    if (sortByPoints) {
        rankByPoints(rows);
    }
    const StudentShownName names(roster);
    for (PointStudentSummary& row : rows) {
        row.shownName = names.of(row.student);
    }
    return rows;
}

QHash<QString, PointPetSpecies> PointStore::petSpeciesMap()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QHash<QString, PointPetSpecies> pets;
    db().queryRows(QStringLiteral("SELECT student_local_id, pet_species FROM point_student_pets WHERE owner_user_id = ?"),
                   {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       const QString studentId = row.text(0);
                       if (!studentId.isEmpty()) {
                           pets.insert(studentId, PointPetSpecies::fromStored(row.text(1)));
                       }
                   });
    return pets;
}

PointStore::ResolvedPet PointStore::resolvePet(const QString& studentLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const auto rows = db().query(
        QStringLiteral("SELECT pet_species FROM point_student_pets WHERE owner_user_id = ? AND student_local_id = ?\n"
                       "LIMIT 1"),
        {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId)},
        [](const SQLiteRow& row) { return row.optionalText(0); });
    if (!rows.isEmpty() && rows.first()) {
        return ResolvedPet{PointPetSpecies::fromStored(*rows.first()), true};
    }
    return ResolvedPet{settings().petSpecies, false};
}

void PointStore::setPetSpecies(const PointPetSpecies& species, const QString& studentLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    db().execute(QStringLiteral("INSERT INTO point_student_pets(owner_user_id, student_local_id, pet_species, updated_at)\n"
                                "VALUES(?, ?, ?, ?)\nON CONFLICT(owner_user_id, student_local_id) DO UPDATE SET\n"
                                "  pet_species = excluded.pet_species, updated_at = excluded.updated_at"),
                 {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId),
                  SQLiteValue::text(species.rawValue()), SQLiteValue::integer(Clock::nowMs())});
    StoreNotifications::post(StoreNotifications::pointDidChange);
}

void PointStore::clearPetSpecies(const QString& studentLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    db().execute(QStringLiteral("DELETE FROM point_student_pets WHERE owner_user_id = ? AND student_local_id = ?"),
                 {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId)});
    StoreNotifications::post(StoreNotifications::pointDidChange);
}

QString PointStore::bannerSubtitle()
{
    bool showPet = false;
    QList<PointStudentSummary> rows;
    try {
        const QString classId = ClassStore::shared().requireCurrentClassId();
        showPet = storedSettings(classId).value_or(PointSettings{}).showPet;
    } catch (const std::exception&) {
        // Unreadable settings count as the defaults: pets off.
    }
    try {
        // Only a student with points or a change today counts or leads; the
        // leader of the whole class is one of them whenever the line names one.
        const QString classId = ClassStore::shared().requireCurrentClassId();
        const QHash<QString, StudentSums> sums =
            sumsByStudent(classId, StudentDateFormat::day(Clock::today()));
        rows =
            standings(activeStudents(classId, sums), sums, defaultSpeciesOrDragon(classId), ownPetsOrNone());
        rankByPoints(rows);
    } catch (const std::exception&) {
        // No rows: the line invites the teacher to start.
    }
    const auto active = std::count_if(rows.cbegin(), rows.cend(), [](const PointStudentSummary& row) {
        return row.points > 0 || row.todayDelta != 0;
    });
    if (active == 0) {
        return showPet ? kNoActivityWithPets : kNoActivityWithoutPets;
    }
    const PointStudentSummary& leader = rows.first();
    if (leader.points <= 0) {
        return QStringLiteral("本班已有 %1 人有积分记录").arg(active);
    }
    const QString rank = showPet ? leader.petSpecies.title() + QStringLiteral("·") +
                                       PointPetStage::from(leader.points).title()
                                 : leader.tier.title();
    // The whole class counts for the name: a namesake without points is still a namesake.
    return QStringLiteral("当前榜首 ") +
           StudentShownName::inCurrentClass(leader.student.localId, leader.student.name) +
           QStringLiteral(" · ") + rank + QStringLiteral(" ") + QString::number(leader.points) +
           QStringLiteral(" 分");
}
