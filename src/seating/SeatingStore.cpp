/*
 * Stores the seating charts and avoid pairs of the current class in SQLite. A class has one
 * working chart, flagged is_current, and its saved plans are further rows of the same table with
 * the flag off. Edits of the working chart run through save, which validates, fills the grid and
 * advances the sync fields before persist writes the chart and its seats; snapshots build their
 * own sync fields and call persist directly. Writers post the change notification only after the
 * database work is done, so a listener that reloads sees the new data.
 */
#include "seating/SeatingStore.h"

#include "seating/SeatingAisles.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingStoreError.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"

#include <QHash>
#include <QSet>

namespace {

const QString chartsTable = QStringLiteral("seating_charts");

// The order of these columns matters: persist builds its upsert from them and binds the values by
// position.
const RecordColumns<SeatingChart>& seatingChartTable()
{
    using C = SeatingChart;
    static const RecordColumns<C> table(chartsTable, {{"local_id", &C::localId},
                                                      {"owner_user_id", &C::ownerUserId},
                                                      {"title", &C::title},
                                                      {"row_count", &C::rows},
                                                      {"col_count", &C::cols},
                                                      {"aisles", &C::aisles, SeatingAisles::decode},
                                                      {"note", &C::note},
                                                      {"is_current", &C::isCurrent},
                                                      RecordBookkeeping{}});
    return table;
}

const RecordColumns<SeatingSeat>& seatingSeatTable()
{
    using S = SeatingSeat;
    static const RecordColumns<S> table(QStringLiteral("seating_seats"),
                                        {{"local_id", &S::localId},
                                         {"chart_local_id", &S::chartLocalId},
                                         {"row_index", &S::row},
                                         {"col_index", &S::col},
                                         {"student_local_id", &S::studentLocalId},
                                         {"is_blocked", &S::isBlocked}});
    return table;
}

const RecordColumns<SeatingAvoidPair>& seatingAvoidTable()
{
    using A = SeatingAvoidPair;
    static const RecordColumns<A> table(QStringLiteral("seating_avoid_pairs"),
                                        {{"local_id", &A::localId},
                                         {"owner_user_id", &A::ownerUserId},
                                         {"student_a", &A::studentA},
                                         {"student_b", &A::studentB},
                                         {"created_at", &A::createdAt}});
    return table;
}

// Looks at every seat, blocked ones included, and skips seats without a student. save calls it
// before it writes, so a duplicate leaves the stored chart as it was.
void requireNobodyTwice(const SeatingChart& chart)
{
    QSet<QString> seen;
    for (const SeatingSeat& seat : chart.seats) {
        if (!seat.studentLocalId) {
            continue;
        }
        if (seen.contains(*seat.studentLocalId)) {
            throw SeatingStoreError::invalid(QStringLiteral("同一名学生不能坐两个座位"));
        }
        seen.insert(*seat.studentLocalId);
    }
}

// Copies of `seats` under new ids that belong to `chartLocalId`.
QList<SeatingSeat> copiedSeats(const QList<SeatingSeat>& seats, const QString& chartLocalId)
{
    QList<SeatingSeat> copies;
    copies.reserve(seats.size());
    for (SeatingSeat seat : seats) {
        seat.localId = RecordSync::newLocalId();
        seat.chartLocalId = chartLocalId;
        copies.append(seat);
    }
    return copies;
}

} // namespace

// Both ends are included: 2 and 20 pass, 1 and 21 do not.
bool SeatingStore::acceptsSize(qint64 count)
{
    return count >= 2 && count <= 20;
}

// Rows are checked first, so when both sizes are out of range the message names the rows.
void SeatingStore::validateSize(qint64 rows, qint64 cols)
{
    if (!acceptsSize(rows)) {
        throw SeatingStoreError::invalid(QStringLiteral("排数请在 2–20 之间"));
    }
    if (!acceptsSize(cols)) {
        throw SeatingStoreError::invalid(QStringLiteral("列数请在 2–20 之间"));
    }
}

