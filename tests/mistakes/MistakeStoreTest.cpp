/*
 * Runs the mistake store against a real database and real photo files, mostly by saving a record
 * and reading the stored row back. The tests follow what a save fills in or refuses, how the sync
 * status and version move, and when photo files are deleted. The fixture's count of change posts
 * shows whether an operation announced itself.
 */
#include "MistakeTestSupport.h"
#include "mistakes/MistakePhotoStore.h"
#include "storage/StudentAggregate.h"

#include <QFile>

class MistakeStoreTest : public MistakeFixture {};

TEST_F(MistakeStoreTest, SavingCompletesValidatesAndKeepsTheBookkeeping)
{
    // A title of spaces with no photo counts as empty; the refusal comes before anything is
    // written or posted.
    MistakeRecord blank = record("  ");
    EXPECT_EQ(messageOf([&] { mistakes().save(blank); }), "请拍照入库、拍照识字，或手打题干");
    EXPECT_EQ(count("SELECT COUNT(*) FROM mistake_records"), 0);
    EXPECT_EQ(posts, 0);

    // A photo is enough without a title. The title is then made from the day, the empty day
    // becomes the held clock's day, and a note or student id of only white space is stored as
    // none.
    MistakeRecord photo = record(" ");
    photo.photos = {classId + "/p.jpg"};
    photo.note = "   ";
    photo.studentLocalId = " \n";
    photo.occurDate.clear();
    const MistakeRecord first = saved(photo);
    EXPECT_EQ(first.title, "拍照 3/5");
    EXPECT_EQ(first.occurDate, "2024-03-05");
    EXPECT_EQ(first.note, std::nullopt);
    EXPECT_EQ(first.studentLocalId, std::nullopt);
    EXPECT_EQ(first.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(first.syncVersion, 1);
    EXPECT_EQ(posts, 1);

    // Moving the clock makes a creation time stamped anew by the second save show up as a
    // difference.
    Clock::advance(1000);
    const MistakeRecord second = saved(first);
    EXPECT_EQ(second.syncVersion, 2);
    EXPECT_EQ(second.createdAt, first.createdAt);
    EXPECT_EQ(second.syncStatus, SyncStatus::PendingCreate);
    setSyncStatus("mistake_records", first.localId, "synced");
    // The record passed in still says PendingCreate; the result follows the status in the stored
    // row, so a synced row becomes PendingUpdate.
    EXPECT_EQ(saved(second).syncStatus, SyncStatus::PendingUpdate);

    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_EQ(messageOf([&] { mistakes().save(first); }), "请先创建班级");
    EXPECT_EQ(messageOf([] { mistakes().list(std::nullopt, true); }), "请先创建班级");
}

TEST_F(MistakeStoreTest, DroppedPhotosGoOnlyAfterTheWrite)
{
    MistakeRecord r = record("题");
    const QString p1 = MistakePhotoStore::files().save(image(10, 10), classId, r.localId);
    const QString p2 = MistakePhotoStore::files().save(image(10, 10), classId, r.localId);
    r.photos = {p1, p2};
    mistakes().save(r);

    // A failing write keeps every file.
    r.photos = {p2};
    // Makes each update of the table fail, so the save breaks off at the write itself. The stored
    // row still names p1 then, and deleting the file early would leave it pointing at nothing.
    db().execute("CREATE TEMP TRIGGER no_update BEFORE UPDATE ON mistake_records BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_FALSE(messageOf([&] { mistakes().save(r); }).isEmpty());
    EXPECT_TRUE(QFile::exists(photoPath(p1)));
    db().execute("DROP TRIGGER no_update");

    mistakes().save(r);
    EXPECT_FALSE(QFile::exists(photoPath(p1)));
    EXPECT_TRUE(QFile::exists(photoPath(p2)));
}

TEST_F(MistakeStoreTest, ListingForOneStudentMatchesWholeIdsOnly)
{
    // The ids are stored joined by commas, so "ab" has to be found alone, first, last and in the
    // middle, but not inside "abc". "a%" and "a_" are there because SQL's LIKE would read them as
    // patterns that match "ab".
    const struct {
        std::optional<QString> students;
        bool found;
    } cases[] = {{"ab", true}, {"x,ab", true}, {"ab,y", true}, {"x,ab,y", true}, {"abc", false},
                 {std::nullopt, false}, {"a%", false}, {"a_", false}};
    for (const auto& c : cases) {
        // The id list doubles as the title, so the titles listed tell which rows matched.
        mistakes().save(record(c.students.value_or("全班"), c.students));
    }
    QStringList titles;
    for (const MistakeRecord& r : mistakes().list(QString("ab"), true)) {
        titles << r.title;
    }
    // The clock stands still during these saves, so the listing order is not what is checked.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"ab", "ab,y", "x,ab", "x,ab,y"}));
    // As a search, the wildcard ids find only the row that holds them literally, and a mere prefix
    // finds nothing.
    EXPECT_EQ(mistakes().list(QString("a%"), true).size(), 1);
    EXPECT_EQ(mistakes().list(QString("a_"), true).size(), 1);
    EXPECT_EQ(mistakes().list(QString("a"), true).size(), 0);
}

TEST_F(MistakeStoreTest, PendingFirstThenNewestDayThenLatestChange)
{
    const auto add = [&](const QString& title, const QString& day, bool mastered) {
        MistakeRecord r = record(title);
        r.occurDate = day;
        mistakes().save(r);
        if (mastered) {
            mistakes().toggleMastered(r.localId);
        }
        // A second between the records gives the two pending ones of 3/4 different change times,
        // which decide their order.
        Clock::advance(1000);
    };
    add("old pending", "2024-03-01", false);
    add("new mastered", "2024-03-04", true);
    add("new pending", "2024-03-04", false);
    add("same day later", "2024-03-04", false);
    QStringList order;
    for (const MistakeRecord& r : mistakes().list(std::nullopt, true)) {
        order << r.title;
    }
    EXPECT_EQ(order, QStringList({"same day later", "new pending", "old pending", "new mastered"}));
    EXPECT_EQ(mistakes().list(std::nullopt, false).size(), 3);
}

TEST_F(MistakeStoreTest, MasteryDeletionAndDamagedRows)
{
    const MistakeRecord r = saved(record("题"));
    mistakes().toggleMastered(r.localId);
    EXPECT_TRUE(mistakes().load(r.localId)->masteredAt.has_value());
    mistakes().toggleMastered(r.localId);
    const MistakeRecord back = *mistakes().load(r.localId);
    EXPECT_FALSE(back.masteredAt.has_value());
    // Each toggle is a change of its own, so going there and back adds two versions.
    EXPECT_EQ(back.syncVersion, r.syncVersion + 2);

    // A never-synced record goes with its files; another is kept marked.
    const QString photo = MistakePhotoStore::files().save(image(10, 10), classId, r.localId);
    mistakes().deleteRecord(r.localId);
    EXPECT_FALSE(mistakes().load(r.localId));
    EXPECT_FALSE(QFile::exists(photoPath(photo)));

    const MistakeRecord synced = saved(record("已同步"));
    setSyncStatus("mistake_records", synced.localId, "synced");
    mistakes().deleteRecord(synced.localId);
    // The marked row can still be loaded, but it is gone from the list and refuses changes as if
    // it did not exist.
    const MistakeRecord marked = *mistakes().load(synced.localId);
    EXPECT_EQ(marked.syncStatus, SyncStatus::PendingDelete);
    EXPECT_EQ(marked.syncVersion, synced.syncVersion + 1);
    EXPECT_TRUE(mistakes().list(std::nullopt, true).isEmpty());
    EXPECT_EQ(messageOf([&] { mistakes().toggleMastered(synced.localId); }), "错题不存在");

    posts = 0;
    mistakes().deleteRecord("unknown");
    EXPECT_EQ(posts, 0);

    const MistakeRecord odd = saved(record("怪"));
    // Writes values the enums do not know past the store. Loading must fall back to defaults and
    // not fail on the row.
    db().execute("UPDATE mistake_records SET source = 'lab', wrong_type = 'typo', sync_status = 'x', subject = '  ' "
                 "WHERE local_id = ?",
                 {SQLiteValue::text(odd.localId)});
    const MistakeRecord read = *mistakes().load(odd.localId);
    EXPECT_EQ(read.source, MistakeSource::Other);
    EXPECT_EQ(read.wrongType, MistakeWrongType::Other);
    EXPECT_EQ(read.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(read.subject, Subject::other());
}

TEST_F(MistakeStoreTest, ADeletedStudentsOwnMistakesLoseTheirPhotos)
{
    // The student store reaches the photos only through this hook. It is set on the class, not on
    // an object, so it is cleared at the end to keep it out of later tests.
    StudentStore::setMistakePhotoRemover(
        [](const QString& ownerId, const QString& recordId) { MistakePhotoStore::files().removeRecord(ownerId, recordId); });
    const QString student = addStudent("张三", "1");
    MistakeRecord own = record("自己的", student);
    // The second id keeps this record, and so its photo, in use after the student is gone.
    MistakeRecord shared = record("共同的", student + ",other");
    own.photos = {MistakePhotoStore::files().save(image(10, 10), classId, own.localId)};
    shared.photos = {MistakePhotoStore::files().save(image(10, 10), classId, shared.localId)};
    mistakes().save(own);
    mistakes().save(shared);
    store().deleteStudent(student);
    EXPECT_FALSE(QFile::exists(photoPath(own.photos.first())));
    EXPECT_TRUE(QFile::exists(photoPath(shared.photos.first())));
    StudentStore::setMistakePhotoRemover({});
}
