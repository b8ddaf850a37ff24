/*
 * Checks how the store keeps a class's attendance kinds: the built-in ones are put in on first
 * use, and saving, deleting and restoring must keep their identity, sync state and version right.
 * takePosts() gives the number of posts since the last call, so tests also call it to clear the
 * count before the step they measure. The later tests cover the cached lookup behind
 * displayTitle() and tintColor(), which has to follow writes and class changes and fall back to
 * the built-in look when there is nothing to read.
 */
#include "AttendanceTestSupport.h"
#include "platform/UserDefaults.h"
#include "storage/AttendanceKind.h"
#include "storage/AttendanceKindCache.h"
#include "storage/AttendanceKindDef.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteError.h"

#include <QColor>

namespace {

AttendanceKindDef kindNamed(const QList<AttendanceKindDef>& defs, const QString& code)
{
    for (const AttendanceKindDef& def : defs) {
        if (def.code == code) {
            return def;
        }
    }
    // Records a failure without stopping the test; the default definition returned lets the
    // caller's checks run on.
    ADD_FAILURE() << "no kind " << code.toStdString();
    return {};
}

AttendanceKindDef customKind(const QString& code, const QString& title, int order)
{
    AttendanceKindDef def;
    // Each call makes a new identity, so two calls with the same code describe two different
    // kinds. The owner is left unset here.
    def.localId = RecordSync::newLocalId();
    def.code = code;
    def.title = title;
    def.colorHex = 0xEC4899;
    def.sortOrder = order;
    return def;
}

// Makes every write of the kind with that code fail, as a full disk would.
void failWritesOf(const QString& code)
{
    // The trigger has a fixed name, so it must be dropped before this is called again on the same
    // database. ABORT undoes only the failing statement; undoing the ones before it is up to the
    // store's transaction.
    SQLiteDatabase::shared().execute(
        QStringLiteral("CREATE TRIGGER refuse_kind BEFORE INSERT ON attendance_kinds WHEN NEW.code = '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
            .arg(code));
}

} // namespace

class AttendanceKindsTest : public AttendanceStoreTest {
protected:
    // Reads through the store, so the first call in a class also puts the built-in kinds in.
    AttendanceKindDef kind(const QString& code) { return kindNamed(store().listAttendanceKinds(), code); }

