#include "platform/ExportFile.h"

#include "ExternalTool.h"
#include "KivoraTest.h"
#include "TestPictures.h"
#include "platform/AppPaths.h"
#include "platform/ExportFileError.h"
#include "platform/ImageDownscale.h"
#include "platform/PdfPageWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ExportFileTest : public KivoraTest {};

TEST_F(ExportFileTest, NamesAreCleanedAndFitTwoHundredFiftyFiveBytes)
{
    EXPECT_EQ(ExportFile::replaceReservedCharacters("a/b\\c:d*e?f\"g<h>i|j k\n"), "a-b-c-d-e-f-g-h-i-j k\n");
    EXPECT_EQ(ExportFile::replaceSlashAndColon("3/5 测验:a*b"), "3-5 测验-a*b");

    const QString longTitle = QString(200, QChar(u'练'));
    const QString name = ExportFile::fitName("未交名单_" + longTitle, "_12.jpg");
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.startsWith("未交名单_练"));
    EXPECT_TRUE(name.endsWith("练_12.jpg"));
    EXPECT_EQ(ExportFile::fitName("short", ".pdf"), "short.pdf");
    // An emoji is never split between its code units.
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    const QString fitted = ExportFile::fitName(QString(245, 'a') + emoji, ".x");
    EXPECT_EQ(fitted, QString(245, 'a') + ".x");
}

TEST_F(ExportFileTest, WritesAtomicallyOwnerOnlyAndOnlyInsideTheExportFolder)
{
    const QString path = ExportFile::write("名单.txt", QByteArray("one"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(AppPaths::temporaryDirectory()).absolutePath());
    EXPECT_EQ(fileMode(path), 0600);

    struct Failure : std::exception {};
    EXPECT_THROW(ExportFile::write("名单.txt",
                                   [](QIODevice& device) {
                                       device.write("half");
                                       throw Failure();
                                   }),
                 Failure);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one");
    EXPECT_EQ(QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files), QStringList({"名单.txt"}));

    // The longest name the clean-up gives can still be written atomically.
    const QString longest = ExportFile::fitName(QString(300, QChar(u'长')), ".jpg");
    EXPECT_TRUE(QFile::exists(ExportFile::write(longest, QByteArray("x"))));

    for (const QString bad : {"", ".", "..", "../x.txt", "a/b.txt"}) {
        EXPECT_THROW(ExportFile::write(bad, QByteArray("x")), ExportFileError) << bad.toStdString();
    }
}

TEST_F(ExportFileTest, PdfPagesKeepTheirOwnSizesInPoints)
{
    PdfPageWriter pdf("页面.pdf");
    pdf.addPage({720, 520}, [](QPainter& painter) { painter.drawText(QPointF(36, 60), "第一页"); });
    pdf.addPage({595, 842}, [](QPainter& painter) { painter.fillRect(QRectF(0, 0, 100, 100), Qt::black); });
    const QString path = pdf.finish();
    EXPECT_EQ(pdf.pageCount(), 2);

    const ToolResult info = runTool("pdfinfo", {"-f", "1", "-l", "2", path});
    ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains("Page    1 size:  720 x 520 pts")) << info.output.toStdString();
    EXPECT_TRUE(info.output.contains("Page    2 size:  595 x 842 pts")) << info.output.toStdString();
    EXPECT_EQ(fileMode(path), 0600);

    {
        PdfPageWriter abandoned("半途.pdf");
        abandoned.addPage({100, 100}, [](QPainter&) {});
    }
    EXPECT_FALSE(QFile::exists(AppPaths::temporaryDirectory() + "/半途.pdf"));
    PdfPageWriter empty("空.pdf");
    EXPECT_THROW(empty.finish(), ExportFileError);
}

