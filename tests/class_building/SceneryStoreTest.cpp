/*
 * Exercises the store behind the scenery album, the class card and the committee list, using the
 * fixture's database and real picture files on disk. A test writes through the shared store, reads
 * the data back and compares what changed on the way, such as a title filled in or dropped.
 * Pictures go to disk before the record that names them, so a record holds the names the photo
 * store handed back. A refused write arrives as a thrown error, which a helper turns into its
 * message.
 */
#include "StudentStoreFixture.h"
#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStore.h"
#include "class_building/SceneryStoreError.h"
#include "platform/Clock.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

class SceneryStoreTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        // The default title and date come from the clock, so it is held at 5 March 2024 to make
        // "3/5" predictable.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    static SceneryStore& scenery() { return SceneryStore::shared(); }

    QString photo(int width = 40, int height = 30)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // Filed under "r1", the id the tests give to the record that holds the picture.
        return SceneryPhotoStore::files().save(image, classId, "r1");
    }

    static bool exists(const QString& stored)
    {
        const std::optional<QString> path = SceneryPhotoStore::files().absolutePath(stored);
        return path && QFile::exists(*path);
    }

    ClassCommitteeMember member(ClassCommitteeRole role, const QString& name, qint64 sortOrder = 0)
    {
        ClassCommitteeMember m;
        m.localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m.role = role;
        m.name = name;
        m.sortOrder = sortOrder;
        return m;
    }

    // An empty result means the write was accepted. An exception of another type escapes and fails
    // the test.
    static QString refusal(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const SceneryStoreError& error) {
            return error.message();
        }
        return QString();
    }
};

TEST_F(SceneryStoreTest, ABlankCaptionIsNamedAfterAlbumAndDateAndANoteAloneIsRefused)
{
    SceneryRecord record = SceneryRecord::blank(classId, SceneryAlbum::Honor);
    record.localId = "r1";
    record.photos = {photo()};
    scenery().save(record);
    const SceneryRecord stored = *scenery().load("r1");
    EXPECT_EQ(stored.title, "荣誉墙 3/5");
    EXPECT_EQ(stored.occurDate, "2024-03-05");
    EXPECT_EQ(stored.syncVersion, 1);

    SceneryRecord noteOnly = SceneryRecord::blank(classId, SceneryAlbum::Activity);
    noteOnly.note = "运动会";
    EXPECT_EQ(refusal([&] { scenery().save(noteOnly); }), "请拍照入库，或填写说明");
}

TEST_F(SceneryStoreTest, PhotosAreDownscaledAndADroppedOneGoesAfterTheWrite)
{
    const QString big = photo(4000, 3000);
    // The longer side is capped at 1800, so the height becomes 3000 * 1800 / 4000 = 1350.
    EXPECT_EQ(QImageReader(*SceneryPhotoStore::files().absolutePath(big)).size(), QSize(1800, 1350));
    const QString thin = photo(1, 5000);
    // Scaling the width gives 1 * 1800 / 5000 = 0.36, but it has to stay at one pixel or no image
    // would be left.
    EXPECT_EQ(QImageReader(*SceneryPhotoStore::files().absolutePath(thin)).size(), QSize(1, 1800));

    SceneryRecord record = SceneryRecord::blank(classId, SceneryAlbum::Activity);
    record.localId = "r1";
    record.title = "春游";
    const QString third = photo();
    record.photos = {big, thin, third};
    scenery().save(record);
    record = *scenery().load("r1");
    record.photos.removeAll(thin);
    scenery().save(record);
    EXPECT_FALSE(exists(thin));
    EXPECT_TRUE(exists(big));
    EXPECT_TRUE(exists(third));
}

TEST_F(SceneryStoreTest, PathsFromRowsNeverLeaveThePhotoFolder)
{
    // Saving a picture puts the root folder on disk, which the "/../x" path below needs in order
    // to resolve.
    photo();
    const QString outside = SceneryPhotoStore::files().rootPath() + "/../x";
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SceneryPhotoStore::files().deleteFiles({"../x"});
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(SceneryStoreTest, TheClassCardReadsEmptyUntilWrittenAndBlankMottosReadEmpty)
{
    const ClassBuildProfile none = scenery().loadProfile();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.updatedAt, 0);
    ClassBuildProfile card;
    card.motto = "   ";
    card.goal = "团结";
    scenery().saveProfile(card);
    EXPECT_EQ(scenery().loadProfile().motto, "");
    EXPECT_EQ(scenery().loadProfile().goal, "团结");
}

TEST_F(SceneryStoreTest, CommitteeTitlesOrderAndRefusals)
{
    // Sort orders 5 and 0 alone would list the vice first, so the expected order shows that role
    // outranks sort order.
    ClassCommitteeMember monitor = member(ClassCommitteeRole::Monitor, "安安", 5);
    monitor.roleTitle = "班长";
    scenery().saveCommittee(monitor);
    scenery().saveCommittee(member(ClassCommitteeRole::Vice, "波波", 0));
    const QList<ClassCommitteeMember> listed = scenery().listCommittee();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].name, "安安");
    EXPECT_EQ(listed[0].roleTitle, std::nullopt);
    EXPECT_EQ(listed[1].name, "波波");

    EXPECT_EQ(refusal([&] { scenery().saveCommittee(member(ClassCommitteeRole::Other, "丹丹")); }), "请填写职务名称");
    // Name and title are both missing here, and the name is the one reported.
    EXPECT_EQ(refusal([&] { scenery().saveCommittee(member(ClassCommitteeRole::Other, " ")); }), "请选择学生");

    // Raw SQL bypasses the store to plant this role code. The row must still be listed, read as
    // Other.
    db().execute("UPDATE class_committee SET role = 'treasurer' WHERE name = '波波'");
    EXPECT_EQ(scenery().listCommittee().last().role, ClassCommitteeRole::Other);
}

} // namespace