    qint64 kindRows()
    {
        // Has no condition on deleted_at, so rows only marked as deleted are counted as well.
        return count("SELECT COUNT(*) FROM attendance_kinds WHERE owner_user_id = ?",
                     {SQLiteValue::text(classId)});
    }
};

TEST_F(AttendanceKindsTest, NewClassListsTheFiveBuiltInsOnce)
{
    const QList<AttendanceKindDef> defs = store().listAttendanceKinds();
    const QList<std::tuple<QString, QString, quint32>> expected{{"late", "迟到", 0xF97316},
                                                                {"leave_early", "早退", 0x8B5CF6},
                                                                {"sick_leave", "病假", 0x3B82F6},
                                                                {"personal_leave", "事假", 0x0D9488},
                                                                {"absent", "旷课", 0xEF4444}};
    ASSERT_EQ(defs.size(), expected.size());
    for (int i = 0; i < defs.size(); ++i) {
        const auto& [code, title, color] = expected[i];
        EXPECT_EQ(defs[i].code, code);
        EXPECT_EQ(defs[i].title, title);
        EXPECT_EQ(defs[i].colorHex, color);
        EXPECT_EQ(AttendanceKind::palette()[i].hex, color);
        EXPECT_EQ(defs[i].sortOrder, i);
        EXPECT_TRUE(defs[i].isBuiltin);
        EXPECT_EQ(defs[i].ownerUserId, classId);
        EXPECT_EQ(defs[i].syncStatus, SyncStatus::PendingCreate);
        EXPECT_EQ(defs[i].syncVersion, 1);
    }
    // A second listing finds the rows of the first and must return them unchanged, without new ids
    // or versions.
    EXPECT_EQ(store().listAttendanceKinds(), defs);
    EXPECT_EQ(kindRows(), 5);
    // Putting in the built-ins is not announced as a change, although it writes rows.
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(AttendanceKindsTest, TitlesAreTrimmedCheckedAndUnique)
{
    // One character more than the limit of 8; left(8) further down is the longest title that is
    // accepted.
    const QString nine(9, QChar(0x5B57));
    const QList<std::pair<QString, QString>> refused{
        {"", "请填写类型名称"},
        {" \n\t", "请填写类型名称"},
        {nine, "名称请控制在 8 个字以内"},
        {" 迟到 ", "已有同名类型"},
    };
    for (const auto& [title, message] : refused) {
        expectInvalid([&] { store().saveAttendanceKind(customKind("c_1", title, 5)); }, message);
    }
    // Nothing was listed before, so the refused saves themselves put in the five built-ins, which
    // the check for an equal title needs.
    EXPECT_EQ(kindRows(), 5);
    EXPECT_EQ(takePosts(), 0);

    store().saveAttendanceKind(customKind("c_8", nine.left(8), 5));
    AttendanceKindDef sick = kind("sick_leave");
    // After trimming, this equals the kind's own stored title, which must not count as a
    // duplicate.
    sick.title = "  病假\n";
    store().saveAttendanceKind(sick);
    EXPECT_EQ(kind("sick_leave").title, "病假");
    EXPECT_EQ(kind("c_8").title, nine.left(8));
    EXPECT_EQ(takePosts(), 2);
}

TEST_F(AttendanceKindsTest, SavingAStoredKindKeepsItsCodeAndBuiltinFlag)
{
    AttendanceKindDef late = kind("late");
    const qint64 createdAt = late.createdAt;
    // The row is found by its local id. The changed code and built-in flag are ignored, while
    // title, color and order are taken over.
    late.code = "tardy";
    late.isBuiltin = false;
    late.title = "晚到";
    late.colorHex = 0x16A34A;
    late.sortOrder = 7;
    store().saveAttendanceKind(late);

    const AttendanceKindDef saved = kind("late");
    EXPECT_EQ(saved.localId, late.localId);
    EXPECT_TRUE(saved.isBuiltin);
    EXPECT_EQ(saved.title, "晚到");
    EXPECT_EQ(saved.colorHex, 0x16A34A);
    EXPECT_EQ(saved.sortOrder, 7);
    EXPECT_EQ(saved.createdAt, createdAt);
    // A row that has not been synced yet stays a pending create however often it is edited; only
    // its version rises, here from 1 to 2.
    EXPECT_EQ(saved.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(saved.syncVersion, 2);
    EXPECT_EQ(store().listAttendanceKinds().last().code, "late");

    setSyncStatus("attendance_kinds", late.localId, "synced");
    // saved was read before the row was marked as synced and still says PendingCreate. The new
    // status has to come from the stored row, not from this copy.
    store().saveAttendanceKind(saved);
    EXPECT_EQ(kind("late").syncStatus, SyncStatus::PendingUpdate);
    EXPECT_EQ(kind("late").syncVersion, 3);
    EXPECT_EQ(takePosts(), 2);
}

TEST_F(AttendanceKindsTest, DeletingRemovesOrMarksAndKeepsTheLastKind)
{
    const AttendanceKindDef custom = customKind("c_x", "补课", 5);
    store().saveAttendanceKind(custom);
    store().deleteAttendanceKind(custom);
    // A kind that was never synced can go at once. A synced one, as below, stays as a marked row
    // with a raised version so that the deletion can still be sent.
    EXPECT_EQ(count("SELECT COUNT(*) FROM attendance_kinds WHERE code = 'c_x'"), 0);

    const AttendanceKindDef late = kind("late");
    setSyncStatus("attendance_kinds", late.localId, "synced");
    store().deleteAttendanceKind(late);
    const auto marked = db().query(
        "SELECT sync_status, sync_version, deleted_at IS NOT NULL FROM attendance_kinds "
        "WHERE code = 'late'",
        {}, [](const SQLiteRow& row) { return std::tuple(row.text(0), row.int64(1), row.int64(2)); });
    EXPECT_EQ(marked, (QList<std::tuple<QString, qint64, qint64>>{{"pending_delete", 2, 1}}));
    // One save and two deletions.
    EXPECT_EQ(takePosts(), 3);

    // A second delete of the same kind, or of an unknown one, changes nothing.
    store().deleteAttendanceKind(late);
    store().deleteAttendanceKind(customKind("c_gone", "无", 0));
    EXPECT_EQ(count("SELECT sync_version FROM attendance_kinds WHERE code = 'late'"), 2);
    EXPECT_EQ(takePosts(), 0);

    // Together with the deletion of late above, this leaves absent as the only kind.
    for (const char* code : {"leave_early", "sick_leave", "personal_leave"}) {
        store().deleteAttendanceKind(kind(code));
    }
    ASSERT_EQ(store().listAttendanceKinds().size(), 1);
    takePosts();
    expectInvalid([&] { store().deleteAttendanceKind(kind("absent")); }, "至少保留一种异常类型");
    EXPECT_EQ(store().listAttendanceKinds().size(), 1);
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(AttendanceKindsTest, RestoringPutsTheBuiltInsBackWithTheirIdentity)
{
    AttendanceKindDef late = kind("late");
    late.title = "晚到";
    late.sortOrder = 3;
    late.colorHex = 0x84CC16;
    store().saveAttendanceKind(late);
    // Shares sort order 0 with the restored late kind; restoring must neither change nor remove
    // custom kinds.
    store().saveAttendanceKind(customKind("c_x", "补课", 0));
    const AttendanceKindDef absent = kind("absent");
    setSyncStatus("attendance_kinds", absent.localId, "synced");
    store().deleteAttendanceKind(absent);
    takePosts();

    store().restoreBuiltinAttendanceKinds();

    // All built-ins are written, but listeners hear of it once.
    EXPECT_EQ(takePosts(), 1);
    const AttendanceKindDef restored = kind("late");
    EXPECT_EQ(restored.localId, late.localId);
    EXPECT_EQ(restored.createdAt, late.createdAt);
    EXPECT_EQ(restored.title, "迟到");
    EXPECT_EQ(restored.colorHex, 0xF97316);
    EXPECT_EQ(restored.sortOrder, 0);
    // Version 1 when put in, 2 after the edit and 3 after the restore. The absent kind gets to 3
    // by way of its deletion.
    EXPECT_EQ(restored.syncVersion, 3);
    const AttendanceKindDef revived = kind("absent");
    EXPECT_EQ(revived.localId, absent.localId);
    EXPECT_EQ(revived.sortOrder, 4);
    // The revived row becomes a pending create even though it had been synced before it was
    // deleted.
    EXPECT_EQ(revived.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(revived.syncVersion, 3);
    EXPECT_EQ(kind("c_x").title, "补课");
    // The five built-ins and the custom kind: the deleted row was reused, and no second one was
    // added.
    EXPECT_EQ(kindRows(), 6);
}

TEST_F(AttendanceKindsTest, ClassWhoseKindsAreAllDeletedIsNotSeededAgain)
{
    store().listAttendanceKinds();
    // Written straight to the table, because the store refuses to delete the last kind.
    db().execute("UPDATE attendance_kinds SET deleted_at = 1, sync_status = 'pending_delete'");
    // Rows marked as deleted still show that the class has had its built-ins, so an empty listing
    // does not bring them back.
    EXPECT_TRUE(store().listAttendanceKinds().isEmpty());
    EXPECT_EQ(kindRows(), 5);

    store().restoreBuiltinAttendanceKinds();
    const QList<AttendanceKindDef> defs = store().listAttendanceKinds();
    ASSERT_EQ(defs.size(), 5);
    for (const AttendanceKindDef& def : defs) {
        EXPECT_EQ(def.syncStatus, SyncStatus::PendingCreate);
        EXPECT_FALSE(def.deletedAt);
    }
}

TEST_F(AttendanceKindsTest, SeedingAndRestoringWriteAllOrNothing)
{
    // Fourth of the five in list order. No rows at all afterwards means that inserts made before
    // the failing one were undone too.
    failWritesOf("personal_leave");
    EXPECT_THROW(store().listAttendanceKinds(), SQLiteError);
    EXPECT_EQ(kindRows(), 0);

    db().execute("DROP TRIGGER refuse_kind");
    AttendanceKindDef late = kind("late");
    late.title = "晚到";
    store().saveAttendanceKind(late);
    // The trigger only watches inserts, so the exception below shows that restoring writes an
    // existing row through an insert as well.
    failWritesOf("absent");
    takePosts();
    EXPECT_THROW(store().restoreBuiltinAttendanceKinds(), SQLiteError);
    // The edited title and version 2 are still there, so the restore of this kind was rolled back
    // together with the failing one.
    EXPECT_EQ(kind("late").title, "晚到");
    EXPECT_EQ(kind("late").syncVersion, 2);
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(AttendanceKindsTest, KindsOfAnotherClassAreNotChangedFromThisOne)
{
    const AttendanceKindDef late = kind("late");
    ClassStore::shared().switchTo(addClass("二班"));
    takePosts();

    AttendanceKindDef renamed = late;
    renamed.title = "晚到";
    expectNotFound([&] { store().saveAttendanceKind(renamed); });
    // Deleting a kind of another class does nothing and says nothing, whereas saving one is
    // reported as not found.
    store().deleteAttendanceKind(late);
    EXPECT_EQ(takePosts(), 0);
    // Asks the table directly, since the store now lists the kinds of the new class only.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM attendance_kinds WHERE local_id = ? AND title = '迟到' AND deleted_at "
              "IS NULL AND sync_version = 1",
              {SQLiteValue::text(late.localId)}),
        1);
}

TEST_F(AttendanceKindsTest, CachedDefinitionsFollowTheCurrentClassAndWrites)
{
    AttendanceKindDef late = kind("late");
    late.title = "晚到";
    late.colorHex = 0x16A34A;
    store().saveAttendanceKind(late);
    // The save must not leave an older definition in the cache; tintColor() and displayTitle()
    // depend on the same lookup.
    EXPECT_EQ(store().cachedKindDef("late")->title, "晚到");
    EXPECT_EQ(AttendanceKind::late().tintColor(), QColor(0x16, 0xA3, 0x4A));
    EXPECT_EQ(AttendanceKind::late().displayTitle(), "晚到");

    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    EXPECT_EQ(store().cachedKindDef("late")->title, "迟到");
    EXPECT_EQ(store().cachedKindDef("late")->ownerUserId, other);
    ClassStore::shared().switchTo(classId);
    EXPECT_EQ(store().cachedKindDef("late")->title, "晚到");

    // A class whose kinds cannot be read shows the built-in look, never the
    // previous class's.
    failWritesOf("late");
    ClassStore::shared().switchTo(addClass("三班"));
    EXPECT_FALSE(store().cachedKindDef("late"));
    EXPECT_EQ(AttendanceKind::late().displayTitle(), "迟到");
    EXPECT_EQ(AttendanceKind::late().tintColor(), QColor(0xF9, 0x73, 0x16));
}

TEST_F(AttendanceKindsTest, DeletedKindsShowTheBuiltInLookOrAreNamedDeleted)
{
    store().saveAttendanceKind(customKind("c_x", "补课", 5));
    EXPECT_EQ(AttendanceKind{"c_x"}.displayTitle(), "补课");
    EXPECT_EQ(AttendanceKind{"c_x"}.tintColor(), QColor(0xEC, 0x48, 0x99));
    store().deleteAttendanceKind(kind("c_x"));
    store().deleteAttendanceKind(kind("late"));

    // A deleted custom kind has no built-in look to fall back on, so it gets a general title and a
    // grey color. A deleted built-in keeps its original title and color and does not count as
    // deleted.
    EXPECT_EQ(AttendanceKind{"c_x"}.displayTitle(), "已删除的类型");
    EXPECT_TRUE(AttendanceKind{"c_x"}.isDeleted());
    EXPECT_EQ(AttendanceKind{"c_x"}.tintColor(), QColor(0x6B, 0x72, 0x80));
    EXPECT_EQ(AttendanceKind::late().displayTitle(), "迟到");
    EXPECT_FALSE(AttendanceKind::late().isDeleted());
    EXPECT_EQ(AttendanceKind::late().tintColor(), QColor(0xF9, 0x73, 0x16));
}

TEST_F(AttendanceKindsTest, EveryOperationNeedsAClassButTheLookupNeverFails)
{
    // Without this key there is no current class.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    const AttendanceKindDef custom = customKind("c_x", "补课", 5);
    expectNoClass([&] { store().listAttendanceKinds(); });
    expectNoClass([&] { store().saveAttendanceKind(custom); });
    expectNoClass([&] { store().deleteAttendanceKind(custom); });
    expectNoClass([&] { store().restoreBuiltinAttendanceKinds(); });
    EXPECT_FALSE(store().cachedKindDef("late"));
    // Counts over all owners: none of the refused calls may have put in built-ins on its way to
    // the error.
    EXPECT_EQ(count("SELECT COUNT(*) FROM attendance_kinds"), 0);
    EXPECT_EQ(takePosts(), 0);
}

TEST(AttendanceKindCacheTest, AFillReadBeforeAClearIsDropped)
{
    AttendanceKindCache cache;
    AttendanceKindDef def;
    def.code = "late";
    def.title = "旧";
    // A ticket is taken before the kinds are read and handed back with the result. If the cache
    // was cleared in between, the result may predate a write, so fill ignores it.
    const AttendanceKindCache::Ticket before = cache.ticket();
    cache.clear();
    cache.fill(before, "class", {def});
    EXPECT_FALSE(cache.isFilledFor("class"));

    // A ticket taken after the clear is accepted. The cached kinds belong to the class named in
    // the fill, so the same code is not found for another one.
    cache.fill(cache.ticket(), "class", {def});
    EXPECT_EQ(cache.find("class", "late")->title, "旧");
    EXPECT_FALSE(cache.find("other", "late"));
}
