/*
 * Runs the work-log store against its SQLite table and the media folder, and checks what saving,
 * deleting and reading leave in each. A save checks and completes the record, writes the row and
 * then removes the files the record no longer names, so a write that fails must cost no file.
 * Records belong to the class that is current in the settings, and listings show only that class.
 * The counter changes tells how many change posts were sent, which has to match the successful
 * writes.
 */
#include "WorkLogTestSupport.h"
#include "storage/SyncStatus.h"
#include "worklog/WorkLogKindStore.h"

class WorkLogStoreTest : public WorkLogTest {
protected:
    // Gives back what the table holds, because save() trims, fills and numbers fields without
    // changing the record passed in. The load needs no check here: a save that returns has left a
    // row.
    WorkLogRecord saved(const WorkLogRecord& record)
    {
        logs().save(record);
        return *logs().load(record.localId);
    }

    static QStringList titles(const QList<WorkLogRecord>& records)
    {
        QStringList result;
        for (const WorkLogRecord& record : records) {
            result << record.title;
        }
        return result;
    }

    // Older files let every column of the table be NULL.
    static void relaxTable()
    {
        db().execute("DROP TABLE work_logs");
        // The column order matters, since insertRaw() gives its values by position and names no
        // columns.
        db().execute("CREATE TABLE work_logs (local_id TEXT PRIMARY KEY, owner_user_id TEXT, kind TEXT, title TEXT, "
                     "body TEXT, occur_date TEXT, place TEXT, duration_minutes INTEGER, student_local_id TEXT, "
                     "attachments TEXT, signature_path TEXT, student_signatures TEXT, created_at INTEGER, "
                     "updated_at INTEGER, deleted_at INTEGER, sync_status TEXT, sync_version INTEGER)");
    }

    // Goes around save() to write values that save() would never leave in a row. Such a row has
    // the title t and sync version 3, and belongs to the test's class.
    void insertRaw(const QString& id, const SQLiteValue& kind, const SQLiteValue& attachments,
                   const SQLiteValue& status)
    {
        db().execute("INSERT INTO work_logs VALUES (?, ?, ?, 't', 'b', '2024-05-01', NULL, NULL, NULL, ?, NULL, "
                     "'{}', 1, 1, NULL, ?, 3)",
                     {SQLiteValue::text(id), SQLiteValue::text(classId), kind, attachments, status});
    }
};

TEST_F(WorkLogStoreTest, EmptyTitlesAreFilledFromTheBodyOrTheKind)
{
    WorkLogRecord fromBody = draft("");
    // The title is the first 20 characters of the trimmed body. The emoji takes two UTF-16 units
    // but counts as one character, so 19 more follow it; counting units would give one fewer and
    // could split an emoji in half.
    fromBody.body = "  😀" + QString(29, QChar(u'字')) + "\n";
    EXPECT_EQ(saved(fromBody).title, "😀" + QString(19, QChar(u'字')));
    EXPECT_EQ(saved(fromBody).body, "😀" + QString(29, QChar(u'字'))) << "the body stays whole";

    // Without any text the kind's title is used. The id w_gone is in no list, so it gets the title
    // of other.
    const std::pair<QString, QString> photoOnly[] = {{"classMeeting", "主题班会"}, {"w_gone", "其他"}};
    for (const auto& [kind, title] : photoOnly) {
        WorkLogRecord record = draft(" \n", kind);
        // An attachment is enough to make a record without text acceptable; with nothing at all it
        // would be refused.
        record.attachments = {photoFor(record)};
        EXPECT_EQ(saved(record).title, title) << kind;
    }

    WorkLogRecord signatureOnly = draft("");
    // A signature path that is set, even to an empty text, counts as content here, so the record
    // is accepted and named after its kind.
    signatureOnly.signaturePath = "";
    EXPECT_EQ(saved(signatureOnly).title, "家访/约谈");
}