// Returns the chart row alone; the seats need a separate attachSeats. The sort by updated_at
// decides when more than one row carries the flag.
std::optional<SeatingChart> SeatingStore::loadCurrent(const QString& owner)
{
    return seatingChartTable().first(
        QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL AND is_current = 1 "
                       "ORDER BY updated_at DESC LIMIT 1"),
        {SQLiteValue::text(owner)});
}

// Finds deleted plans and the working chart as well, so callers check isCurrent and deletedAt
// themselves. The owner condition hides charts of other classes.
std::optional<SeatingChart> SeatingStore::loadChart(const QString& localId, const QString& owner)
{
    return seatingChartTable().first(QStringLiteral("WHERE local_id = ? AND owner_user_id = ? LIMIT 1"),
                                     {SQLiteValue::text(localId), SQLiteValue::text(owner)});
}

void SeatingStore::attachSeats(SeatingChart& chart)
{
    chart.seats =
        seatingSeatTable().list(QStringLiteral("WHERE chart_local_id = ? ORDER BY row_index, col_index"),
                                {SQLiteValue::text(chart.localId)});
}

// Writes the chart row, then replaces its seats as a whole, so cells dropped by a smaller grid
// leave no rows behind. The transaction keeps a failed insert from leaving the chart with its old
// seats gone.
void SeatingStore::persist(const SeatingChart& chart)
{
    static const QString upsert =
        RecordSync::upsertSql(chartsTable, seatingChartTable().columns(), {QStringLiteral("owner_user_id")});
    db_.transaction([&] {
        // One value for each column of seatingChartTable(), in the same order; withRecordTail adds
        // the bookkeeping values at the end. A new column has to be added in both places.
        SQLiteBinds binds{SQLiteValue::text(chart.localId),
                          SQLiteValue::text(chart.ownerUserId),
                          SQLiteValue::text(chart.title),
                          SQLiteValue::integer(chart.rows),
                          SQLiteValue::integer(chart.cols),
                          SQLiteValue::opt(SeatingAisles::encode(chart.aisles)),
                          SQLiteValue::opt(chart.note),
                          SQLiteValue::integer(chart.isCurrent ? 1 : 0)};
        db_.executeLocked(upsert, withRecordTail(std::move(binds), chart));
        db_.executeLocked(QStringLiteral("DELETE FROM seating_seats WHERE chart_local_id = ?"),
                          {SQLiteValue::text(chart.localId)});
        for (const SeatingSeat& seat : chart.seats) {
            // The chart id comes from the chart and not from the seat, so seats are filed under
            // the chart being written whatever their own chartLocalId says.
            db_.executeLocked(QStringLiteral("INSERT INTO seating_seats (local_id, chart_local_id, row_index, "
                                             "col_index, student_local_id, is_blocked) VALUES (?, ?, ?, ?, ?, ?)"),
                              {SQLiteValue::text(seat.localId), SQLiteValue::text(chart.localId),
                               SQLiteValue::integer(seat.row), SQLiteValue::integer(seat.col),
                               SQLiteValue::opt(seat.studentLocalId), SQLiteValue::integer(seat.isBlocked ? 1 : 0)});
        }
    });
}

// Reading can write: for a class without a working chart this stores a blank one and posts a
// change. For an existing chart, seats added by ensureSeats are in the returned copy only until
// someone saves it.
SeatingChart SeatingStore::current()
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    if (auto chart = loadCurrent(owner)) {
        attachSeats(*chart);
        chart->ensureSeats();
        return *chart;
    }
    const SeatingChart chart = SeatingChart::blank(owner, SeatingPreset::all().first());
    // Stored before the post, so a listener that calls current() again finds this chart instead of
    // creating another.
    persist(chart);
    StoreNotifications::post(StoreNotifications::seatingDidChange);
    return chart;
}

