/*
 * Checks the files behind work-log attachments and signatures: their names, sizes, permissions and
 * removal, and which relative paths lead to a file at all. The save calls write into a folder per
 * class and give back a path relative to the media folder, which absolutePath(), thumbnail() and
 * the delete calls take. The fixture's probe supplies the length and picture of a video, so the
 * sources need not be real videos. Refusals are compared by their message through messageOf().
 */
#include "TestPictures.h"
#include "WorkLogTestSupport.h"

#include <QImageReader>
#include <QRegularExpression>

class WorkLogMediaStoreTest : public WorkLogTest {
protected:
    // Begins the file names, as in r1_ followed by an id. The media store works without a record
    // of this id in the database.
    const QString record = QStringLiteral("r1");
};

TEST_F(WorkLogMediaStoreTest, PhotosAreStoredAsOwnerOnlyJpegsOfAtMost1920Pixels)
{
    // The longer side is brought down to 1920 and the other follows: 3024 x 1920 / 4032 = 1440. An
    // image already within the limit keeps its size and is not enlarged.
    const std::pair<QSize, QSize> sizes[] = {{{4032, 3024}, {1920, 1440}}, {{1000, 800}, {1000, 800}}};
    for (const auto& [given, stored] : sizes) {
        QImage image(given, QImage::Format_ARGB32);
        // JPEG has no alpha channel, so a fully transparent image shows which colour takes its
        // place.
        image.fill(Qt::transparent);
        const WorkLogAttachment photo = WorkLogMediaStore::saveImage(image, classId, record);
        EXPECT_EQ(photo.kind, WorkLogMediaKind::Photo);
        EXPECT_TRUE(photo.path.startsWith(classId + "/r1_")) << photo.path;
        EXPECT_TRUE(photo.path.endsWith(".jpg"));
        EXPECT_EQ(photo.fileName, QFileInfo(photo.path).fileName());
        QImageReader reader(absolute(photo.path));
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage read = reader.read();
        EXPECT_EQ(read.size(), stored);
        EXPECT_EQ(qGray(read.pixel(5, 5)), 0) << "transparency is flattened onto black";
        EXPECT_EQ(fileMode(absolute(photo.path)), 0600);
    }
}

TEST_F(WorkLogMediaStoreTest, VideosKeepTheirExtensionAndTakeTheProbedLength)
{
    const QString source = plainFile("clip", 10);
    // The source can be executed by its owner and read by others. The stored copy must take over
    // neither permission.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther);
    // Each case gives the name, the probed length, the expected ending and the length kept. An
    // extension keeps its case, and a name without one gets .mp4. A probed length of 0 means
    // unknown and is kept as no value, just like a probe without an answer.
    const std::tuple<QString, std::optional<qint64>, QString, std::optional<qint64>> cases[] = {
        {"班会.MOV", 12400, ".MOV", 12400},
        {"clip", 0, ".mp4", std::nullopt},
        {"a.mp4", std::nullopt, ".mp4", std::nullopt},
    };
    for (const auto& [name, probed, extension, kept] : cases) {
        probe->length = probed;
        const WorkLogAttachment video = WorkLogMediaStore::saveVideo(source, classId, record, name);
        EXPECT_TRUE(video.path.endsWith(extension)) << video.path;
        EXPECT_EQ(video.durationMs, kept) << name;
        EXPECT_EQ(fileMode(absolute(video.path)), 0600) << "never executable";
    }
}

TEST_F(WorkLogMediaStoreTest, FilesAreShownUnderACleanedNameAndLimitedTo50MB)
{
    const QString small = plainFile("small", 3);
    // A slash becomes an underscore, a name of white space alone gets a default, and 100
    // characters are cut to 80.
    const std::pair<QString, QString> names[] = {
        {"a/b", "a_b"}, {"  \n", "文件"}, {"报告.PDF", "报告.PDF"}, {QString(100, QChar(u'长')), QString(80, QChar(u'长'))}};
    for (const auto& [given, shown] : names) {
        EXPECT_EQ(WorkLogMediaStore::saveFile(small, classId, record, given).fileName, shown);
    }
    // The shown name keeps .PDF, while the extension on disk is put in lower case.
    EXPECT_TRUE(WorkLogMediaStore::saveFile(small, classId, record, "报告.PDF").path.endsWith(".pdf"));
    // A name without an extension gets none on disk: the path ends with the 36 characters of the
    // id.
    const QRegularExpression bare("^" + classId + "/r1_[0-9a-f-]{36}$");
    EXPECT_TRUE(bare.match(WorkLogMediaStore::saveFile(small, classId, record, "README").path).hasMatch());

    const int before = filesInClassFolder().size();
    // 52428800 is 50 x 1024 x 1024, so the limit itself is still allowed and one byte more is
    // refused.
    EXPECT_EQ(WorkLogMediaStore::saveFile(plainFile("limit", 52428800), classId, record).kind, WorkLogMediaKind::File);
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveFile(plainFile("over", 52428801), classId, record); }),
              "单个文件不能超过 50 MB");
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveFile(plainFile("empty", 0), classId, record); }),
              "文件是空的，无法添加");
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveFile(homePath(), classId, record); }), "不能添加文件夹");
    // Of the four attempts since the count was taken, only the file of exactly 50 MB may have been
    // stored.
    EXPECT_EQ(filesInClassFolder().size(), before + 1) << "no copy is left by a refused file";
}