TEST_F(WorkLogStoreTest, InvalidRecordsAreRefusedBeforeAnythingIsWritten)
{
    // Has no content and a bad date as well. The message it gets shows that content is checked
    // before the date.
    WorkLogRecord nothing = draft("");
    nothing.occurDate = "2024/05/01";
    WorkLogRecord slashes = draft("家访");
    slashes.occurDate = "2024/05/01";
    const std::pair<WorkLogRecord, QString> cases[] = {
        {nothing, "请填写标题、内容，或添加附件"},
        {slashes, "请选择日期"},
    };
    for (const auto& [record, message] : cases) {
        EXPECT_EQ(messageOf([&] { logs().save(record); }), message);
    }
    // The current class is looked up at each save, so removing the setting is enough to refuse the
    // next one.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_EQ(messageOf([&] { logs().save(draft("家访")); }), "请先创建班级");
    EXPECT_EQ(count("SELECT COUNT(*) FROM work_logs"), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(WorkLogStoreTest, SavingTrimsTextsAndKeepsAnEmptyBodyAsText)
{
    // The second argument is the kind; a blank one is stored as other.
    WorkLogRecord record = draft(" 会议 ", " ");
    record.place = "  ";
    // Only the outer ends of the id list are trimmed, so the blanks around the inner comma stay.
    record.studentLocalId = " a , b ";
    record.durationMinutes = 30;
    const WorkLogRecord stored = saved(record);
    EXPECT_EQ(stored.title, "会议");
    EXPECT_EQ(stored.kindRaw, "other");
    EXPECT_EQ(stored.place, std::nullopt);
    EXPECT_EQ(stored.studentLocalId, "a , b");
    EXPECT_EQ(stored.durationMinutes, 30);
    // An empty body is stored as text and a blank place as NULL. The count is 1 only if both hold.
    EXPECT_EQ(count("SELECT COUNT(*) FROM work_logs WHERE body = '' AND place IS NULL"), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(WorkLogStoreTest, SyncStateFollowsTheWorkLogRule)
{
    const WorkLogRecord first = saved(draft("家访"));
    EXPECT_EQ(first.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(first.syncVersion, 1);
    // The argument still says version 1 each time, so the next number must come from the stored
    // row: 2 here and 3 after the save below.
    EXPECT_EQ(saved(first).syncVersion, 2);
    EXPECT_EQ(saved(first).syncStatus, SyncStatus::PendingCreate);

    // Does what a finished sync would do to the row, leaving the version at 3.
    setSyncStatus("work_logs", first.localId, "synced");
    const WorkLogRecord updated = saved(first);
    EXPECT_EQ(updated.syncStatus, SyncStatus::PendingUpdate);
    EXPECT_EQ(updated.syncVersion, 4);

    setSyncStatus("work_logs", first.localId, "synced");
    // A synced record is marked and not removed, so that its deletion can still be synced. load()
    // still finds the marked row, list() leaves it out, and a second deletion treats it as absent.
    logs().deleteRecord(first.localId);
    const WorkLogRecord marked = *logs().load(first.localId);
    EXPECT_EQ(marked.syncStatus, SyncStatus::PendingDelete);
    EXPECT_EQ(marked.syncVersion, 5);
    EXPECT_TRUE(marked.deletedAt.has_value());
    EXPECT_TRUE(logs().list(WorkLogRange::All).isEmpty());
    EXPECT_EQ(messageOf([&] { logs().deleteRecord(first.localId); }), "留痕不存在");

    // Moves the clock so that a fresh creation time can be told from the old one.
    Clock::advance(60000);
    // Saving over a marked row starts it anew, with version 1, a new creation time and no deletion
    // mark. It counts as never synced again, which is why the next deletion removes it for good.
    const WorkLogRecord revived = saved(first);
    EXPECT_EQ(revived.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(revived.syncVersion, 1);
    EXPECT_GT(revived.createdAt, first.createdAt);
    EXPECT_FALSE(revived.deletedAt.has_value());

    logs().deleteRecord(first.localId);
    EXPECT_FALSE(logs().load(first.localId).has_value()) << "a never-synced record is removed";
    // Five saves and two deletions succeeded. The refused deletion must not add a post.
    EXPECT_EQ(changes, 7) << "one post per successful write";
}

TEST_F(WorkLogStoreTest, AnEditDeletesExactlyTheFilesItDrops)
{
    WorkLogRecord record = draft("家访");
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    record.studentLocalId = zhang + "," + li;
    record.attachments = {photoFor(record), photoFor(record), photoFor(record)};
    record.signaturePath = WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId,
                                                            record.localId, "shared");
    record.studentSignatures = {
        {zhang, WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId, record.localId, zhang)},
        {li, WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId, record.localId, li)}};
    record = saved(record);
    // Three photos, the shared signature and one signature for each of the two students.
    ASSERT_EQ(filesInClassFolder().size(), 6);

    // From here on three files are dropped in three ways: a photo is taken out, a student is
    // unlinked and the shared signature is replaced. The new signature makes seven files, so four
    // must remain.
    const WorkLogAttachment dropped = record.attachments.takeAt(1);
    record.studentLocalId = zhang;
    const QString oldSignature = *record.signaturePath;
    record.signaturePath = WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId,
                                                            record.localId, "shared");
    // Noted before the save. The test leaves the entry for 李四 in the map; the store drops it
    // because that student is no longer linked.
    const QString liSignature = record.studentSignatures.value(li);
    record = saved(record);

    EXPECT_FALSE(exists(dropped.path));
    EXPECT_FALSE(exists(oldSignature));
    EXPECT_FALSE(exists(liSignature));
    EXPECT_EQ(record.studentSignatures.keys(), QStringList{zhang});
    EXPECT_EQ(filesInClassFolder().size(), 4);
    for (const WorkLogAttachment& kept : record.attachments) {
        EXPECT_TRUE(exists(kept.path));
    }
    saved(record);
    EXPECT_EQ(filesInClassFolder().size(), 4) << "saving the same paths deletes nothing";
}

TEST_F(WorkLogStoreTest, AFailingWriteKeepsEveryFile)
{
    WorkLogRecord record = draft("家访");
    const QString zhang = addStudent("张三", "1");
    record.studentLocalId = zhang;
    record.attachments = {photoFor(record), photoFor(record)};
    record.studentSignatures = {
        {zhang, WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId, record.localId, zhang)}};
    record = saved(record);
    // Lets the record pass all checks and then fail in the database itself. Files removed before
    // the write would be lost here while the old row still names them.
    db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON work_logs BEGIN SELECT RAISE(FAIL, 'disk I/O error'); END");
    changes = 0;

    WorkLogRecord edit = record;
    // If the write went through, this photo and the signature of the unlinked student would both
    // be deleted. All three files have to stay.
    edit.attachments.removeFirst();
    edit.studentLocalId.reset();
    EXPECT_FALSE(messageOf([&] { logs().save(edit); }).isEmpty());
    EXPECT_EQ(filesInClassFolder().size(), 3);
    EXPECT_EQ(logs().load(record.localId)->attachments, record.attachments);
    EXPECT_EQ(changes, 0);
}

TEST_F(WorkLogStoreTest, DeletingRemovesTheRecordsFilesAndNothingElse)
{
    WorkLogRecord record = saved(draft("家访"));
    WorkLogRecord other = saved(draft("班会"));
    record.attachments = {photoFor(record)};
    record = saved(record);
    const WorkLogAttachment otherPhoto = photoFor(other);
    // Neither this signature nor otherPhoto is named in a saved row. Only the record id in the
    // file name tells whose they are, so this one goes and the other stays.
    WorkLogMediaStore::saveSignature(QImage(8, 8, QImage::Format_RGB32), classId, record.localId, "shared");
    const QString unrelated = classFolder() + "/notes.txt";
    QFile(unrelated).open(QIODevice::WriteOnly);

    logs().deleteRecord(record.localId);
    EXPECT_EQ(filesInClassFolder(), QStringList({QFileInfo(otherPhoto.path).fileName(), "notes.txt"}));
}

TEST_F(WorkLogStoreTest, LenientReadingOfOldOrDamagedRows)
{
    relaxTable();
    // A missing kind reads as other and an unknown sync status as synced.
    insertRaw("a", SQLiteValue::null(), SQLiteValue::null(), SQLiteValue::text("weird"));
    insertRaw("b", SQLiteValue::text("x"), SQLiteValue::text("not json"), SQLiteValue::null());
    // The unknown kind gif reads as a plain file and the extra field is ignored, so one odd item
    // does not cost the rest of the list.
    insertRaw("c", SQLiteValue::text("x"),
              SQLiteValue::text(R"([{"id":"1","kind":"gif","path":"p","fileName":"f","extra":1},)"
                                R"({"id":"2","kind":"video","path":"q","fileName":"g","durationMs":1200}])"),
              SQLiteValue::text("synced"));
    const WorkLogRecord a = *logs().load("a");
    EXPECT_EQ(a.kindRaw, "other");
    EXPECT_TRUE(a.attachments.isEmpty());
    EXPECT_EQ(a.syncStatus, SyncStatus::Synced);
    EXPECT_TRUE(logs().load("b")->attachments.isEmpty());
    const QList<WorkLogAttachment> c = logs().load("c")->attachments;
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].kind, WorkLogMediaKind::File);
    EXPECT_EQ(c[1].durationMs, 1200);
}