// Works on a copy; the caller's chart keeps its old sync fields and any missing seats. The owner
// is always replaced by the current class, while isCurrent is stored as given.
void SeatingStore::save(const SeatingChart& given)
{
    SeatingChart chart = given;
    chart.ownerUserId = ClassStore::shared().requireCurrentClassId();
    // The size is checked before ensureSeats, which limits the grid to 400 seats.
    validateSize(chart.rows, chart.cols);
    chart.ensureSeats();
    requireNobodyTwice(chart);
    // The next sync fields are worked out from the row in the database, not from the ones the
    // given chart carries, which may be out of date.
    const auto stored = RecordSync::storedRow(chartsTable, QStringLiteral("local_id"), chart.localId);
    applySyncFields(chart, RecordSync::nextSyncFields(stored, RecordSync::nowMs()));
    persist(chart);
    StoreNotifications::post(StoreNotifications::seatingDidChange);
}

// Remembers the students by cell, rebuilds the grid, then puts them back by the same key. Students
// whose cell falls outside the new grid lose their seat but are otherwise untouched.
void SeatingStore::applyLayout(qint64 rows, qint64 cols, const QList<qint64>& aisles,
                               const std::optional<QString>& title)
{
    ClassStore::shared().requireCurrentClassId();
    // Checked before current(), which may store a new chart, so a bad size changes nothing.
    validateSize(rows, cols);
    SeatingChart chart = current();
    QHash<qint64, QString> studentByCell;
    for (const SeatingSeat& seat : chart.seats) {
        // The key uses the new width here and below. The column check keeps keys unique: going
        // from 8 to 6 columns, row 0, column 7 would give 7, the same as row 1, column 1.
        if (seat.studentLocalId && seat.row < rows && seat.col < cols) {
            studentByCell.insert(seat.row * cols + seat.col, *seat.studentLocalId);
        }
    }
    if (title && !title->isEmpty()) {
        chart.title = *title;
    }
    chart.regrid(rows, cols, aisles);
    for (SeatingSeat& seat : chart.seats) {
        const auto found = studentByCell.constFind(seat.row * cols + seat.col);
        if (found != studentByCell.constEnd()) {
            seat.studentLocalId = *found;
        }
    }
    save(chart);
}

// Saves a copy of the working chart as a plan under a new id and the given name; the working chart
// itself is not written.
void SeatingStore::snapshotHistory(const QString& title)
{
    const QString trimmed = TextCleanup::cleanedName(title);
    if (trimmed.isEmpty()) {
        throw SeatingStoreError::invalid(QStringLiteral("请填写方案名称"));
    }
    const SeatingChart working = current();
    // The copy brings rows, columns, aisles and note along; whatever must differ from the working
    // chart is overwritten below.
    SeatingChart plan = working;
    const qint64 now = RecordSync::nowMs();
    plan.localId = RecordSync::newLocalId();
    plan.title = trimmed;
    // With the flag left on, loadCurrent would take the plan for the working chart, as it has the
    // newer updated_at.
    plan.isCurrent = false;
    plan.createdAt = now;
    plan.updatedAt = now;
    plan.deletedAt.reset();
    // The plan is a new record, so it starts at version 1 instead of continuing the count of the
    // working chart.
    plan.syncStatus = SyncStatus::PendingCreate;
    plan.syncVersion = 1;
    // The seats of the working chart stay stored under their own ids, so the plan's seats need new
    // ones.
    plan.seats = copiedSeats(working.seats, plan.localId);
    persist(plan);
    StoreNotifications::post(StoreNotifications::seatingDidChange);
}

// Newest first, with one extra query per plan for its seats. Seats are returned as stored, without
// filling gaps.
QList<SeatingChart> SeatingStore::listHistory()
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    auto plans = seatingChartTable().list(
        QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL AND is_current = 0 "
                       "ORDER BY updated_at DESC"),
        {SQLiteValue::text(owner)});
    for (SeatingChart& plan : plans) {
        attachSeats(plan);
    }
    return plans;
}

