/*
 * Builds the to-do data set on which the to-do benchmarks run. It sets up a new home, migrates the
 * tables and bootstraps the current class before inserting, since the rows carry that class's id.
 * The rows go straight in through SQL instead of the to-do store, so no save logic runs per row.
 */
#include "TodoBenchData.h"

#include "BenchHome.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"

QString freshClassWithTodos(int done, int open, int calendarMarked)
{
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = Clock::nowMs();
    const QString sql = QStringLiteral(
        "INSERT INTO teacher_todos (local_id, owner_user_id, title, kind, due_at, remind, repeat_rule, "
        "calendar_sync, is_urgent, completed_at, created_at, updated_at, sync_status, sync_version) "
        "VALUES (?, ?, ?, 'prepare', ?, ?, ?, ?, ?, ?, ?, ?, 'pending_create', 1)");
    SQLiteDatabase& db = SQLiteDatabase::shared();
    db.transaction([&] {
        for (int i = 0; i < done + open; ++i) {
            const bool isOpen = i >= done;
            const int openIndex = i - done;
            // Due times cycle through 400 hourly steps, from 200 hours before now to 199 after.
            // With 20,000 done, the 200 open rows start again at step 0 and fall 200 to 1 hours
            // before now.
            const qint64 due = now + (qint64(i % 400) - 200) * 3600000;
            db.executeLocked(sql, {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(classId),
                                   SQLiteValue::text(QStringLiteral("第%1件事").arg(i)), SQLiteValue::integer(due),
                                   SQLiteValue::text(openIndex % 2 == 0 ? "min15" : "atDue"),
                                   SQLiteValue::text(openIndex % 5 == 0   ? "weekdays"
                                                     : openIndex % 7 == 0 ? "weekly"
                                                                          : "none"),
                                   SQLiteValue::integer(isOpen && openIndex < calendarMarked ? 1 : 0),
                                   SQLiteValue::integer(i % 7 == 0 ? 1 : 0),
                                   isOpen ? SQLiteValue::null() : SQLiteValue::integer(due),
                                   SQLiteValue::integer(now - i), SQLiteValue::integer(now - i)});
        }
    });
    return classId;
}
