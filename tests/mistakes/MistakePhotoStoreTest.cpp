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
    EXPECT_NE(MistakePhotoStore::files().save(image(10, 10), classId, "rec"), MistakePhotoStore::files().save(image(10, 10), classId, "rec"));

    for (const QString bad : {"", "..", "a/b"}) {
        EXPECT_EQ(messageOf([&] { MistakePhotoStore::files().save(image(10, 10), bad, "rec"); }), "照片无法保存");
        EXPECT_EQ(messageOf([&] { MistakePhotoStore::files().save(image(10, 10), classId, bad); }), "照片无法保存");
    }
    EXPECT_EQ(QDir(documentsPath() + "/mistake_photos").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({classId}));
}

TEST_F(MistakePhotoStoreTest, RemovalsStayInsideThePhotoFolder)
{
    const QString a1 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    const QString a2 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    const QString a3 = MistakePhotoStore::files().save(image(10, 10), classId, "a");
    const QString b = MistakePhotoStore::files().save(image(10, 10), classId, "ab");
    QFile outside(documentsPath() + "/outside.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QFile::link(documentsPath() + "/outside.txt", photoPath(classId + "/link.jpg"));

    MistakePhotoStore::files().deleteFiles({"", "../outside.txt", classId + "/../../outside.txt", "/etc/passwd",
                                    classId + "/link.jpg"});
    EXPECT_TRUE(QFile::exists(documentsPath() + "/outside.txt"));

    MistakePhotoStore::files().deleteFiles({classId + "/missing.jpg", a1});
    EXPECT_FALSE(QFile::exists(photoPath(a1)));
    MistakePhotoStore::files().removeRecord(classId, "a");
    EXPECT_FALSE(QFile::exists(photoPath(a2)));
    EXPECT_FALSE(QFile::exists(photoPath(a3)));
    EXPECT_TRUE(QFile::exists(photoPath(b)));
    MistakePhotoStore::files().removeRecord("no-such-class", "a");
    MistakePhotoStore::files().removeRecord("..", "a");
    EXPECT_TRUE(QFile::exists(documentsPath() + "/outside.txt"));
}

TEST_F(MistakePhotoStoreTest, ListCodec)
{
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
    EXPECT_EQ(PhotoFileStore::encode({"c/f.jpg"}), R"(["c\/f.jpg"])");
    EXPECT_EQ(PhotoFileStore::decode(PhotoFileStore::encode({"x/1", "y/\"2\""})), QStringList({"x/1", "y/\"2\""}));
}
