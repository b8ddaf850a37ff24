/*
 * Drives the countdown store against a test database with the clock held at 2024-03-05 10:00, so
 * that phrases such as "还有 5 天" can be compared exactly. Records enter through the store's own
 * save, and SQL is used where a test needs a value or sync state set directly. Results are read
 * back through the list, a single load or the banner line. An observer counts change
 * notifications, which lets a test tell one batched write from several and a call that changed
 * nothing from one that did.
 */
#include "StudentStoreFixture.h"
#include "countdowns/CountdownStore.h"
#include "countdowns/CountdownStoreError.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"

#include <gtest/gtest.h>

namespace {

class CountdownStoreTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        // Runs before the observer is added, so anything the base set-up posts is not counted.
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        NotificationCenter::shared().addObserver(StoreNotifications::countdownDidChange, &observer,
                                                 [this](const QVariantMap&) { ++posts; });
    }

    static CountdownStore& countdowns() { return CountdownStore::shared(); }

    // Returns the record as the store reads it back, so the sync fields set by save are visible to
    // the caller. Offsets count from 2024-03-05, which has to stay the date fixed in SetUp: 20
    // gives 2024-03-25 and -5 gives 2024-02-29, the year being a leap year. Yearly repeat is off
    // so that a negative offset stays a passed date.
    CountdownRecord saved(const QString& title, int daysFromToday, bool pinned = false,
                          CountdownKind kind = CountdownKind::Exam)
    {
        CountdownRecord record = CountdownRecord::blank(classId, kind);
        record.title = title;
        record.repeatsYearly = false;
        record.targetDate = QDate(2024, 3, 5).addDays(daysFromToday).toString(Qt::ISODate);
        record.pinned = pinned;
        countdowns().save(record);
        return *countdowns().load(record.localId);
    }

    static QStringList titles()
    {
        QStringList result;
        for (const CountdownRecord& record : countdowns().list()) {
            result.append(record.title);
        }
        return result;
    }

    // Writes the column directly, so a test can also plant a birthday in a format the import
    // cannot read, such as "2012/7/1".
    void setBirthday(const QString& studentId, const QString& birthday)
    {
        db().execute("UPDATE students SET birthday = ? WHERE local_id = ?", {SQLiteValue::text(birthday), SQLiteValue::text(studentId)});
    }

    QObject observer;
    // Tests copy this before the step they check and compare afterwards, because their own
    // preparation may already have posted.
    int posts = 0;
};

// The records are saved out of order on purpose. Pinned ones follow the same rule among
// themselves, so +20 precedes -3, and of two passed dates the more recent comes first: -1 before
// -5.
TEST_F(CountdownStoreTest, ListPutsPinnedFirstThenUpcomingThenPassedThenUnreadable)
{
    saved("unpinned +2", 2);
    saved("pinned -3", -3, true);
    saved("pinned +20", 20, true);
    saved("yesterday", -1);
    saved("five days ago", -5);
    // Save refuses a date it cannot read, so the bad value goes in by SQL. The match is on the
    // whole title, and "yesterday real" is saved only afterwards.
    db().execute("UPDATE countdown_records SET target_date = 'x' WHERE title = 'yesterday'");
    saved("yesterday real", -1);
    EXPECT_EQ(titles(), QStringList({"pinned +20", "pinned -3", "unpinned +2", "yesterday real", "five days ago",
                                     "yesterday"}));
}

TEST_F(CountdownStoreTest, BannerShowsTheNearestUpcomingOrTheInvitation)
{
    // A passed date alone does not count as something to show, so the invitation stays.
    saved("过去的", -2);
    EXPECT_EQ(countdowns().bannerSubtitle(), "记下考试、开学和节日，首页就能看到还剩几天");
    saved("期末考试", 20);
    EXPECT_EQ(countdowns().bannerSubtitle(), "期末考试  还有 20 天");

    // Two 刘洋 give two birthdays titled alike: the line says whose comes next.
    setBirthday(addStudent("刘洋", "2024004"), "2015-03-10");
    // On 2024-03-05 the first birthday is 5 days off and this one 36, so the first also beats the
    // exam at 20 days.
    setBirthday(addStudent("刘洋", "2024017"), "2015-04-10");
    countdowns().importStudentBirthdays();
    EXPECT_EQ(countdowns().bannerSubtitle(), "刘洋的生日（2024004）  还有 5 天");
}

