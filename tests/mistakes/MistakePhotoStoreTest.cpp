/*
 * Checks how mistake photos are kept on disk: their size, name and permissions when saved, their
 * removal, and the lookup of a stored path. Stored paths are relative, a class folder followed by
 * a file name, and the tests plant real files and symbolic links around the photo folder to see
 * that paths cannot escape it. The last test covers the JSON text in which a list of such paths is
 * kept.
 */
#include "MistakeTestSupport.h"
#include "mistakes/MistakePhotoStore.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

class MistakePhotoStoreTest : public MistakeFixture {};

TEST_F(MistakePhotoStoreTest, PhotosAreStoredSmallerAsOwnerOnlyJpegsNamedAfterTheirRecord)
{
    const struct {
        QSize from;
        // The longer side is limited to 1600 and smaller photos are not enlarged. 4000x3000
        // shrinks by 0.4 to 1600x1200. 10000x1 shrinks by 0.16, where the height would round to 0
        // and must stay at 1.
        QSize stored;
    } cases[] = {{{4000, 3000}, {1600, 1200}}, {{800, 600}, {800, 600}}, {{10000, 1}, {1600, 1}}};
    for (const auto& c : cases) {
        const QString stored = MistakePhotoStore::files().save(image(c.from.width(), c.from.height()), classId, "rec");
        EXPECT_TRUE(QRegularExpression("^" + classId + "/rec_[0-9a-f-]{36}\\.jpg$").match(stored).hasMatch()) << stored.toStdString();
        QImageReader reader(photoPath(stored));
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), c.stored);
        EXPECT_EQ(fileMode(photoPath(stored)), 0600);
    }
    // Two saves for one record get different names, so a second photo does not overwrite the
    // first.
    EXPECT_NE(MistakePhotoStore::files().save(image(10, 10), classId, "rec"), MistakePhotoStore::files().save(image(10, 10), classId, "rec"));

    // Each bad value is tried as the class and as the record, since both become part of the path.
    for (const QString bad : {"", "..", "a/b"}) {
        EXPECT_EQ(messageOf([&] { MistakePhotoStore::files().save(image(10, 10), bad, "rec"); }), "照片无法保存");
        EXPECT_EQ(messageOf([&] { MistakePhotoStore::files().save(image(10, 10), classId, bad); }), "照片无法保存");
    }
    // The refused saves must leave no folder behind; "a/b" as a class, for example, could have
    // created "a".
    EXPECT_EQ(QDir(documentsPath() + "/mistake_photos").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({classId}));
}

TEST_F(MistakePhotoStoreTest, RemovalsStayInsideThePhotoFolder)
{
    const QString a1 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    const QString a2 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    const QString a3 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    // Record "ab" begins with "a", so it shows that removing record "a" compares the whole id and
    // not just a prefix.
    const QString b = MistakePhotoStore::files().save(image(10, 10), classId, "ab");
    QFile outside(documentsPath() + "/outside.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // The link itself lies inside the class folder while its target lies outside, so checking the
    // path's text alone would not catch it.
    QFile::link(documentsPath() + "/outside.txt", photoPath(classId + "/link.jpg"));

    MistakePhotoStore::files().deleteFiles({"", "../outside.txt", classId + "/../../outside.txt", "/etc/passwd",
                                    classId + "/link.jpg"});
    EXPECT_TRUE(QFile::exists(documentsPath() + "/outside.txt"));

    // The missing file comes first to show that it does not stop the removal of those after it.
    MistakePhotoStore::files().deleteFiles({classId + "/missing.jpg", a1});
    EXPECT_FALSE(QFile::exists(photoPath(a1)));
    MistakePhotoStore::files().removeRecord(classId, "a");
    EXPECT_FALSE(QFile::exists(photoPath(a2)));
    EXPECT_FALSE(QFile::exists(photoPath(a3)));
    EXPECT_TRUE(QFile::exists(photoPath(b)));
    // An unknown class and ".." must both pass without an error; ".." would mean the folder above
    // the photos.
    MistakePhotoStore::files().removeRecord("no-such-class", "a");
    MistakePhotoStore::files().removeRecord("..", "a");
    EXPECT_TRUE(QFile::exists(documentsPath() + "/outside.txt"));
}

// Every screen that shows a photo asks absolutePath for its file: each way a
// stored path could lead out of the photo folder is refused on its own.
TEST_F(MistakePhotoStoreTest, AbsolutePathNeverLeadsOutOfThePhotoFolder)
{
    const QString photo = MistakePhotoStore::files().save(image(10, 10), classId, "rec");
    const QString root = documentsPath() + "/mistake_photos";
    const QString name = photo.section('/', -1);
    ASSERT_TRUE(QDir(documentsPath()).mkpath("outdir"));
    // The link targets really exist, so a refusal below cannot be explained by a missing file.
    for (const QString& outside : {documentsPath() + "/outside.jpg", documentsPath() + "/outdir/a.jpg"}) {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(documentsPath() + "/outside.jpg", root + "/" + classId + "/link.jpg"));
    ASSERT_TRUE(QFile::link(documentsPath() + "/gone.jpg", root + "/" + classId + "/dangling.jpg"));
    ASSERT_TRUE(QFile::link(documentsPath() + "/outdir", root + "/outdir"));
    ASSERT_TRUE(QFile::link(root + "/" + photo, root + "/" + classId + "/inside.jpg"));

    // found means that the path is accepted, not that a file exists: a missing photo in a real
    // folder still gets its path. A link that stays inside is accepted under its own name. The
    // path with ".." ends at the same valid photo and is refused all the same, as only the plain
    // form counts. outdir/missing.jpg is refused because its folder is a link leading out.
    const struct {
        QString stored;
        bool found;
    } cases[] = {
        {photo, true},
        {classId + "/missing.jpg", true},
        {classId + "/inside.jpg", true},
        {"", false},
        {"/etc/passwd", false},
        {classId + "/../" + photo, false},
        {"./" + photo, false},
        {classId + "\\" + name, false},
        {classId + "/link.jpg", false},
        {classId + "/dangling.jpg", false},
        {"outdir/a.jpg", false},
        {"outdir/missing.jpg", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MistakePhotoStore::files().absolutePath(c.stored),
                  c.found ? std::make_optional(root + "/" + c.stored) : std::nullopt)
            << c.stored.toStdString();
    }
}

TEST_F(MistakePhotoStoreTest, ListCodec)
{
    // Missing, empty or non-array text gives an empty list, and entries that are numbers or empty
    // strings are dropped.
    const struct {
        std::optional<QString> text;
        QStringList paths;
    } cases[] = {
        {std::nullopt, {}}, {"", {}}, {"{}", {}}, {"[1]", {}}, {R"(["a",""])", {"a"}},
        {R"(["c\/f.jpg","d/g.jpg"])", {"c/f.jpg", "d/g.jpg"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhotoFileStore::decode(c.text), c.paths) << c.text.value_or("(none)").toStdString();
    }
    EXPECT_EQ(PhotoFileStore::encode({}), "[]");
    // The slash is written escaped, and decode must accept that form.
    EXPECT_EQ(PhotoFileStore::encode({"c/f.jpg"}), R"(["c\/f.jpg"])");
    EXPECT_EQ(PhotoFileStore::decode(PhotoFileStore::encode({"x/1", "y/\"2\""})), QStringList({"x/1", "y/\"2\""}));
}