TEST(ImageDownscaleTest, NeverEnlargesAndFlattensOntoTheBackground)
{
    const struct {
        QSize from;
        int maxSide;
        QSize to;
    } cases[] = {
        {{4032, 3024}, 1920, {1920, 1440}}, {{4000, 3000}, 1600, {1600, 1200}}, {{800, 600}, 1600, {800, 600}},
        {{10000, 1}, 1600, {1600, 1}},      {{1, 5000}, 1800, {1, 1800}},       {{4000, 3000}, 1800, {1800, 1350}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageDownscale::targetSize(c.from, c.maxSide), c.to) << c.from.width() << "x" << c.from.height();
    }
    QImage transparent(40, 20, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    const QImage flat = ImageDownscale::resized(transparent, 10);
    EXPECT_EQ(flat.size(), QSize(10, 5));
    EXPECT_FALSE(flat.hasAlphaChannel());
    EXPECT_EQ(flat.pixelColor(5, 2), QColor(Qt::black));
    EXPECT_EQ(ImageDownscale::resized(transparent, 100, Qt::white).pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(ImageDownscale::resized(QImage(), 10).isNull());
}

// A phone's photo is read at the size asked for, upright and whole; what no
// phone takes, or no picture at all, reads as nothing.
TEST(ImageDownscaleTest, PhonePhotosReadAtTheAskedSizeAndBombsAreRefused)
{
    QTemporaryDir folder;
    const QString phone = folder.filePath("IMG_0001.jpg");
    ASSERT_TRUE(TestPictures::writePhonePhoto(phone, Qt::yellow));
    const QImage photo = ImageDownscale::read(phone, 1600);
    ASSERT_EQ(photo.size(), QSize(1600, 1200));
    EXPECT_GT(photo.pixelColor(200, 600).blue(), 200);
    EXPECT_GT(photo.pixelColor(1400, 600).red(), 200);
    EXPECT_LT(photo.pixelColor(1400, 600).blue(), 60);

    const QString small = folder.filePath("small.png");
    QImage(300, 200, QImage::Format_RGB32).save(small);
    EXPECT_EQ(ImageDownscale::read(small, 1600).size(), QSize(300, 200));

    const QString bomb = folder.filePath("bomb.jpg");
    ASSERT_TRUE(TestPictures::writeDecompressionBomb(bomb));
    const QString junk = folder.filePath("junk.jpg");
    ASSERT_TRUE(TestPictures::writeBytes(junk, "not a picture at all"));
    // Decoded, it would be a picture grey below the cut.
    const QString cut = folder.filePath("cut.jpg");
    ASSERT_TRUE(TestPictures::writeCutPhoto(cut));
    for (const QString& path : {bomb, junk, cut, folder.filePath("missing.jpg")}) {
        EXPECT_TRUE(ImageDownscale::read(path, 1600).isNull()) << path.toStdString();
    }
}

// A phone's photo reads upright by its orientation tag: a reader that forgot
// the tag would keep every portrait photo lying on its side.
TEST(ImageDownscaleTest, PhonePhotosReadUprightByTheirOrientation)
{
    QTemporaryDir folder;
    const struct {
        quint16 orientation;
        QString whole;
        QString scaled; // read with its longest side at most 40
    } cases[] = {
        {1, "60×30 left", "40×20 left"},
        {3, "60×30 right", "40×20 right"},
        {6, "30×60 top", "20×40 top"},
        {8, "30×60 bottom", "20×40 bottom"},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("IMG_%1.jpg").arg(c.orientation));
        ASSERT_TRUE(TestPictures::writeTurnedPhoto(path, c.orientation));
        EXPECT_EQ(TestPictures::blueSide(ImageDownscale::read(path, 1600)), c.whole) << c.orientation;
        EXPECT_EQ(TestPictures::blueSide(ImageDownscale::read(path, 40)), c.scaled) << c.orientation;
    }
}

// Every brand a HEIF photo is made under, an iPhone's and an Android
// phone's alike, is named as HEIC rather than as damaged.
TEST(ImageDownscaleTest, EveryHeifBrandIsNamedAsHeic)
{
    ASSERT_FALSE(QImageReader::supportedImageFormats().contains("heic"));
    QTemporaryDir folder;
    const QString heic = "这张照片是 HEIC 格式（苹果手机的默认格式），这台电脑无法打开。请先转成 JPG 再选。";
    const std::pair<QByteArray, QString> cases[] = {
        {"heic", heic},
        {"heix", heic},
        {"mif1", heic},
        {"msf1", heic},
        // A video of the same container is no photo.
        {"isom", ImageDownscale::unreadableMessage},
    };
    for (const auto& [brand, message] : cases) {
        const QString path = folder.filePath(QString::fromLatin1(brand) + ".heic");
        ASSERT_TRUE(TestPictures::writeBytes(path, QByteArray::fromHex("00000018") + "ftyp" + brand +
                                                       QByteArray(12, '\0')));
        EXPECT_TRUE(ImageDownscale::read(path, 1600).isNull()) << brand.constData();
        EXPECT_EQ(ImageDownscale::whyUnreadable(path), message) << brand.constData();
    }
}

// A picture is usable when it is whole and of a size a camera or a screen
// makes: a JPEG cut short would show its missing part grey, and a PNG larger
// than any screenshot decodes whole for seconds. A JPEG decodes at a fraction
// of its size, so a phone's largest photos stay usable.
TEST(ImageDownscaleTest, OnlyWholePicturesOfACameraOrScreenSizeHoldAPicture)
{
    const TestPictures::WithoutQtAllocationLimit anySize;
    const QByteArray photo = TestPictures::encoded(TestPictures::detailedPhoto(), "jpeg");
    const QByteArray progressive = TestPictures::encoded(TestPictures::detailedPhoto(), "jpeg", true);
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_NE(progressive, photo);
    QImage wide(8200, 8200, QImage::Format_Grayscale8);
    wide.fill(120);
    const QByteArray wideProgressive = TestPictures::encoded(wide, "jpeg", true);
    QImage screenless(16384, 16384, QImage::Format_Mono);
    screenless.fill(0);
    const struct {
        const char* what;
        QByteArray bytes;
        bool holds;
    } cases[] = {
        {"a photo", photo, true},
        {"a progressive photo", progressive, true},
        {"a motion photo, its video after the end", photo + QByteArray::fromHex("00000018") + "ftypmp42",
         true},
        {"a photo cut in half", photo.left(photo.size() / 2), false},
        {"a photo without its last two bytes", photo.chopped(2), false},
        {"a progressive photo cut", progressive.left(progressive.size() * 3 / 4), false},
        {"a photo past the screens' limit", TestPictures::encoded(wide, "jpeg"), true},
        // A progressive JPEG keeps the whole picture's coefficients however
        // small it is read, so it is held to the limit of what decodes whole.
        {"a progressive photo past the screens' limit", wideProgressive, false},
        {"a screenshot", TestPictures::encoded(TestPictures::detailedPhoto(), "png"), true},
        {"a PNG no camera or screen makes", TestPictures::encoded(screenless, "png"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageDownscale::holdsPicture(c.bytes), c.holds) << c.what;
    }
    // Read from its file, as the lists and viewers read photos, it shows nothing either.
    QTemporaryDir folder;
    const QString path = folder.filePath("progressive.jpg");
    ASSERT_TRUE(TestPictures::writeBytes(path, wideProgressive));
    EXPECT_TRUE(ImageDownscale::read(path, 240).isNull());
}