// A new record starts at version 1 and each save adds one. Its status stays a pending create until
// it has been synced; after that a save turns it into a pending update.
TEST_F(CountdownStoreTest, SaveKeepsTheSyncBookkeepingAndRefusesBadInput)
{
    CountdownRecord record = saved("期末考试", 3);
    EXPECT_EQ(record.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(record.syncVersion, 1);
    countdowns().save(record);
    EXPECT_EQ(countdowns().load(record.localId)->syncVersion, 2);
    setSyncStatus("countdown_records", record.localId, "synced");
    countdowns().save(*countdowns().load(record.localId));
    EXPECT_EQ(countdowns().load(record.localId)->syncStatus, SyncStatus::PendingUpdate);

    // Returns an empty string when save accepts the record, so a missing refusal shows up as a
    // mismatch with the expected wording.
    auto refusal = [&](CountdownRecord bad) {
        try {
            countdowns().save(bad);
        } catch (const CountdownStoreError& error) {
            return error.message();
        }
        return QString();
    };
    CountdownRecord blankTitle = record;
    // Spaces only, so a plain check for an empty title would let it through.
    blankTitle.title = "   ";
    EXPECT_EQ(refusal(blankTitle), "请填写名称，例如：期末考试");
    CountdownRecord slashDate = record;
    slashDate.targetDate = "2024/3/5";
    EXPECT_EQ(refusal(slashDate), "请选择日期");
}

// Deleting a synced record keeps its row with deletedAt set, and load still returns it. Pinning
// therefore has to look at the mark and not only at whether the row exists.
TEST_F(CountdownStoreTest, PinningAMarkedRecordIsRefusedAndAnUnknownDeleteIsQuiet)
{
    const CountdownRecord record = saved("期末考试", 3);
    setSyncStatus("countdown_records", record.localId, "synced");
    countdowns().deleteRecord(record.localId);
    ASSERT_TRUE(countdowns().load(record.localId)->deletedAt.has_value());
    EXPECT_THROW(countdowns().togglePinned(record.localId), CountdownStoreError);

    const int before = posts;
    countdowns().deleteRecord("nobody");
    EXPECT_EQ(posts, before);
}

// 安安 already has a birthday record and is passed over without being counted as skipped. 波波 is
// linked only to an exam, which does not stand in for a birthday, so he gets one. 彩彩's date has
// slashes and is the one skipped; 丹丹 is the plain case. That makes 2 written and 1 skipped.
TEST_F(CountdownStoreTest, BirthdayImportSkipsLinkedAndUnreadableStudentsAndWritesOnce)
{
    const QString ann = addStudent("安安", "1");
    const QString bo = addStudent("波波", "2");
    const QString cai = addStudent("彩彩", "3");
    const QString dan = addStudent("丹丹", "4");
    setBirthday(ann, "2012-05-01");
    setBirthday(bo, "2012-06-01");
    setBirthday(cai, "2012/7/1");
    setBirthday(dan, "2012-08-01");
    CountdownRecord party = CountdownRecord::blank(classId, CountdownKind::Birthday);
    party.title = "两人生日";
    party.targetDate = "2024-05-01";
    party.studentLocalId = ann;
    countdowns().save(party);
    CountdownRecord exam = CountdownRecord::blank(classId, CountdownKind::Exam);
    exam.title = "考试";
    exam.targetDate = "2024-05-01";
    exam.studentLocalId = bo;
    countdowns().save(exam);

    const int before = posts;
    const CountdownStore::BirthdayImport first = countdowns().importStudentBirthdays();
    EXPECT_EQ(first.written, 2);
    EXPECT_EQ(first.skipped, 1);
    // Two records were written but one notification is expected, so the import must not post for
    // each record.
    EXPECT_EQ(posts, before + 1);
    const QStringList afterFirst = titles();
    EXPECT_TRUE(afterFirst.contains("波波的生日"));
    EXPECT_TRUE(afterFirst.contains("丹丹的生日"));
    EXPECT_FALSE(afterFirst.contains("安安的生日"));
    for (const CountdownRecord& record : countdowns().list()) {
        if (record.title == "波波的生日") {
            EXPECT_TRUE(record.repeatsYearly);
            EXPECT_EQ(record.studentLocalId, bo);
        }
    }
    // 波波 and 丹丹 are linked now, so running the import again adds no duplicates.
    EXPECT_EQ(countdowns().importStudentBirthdays().written, 0);
}

} // namespace