TEST_F(WorkLogMediaStoreTest, SignaturesAreTaggedPngs)
{
    // The tag says whose signature it is, shared being the one for the whole record. The eight hex
    // digits let a new signature lie beside the old one of the same tag until the record is saved.
    const QString path =
        WorkLogMediaStore::saveSignature(QImage(20, 10, QImage::Format_RGB32), classId, record, "shared");
    EXPECT_TRUE(QRegularExpression("^" + classId + "/r1_sig_shared_[0-9a-f]{8}\\.png$").match(path).hasMatch())
        << path;
    EXPECT_EQ(QImageReader(absolute(path)).format(), "png");
    // A slash in the tag would make the rest of the name a path below another folder, so it is
    // replaced.
    EXPECT_TRUE(WorkLogMediaStore::saveSignature(QImage(2, 2, QImage::Format_RGB32), classId, record, "a/b")
                    .contains("_sig_a_b_"));
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveSignature(QImage(), classId, record, "shared"); }),
              "签字无法保存");
}

TEST_F(WorkLogMediaStoreTest, UnsafeIdsAreRefusedBeforeAnythingIsWritten)
{
    const QImage image(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveImage(image, "", record); }), "请先创建班级");
    // As a folder name, two dots would lead out of the media folder, so they are refused like an
    // empty class id.
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveImage(image, "..", record); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { WorkLogMediaStore::saveImage(image, classId, "../x"); }), "留痕不存在");
    // Folders are listed too, so even an empty class folder left behind by a refusal would fail
    // here.
    EXPECT_EQ(QDir(WorkLogMediaStore::mediaDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(WorkLogMediaStoreTest, PathsThatLeaveTheMediaFolderNameNoFile)
{
    const WorkLogAttachment photo = WorkLogMediaStore::saveImage(QImage(4, 4, QImage::Format_RGB32), classId, record);
    const QString outside = plainFile("outside.txt", 5);
    // Both links lie inside the media folder but lead out of it, one to a file and one to a
    // folder. Looking at the text of a path would not reveal that; the links have to be resolved.
    QFile::link(outside, classFolder() + "/link.txt");
    QFile::link(homePath(), WorkLogMediaStore::mediaDirectory() + "/linked");

    // Covers an empty path, an absolute one, climbing with either kind of slash, and a way out
    // through each link.
    for (const QString& refused : {QString(""), QString("/etc/passwd"), classId + "/../../outside.txt",
                                   QString("..\\outside.txt"), classId + "/link.txt", QString("linked/outside.txt")}) {
        EXPECT_EQ(WorkLogMediaStore::absolutePath(refused), std::nullopt) << refused;
    }
    EXPECT_EQ(WorkLogMediaStore::absolutePath(photo.path), absolute(photo.path));

    // The delete calls pass over such paths without an error. The empty record id matters most:
    // taken as a name prefix it would match every file of the class, yet the photo has to survive.
    WorkLogMediaStore::deleteRelativePaths({"", classId + "/../../outside.txt", "linked/outside.txt"});
    WorkLogMediaStore::removeRecord(classId, "");
    WorkLogMediaStore::removeRecord("linked", "outside.txt");
    WorkLogMediaStore::removeRecord("..", "x");
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(exists(photo.path));

    // Deleting works on the link as an entry of the folder, although absolutePath() refuses to
    // follow it.
    WorkLogMediaStore::deleteRelativePaths({classId + "/link.txt"});
    EXPECT_TRUE(QFileInfo::exists(outside)) << "removing a link leaves its target";
    EXPECT_FALSE(QFileInfo(classFolder() + "/link.txt").isSymLink());
}

TEST_F(WorkLogMediaStoreTest, ThumbnailsOfPhotosAndVideosOnly)
{
    const WorkLogAttachment photo = WorkLogMediaStore::saveImage(QImage(400, 200, QImage::Format_RGB32), classId, record);
    // 160 limits the longer side and the shape is kept: 400 x 200 becomes 160 x 80. The upright 90
    // x 160 picture of the video below already fits.
    EXPECT_EQ(WorkLogMediaStore::thumbnail(photo, 160)->size(), QSize(160, 80));

    // The thumbnail of the video comes from this picture; its four-byte source could not be
    // decoded.
    probe->picture = QImage(90, 160, QImage::Format_RGB32);
    const WorkLogAttachment video = WorkLogMediaStore::saveVideo(plainFile("v.mp4", 4), classId, record);
    EXPECT_EQ(WorkLogMediaStore::thumbnail(video, 160)->size(), QSize(90, 160));

    const WorkLogAttachment memo = WorkLogMediaStore::saveAudio("m4a", classId, record, 2000);
    EXPECT_EQ(memo.durationMs, 2000);
    EXPECT_TRUE(memo.path.endsWith(".m4a"));
    const WorkLogAttachment file = WorkLogMediaStore::saveFile(plainFile("f.png", 4), classId, record);
    // A backup's work-log media may be any file: a picture no camera or screen
    // makes, listed as a photo, would be decoded whole for seconds.
    const TestPictures::WithoutQtAllocationLimit anySize;
    WorkLogAttachment screenless =
        WorkLogMediaStore::saveImage(QImage(40, 20, QImage::Format_RGB32), classId, record);
    // At one bit per pixel this takes 32 MB, and since it is all zeros it packs into a small PNG.
    // Written over the stored JPEG, it is still listed as a photo under the old path.
    QImage huge(16384, 16384, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(TestPictures::writeBytes(absolute(screenless.path), TestPictures::encoded(huge, "png")));
    WorkLogAttachment missing = photo;
    QFile::remove(absolute(photo.path));
    // The memo and the file are turned down for their kind, even though the file is named f.png.
    // The other two are photos, one too large to decode and one whose file is gone.
    for (const WorkLogAttachment& none : {memo, file, screenless, missing}) {
        EXPECT_EQ(WorkLogMediaStore::thumbnail(none, 160), std::nullopt) << none.path;
    }
}

TEST_F(WorkLogMediaStoreTest, AttachmentsAndSignaturesRoundTripThroughJson)
{
    // The second name has quotes and a line break, which must survive the JSON escaping. Its
    // missing length is left out of the JSON, not written as null.
    const QList<WorkLogAttachment> attachments{{"1", WorkLogMediaKind::Video, "c/r_1.mov", "r_1.mov", 1500},
                                               {"2", WorkLogMediaKind::File, "c/r_2", "\"报告\"\n", std::nullopt}};
    EXPECT_EQ(WorkLogMediaStore::decode(WorkLogMediaStore::encode(attachments)), attachments);
    EXPECT_FALSE(WorkLogMediaStore::encode(attachments).contains("durationMs\":null"));
    const QMap<QString, QString> signatures{{"s1", "c/r_sig_s1_1.png"}};
    EXPECT_EQ(WorkLogMediaStore::decodeSignatures(WorkLogMediaStore::encodeSignatures(signatures)), signatures);
    // An object in place of the array, an item without fileName, and a length given as text: each
    // reads as an empty list, not as an error.
    for (const QString& broken : {QString("{}"), QString(R"([{"id":"1","kind":"photo","path":"p"}])"),
                                  QString(R"([{"id":"1","kind":"photo","path":"p","fileName":"f","durationMs":"x"}])")}) {
        EXPECT_TRUE(WorkLogMediaStore::decode(broken).isEmpty()) << broken;
    }
    EXPECT_TRUE(WorkLogMediaStore::decodeSignatures(QString(R"({"s1":3})")).isEmpty());
    EXPECT_TRUE(WorkLogMediaStore::decodeSignatures(std::nullopt).isEmpty());
}

TEST_F(WorkLogMediaStoreTest, RemovingAClassRemovesItsFolder)
{
    WorkLogMediaStore::saveImage(QImage(4, 4, QImage::Format_RGB32), classId, record);
    WorkLogMediaStore::removeOwner(classId);
    EXPECT_FALSE(QFileInfo::exists(classFolder()));
    // Removing a class whose folder is already gone must pass quietly.
    WorkLogMediaStore::removeOwner(classId);
}