TEST_F(WorkLogStoreTest, RangesStartOnMondayAndOnTheFirstOfTheMonth)
{
    // 5 May 2024 is a Sunday, so its week began six days earlier, in April. 29 April is a Monday
    // and starts its own week. All has no start.
    const std::tuple<WorkLogRange, QDate, std::optional<QString>> cases[] = {
        {WorkLogRange::Week, QDate(2024, 5, 5), "2024-04-29"},
        {WorkLogRange::Week, QDate(2024, 4, 29), "2024-04-29"},
        {WorkLogRange::Month, QDate(2024, 5, 31), "2024-05-01"},
        {WorkLogRange::All, QDate(2024, 5, 5), std::nullopt},
    };
    for (const auto& [range, today, start] : cases) {
        EXPECT_EQ(WorkLogStore::rangeStart(range, today), start) << today.toString(Qt::ISODate);
    }
}

TEST_F(WorkLogStoreTest, ListingsFilterByRangeKindAndLinkedStudent)
{
    const auto add = [&](const QString& title, const QString& day, const QString& kind, const QString& students) {
        WorkLogRecord record = draft(title, kind);
        record.occurDate = day;
        record.studentLocalId = students;
        logs().save(record);
        // Gives each record a later time, which settles the order of the two on 2024-05-01: the
        // newer comes first.
        Clock::advance(1000);
    };
    add("上月", "2024-04-20", "homeVisit", "s1");
    add("本周一", "2024-04-29", "meeting", "s2,s1");
    // s10 begins with s1, so a search for s1 has to compare whole ids and not parts of the text.
    add("今天早", "2024-05-01", "homeVisit", "s10");
    add("今天晚", "2024-05-01", "homeVisit", "");
    const QString otherClass = addClass("二班");
    // The record added to this class also links s1 and falls in the same week, so it would appear
    // below if listings were not kept to the current class.
    ClassStore::shared().switchTo(otherClass);
    add("别班", "2024-05-01", "homeVisit", "s1");
    ClassStore::shared().switchTo(classId);

    EXPECT_EQ(titles(logs().list(WorkLogRange::All)), QStringList({"今天晚", "今天早", "本周一", "上月"}));
    EXPECT_EQ(titles(logs().list(WorkLogRange::Week, QString("homeVisit"))), QStringList({"今天晚", "今天早"}));
    // An empty kind is still a filter, one that matches nothing. Leaving the argument out is what
    // lists every kind.
    EXPECT_TRUE(logs().list(WorkLogRange::Week, QString("")).isEmpty());
    EXPECT_EQ(titles(logs().listLinkedTo("s1")), QStringList({"本周一", "上月"}));
}