// Copies the plan's layout, note and seats into the working chart, which keeps its own id and
// title. The plan stays in the list and can be restored again.
void SeatingStore::restoreHistory(const QString& localId)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    auto plan = loadChart(localId, owner);
    // The working chart cannot be restored onto itself, and a deleted plan counts as not found.
    if (!plan || plan->isCurrent || plan->deletedAt) {
        throw SeatingStoreError(SeatingStoreError::Case::NotFound);
    }
    attachSeats(*plan);
    SeatingChart working = current();
    working.rows = plan->rows;
    working.cols = plan->cols;
    working.aisles = plan->aisles;
    working.note = plan->note;
    working.seats = copiedSeats(plan->seats, working.localId);
    // save validates the plan's size and seating again and posts the change.
    save(working);
}

// An unknown id or the working chart is ignored without an error or a notification.
void SeatingStore::deleteHistory(const QString& localId)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const auto plan = loadChart(localId, owner);
    if (!plan || plan->isCurrent) {
        return;
    }
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        // A plan still pending creation is removed outright, seats first. Any other plan keeps its
        // rows and is only marked deleted, so that the deletion can be synced.
        if (plan->syncStatus == SyncStatus::PendingCreate) {
            db_.executeLocked(QStringLiteral("DELETE FROM seating_seats WHERE chart_local_id = ?"),
                              {SQLiteValue::text(localId)});
            db_.executeLocked(QStringLiteral("DELETE FROM seating_charts WHERE local_id = ? AND owner_user_id = ?"),
                              {SQLiteValue::text(localId), SQLiteValue::text(owner)});
            // Leaves only the lambda; the notification below is still posted.
            return;
        }
        db_.executeLocked(QStringLiteral("UPDATE seating_charts SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                                         "sync_version = sync_version + 1 WHERE local_id = ? AND owner_user_id = ?"),
                          {SQLiteValue::integer(now), SQLiteValue::integer(now),
                           SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId),
                           SQLiteValue::text(owner)});
    });
    StoreNotifications::post(StoreNotifications::seatingDidChange);
}

QList<SeatingAvoidPair> SeatingStore::listAvoid()
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    return seatingAvoidTable().list(QStringLiteral("WHERE owner_user_id = ? ORDER BY created_at DESC"),
                                    {SQLiteValue::text(owner)});
}

// Stores the two ids in sorted order, so choosing B then A gives the same row as A then B.
void SeatingStore::addAvoid(const QString& studentA, const QString& studentB)
{
    if (studentA == studentB) {
        throw SeatingStoreError::invalid(QStringLiteral("请选择两名不同的学生"));
    }
    const QString first = std::min(studentA, studentB);
    const QString second = std::max(studentA, studentB);
    for (const SeatingAvoidPair& pair : listAvoid()) {
        // Both orders are compared, so a stored pair whose ids are not sorted is recognised too.
        const bool same = (pair.studentA == first && pair.studentB == second)
                          || (pair.studentA == second && pair.studentB == first);
        if (same) {
            throw SeatingStoreError::invalid(QStringLiteral("这两位同学已经在避免相邻名单中"));
        }
    }
    const QString owner = ClassStore::shared().requireCurrentClassId();
    db_.execute(QStringLiteral("INSERT INTO seating_avoid_pairs (local_id, owner_user_id, student_a, student_b, "
                               "created_at) VALUES (?, ?, ?, ?, ?)"),
                {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(owner), SQLiteValue::text(first),
                 SQLiteValue::text(second), SQLiteValue::integer(RecordSync::nowMs())});
    StoreNotifications::post(StoreNotifications::seatingDidChange);
}

// The owner condition protects pairs of other classes. The change is posted even when no row
// matched.
void SeatingStore::deleteAvoid(const QString& localId)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    db_.execute(QStringLiteral("DELETE FROM seating_avoid_pairs WHERE local_id = ? AND owner_user_id = ?"),
                {SQLiteValue::text(localId), SQLiteValue::text(owner)});
    StoreNotifications::post(StoreNotifications::seatingDidChange);
}