TEST_F(WorkLogStoreTest, BannerCountsThisWeeksRecordsAndWritesNothing)
{
    const QString hint = "记下家访、班会、沟通，可附照片视频；考核时不用翻聊天记录";
    EXPECT_EQ(logs().bannerSubtitle(), hint);
    for (const char* title : {"一", "二", "三"}) {
        logs().save(draft(title));
        Clock::advance(1000);
    }
    WorkLogRecord old = draft("旧");
    // The Sunday before the week that starts on 29 April. It is saved last, yet neither the count
    // nor the latest title may take it in.
    old.occurDate = "2024-04-28";
    logs().save(old);
    changes = 0;
    EXPECT_EQ(logs().bannerSubtitle(), "本周已记 3 条 · 最近：三");
    // Without a current class the banner falls back to the hint instead of failing.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_EQ(logs().bannerSubtitle(), hint);
    EXPECT_EQ(changes, 0);
}

TEST_F(WorkLogStoreTest, SummaryLinesAndMediaSummaries)
{
    WorkLogRecord record = draft("  ");
    // The blank title is passed over and the body's 50 characters are cut to 40. With the body
    // blank too, the kind's title is used.
    record.body = QString(50, QChar(u'文'));
    EXPECT_EQ(record.summaryLine(), QString(40, QChar(u'文')));
    record.body = "\n";
    EXPECT_EQ(record.summaryLine(), "家访/约谈");
    EXPECT_EQ(record.mediaSummary(), std::nullopt);

    // The summary goes by kind alone, so all items can share the same id and path.
    const auto item = [](WorkLogMediaKind kind) { return WorkLogAttachment{"i", kind, "p", "f", std::nullopt}; };
    // The file comes first in the list but last in the text. The order is fixed as photos, videos,
    // audio and files, and kinds without an item are left out.
    record.attachments = {item(WorkLogMediaKind::File), item(WorkLogMediaKind::Photo), item(WorkLogMediaKind::Photo)};
    EXPECT_EQ(record.mediaSummary(), "2 张照片 · 1 个文件");
    record.attachments << item(WorkLogMediaKind::Audio) << item(WorkLogMediaKind::Video);
    EXPECT_EQ(record.mediaSummary(), "2 张照片 · 1 个视频 · 1 段语音 · 1 个文件");
}
