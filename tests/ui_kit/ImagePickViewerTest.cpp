/*
 * Follows a picture from the chooser through the file picker to the caller, and stored photos from
 * a form's strip into the viewer that pages and zooms them. The fixture provides a navigation
 * controller in a shown window, a temporary folder for the files and a fake recognition engine
 * that finds text only in red pictures. Reading a file and recognising text finish after the call
 * that starts them, so the tests wait for a result or a message box before they check.
 */
#include "ScreenTestHelpers.h"
#include "TestPictures.h"
#include "UiKitTest.h"
#include "mistakes/MistakeOCR.h"
#include "platform/ThumbnailCache.h"
#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/MistakePhotoViewerController.h"
#include "ui_kit/MistakePhotoZoomPage.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/OCRBusyHUD.h"
#include "ui_kit/PageDotsView.h"
#include "ui_kit/PhotoStripView.h"
#include "ui_kit/ProgressOverlay.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QImage picture(const QColor& colour, const QSize& size = QSize(300, 200))
{
    // A QImage made from a size holds undefined pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QList<TextObservation> redReadsQuestion(const QImage& image)
{
    // One pixel is enough because picture fills the whole image with one colour. A picture of
    // another colour yields no observations, which leads to the alert that no text was found.
    if (image.pixelColor(0, 0) == Qt::red) {
        return {TextObservation{QRectF(0.1, 0.5, 0.5, 0.05), QStringLiteral("1+1=?"), 0.9}};
    }
    return {};
}

} // namespace

class ImagePickViewerTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        auto* root = new ViewController;
        root->setTitle(QStringLiteral("根"));
        nav = new NavigationController(root, window());
        nav->resize(900, 600);
        // isVisible is true only when the parents are shown too, so the check of the page dots
        // relies on the window being on the screen.
        showWindow();
        MistakeOCR::setEngine(redReadsQuestion);
    }

    void TearDown() override
    {
        // The engine is set for the whole process, so the fake one would otherwise still be in
        // place for later tests.
        MistakeOCR::setEngine({});
        UiKitTest::TearDown();
    }

    // The ending of the name selects the file format. The tests use .png, which keeps colours
    // exactly, so they can compare pixels for equality. A name used again overwrites the earlier
    // file.
    QString savedImage(const QString& name, const QColor& colour)
    {
        const QString path = files.filePath(name);
        picture(colour).save(path);
        return path;
    }

    MistakePhotoViewerController* openViewer(int count, int start)
    {
        QList<QImage> images;
        for (int i = 0; i < count; ++i) {
            // Hues lie 60 degrees apart, so up to six pages differ in colour; three pages get 0,
            // 60 and 120.
            images.append(picture(QColor::fromHsv(i * 60, 200, 200)));
        }
        auto* viewer = new MistakePhotoViewerController(images, start);
        nav->push(viewer);
        QApplication::processEvents();
        return viewer;
    }

    NavigationController* nav = nullptr;
    // Recognises through MistakeOCR::recognize, so the engine chosen in SetUp is the one that
    // reads the picked file.
    ImagePickHelper helper{nullptr, MistakeOCR::recognize};
    QTemporaryDir files;
};

TEST_F(ImagePickViewerTest, WithoutACameraTheChooserOffersFilesAndTheCameraOpensTheFilePicker)
{
    // The rest holds only on a computer without a camera, so the test stops here if one is found.
    ASSERT_FALSE(ImagePickHelper::isAvailable(ImagePickHelper::Source::Camera));
    helper.presentChooser(window(), "放入题库", "说明", true, [] {}, [](const QString&) {}, [](const QImage&) {});
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"从图片选", "图片识字", "手动输入", "取消"}));
    EXPECT_EQ(ScreenTest::popoverHeader(), QStringList({"放入题库", "说明"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));

    // With the flag off and both handlers empty, only the file row and 取消 remain. The recognition
    // test below passes a text handler alone, and that brings 图片识字 back.
    helper.presentChooser(window(), "放入题库", QString(), false, {}, {}, [](const QImage&) {});
    EXPECT_EQ(ScreenTest::popoverRows(), QStringList({"从图片选", "取消"}));
    ASSERT_TRUE(ScreenTest::choosePopoverRow("取消"));

    QImage picked;
    // The camera is asked for by name, yet a file picker has to open, since there is no camera to
    // use.
    helper.present(window(), ImagePickHelper::Source::Camera, [&](const QImage& image) { picked = image; });
    ASSERT_TRUE(ScreenTest::pickFile(savedImage("page.png", Qt::darkGreen)));
    ASSERT_TRUE(UiTest::waitUntil([&] { return !picked.isNull(); }));
    EXPECT_EQ(picked.pixelColor(5, 5), QColor(Qt::darkGreen));
}

// A phone's photo reaches the screen at the size it is kept at; a picture
// that cannot be read says so instead of being passed over.
TEST_F(ImagePickViewerTest, APhonePhotoOpensAndAPictureThatCannotBeReadSaysSo)
{
    const QString phone = files.filePath("IMG_4032.jpg");
    ASSERT_TRUE(TestPictures::writePhonePhoto(phone));
    const QString bomb = files.filePath("bomb.jpg");
    ASSERT_TRUE(TestPictures::writeDecompressionBomb(bomb));
    const QString junk = files.filePath("junk.jpg");
    ASSERT_TRUE(TestPictures::writeBytes(junk, "not a picture at all"));
    const QString cut = files.filePath("IMG_4034.jpg");
    ASSERT_TRUE(TestPictures::writeCutPhoto(cut));
    // An iPhone photo renamed, or sent on, as a JPEG: Debian's Qt has no HEIC reader.
    const QString heic = files.filePath("IMG_4033.jpg");
    // The opening box of an ISO media file: a big-endian length of 0x18 = 24 bytes, made up of 4
    // for the length, 8 for ftypheic and 12 zeros. The file name ends in .jpg, so the HEIC message
    // can only come from the content.
    ASSERT_TRUE(
        TestPictures::writeBytes(heic, QByteArray::fromHex("00000018") + "ftypheic" + QByteArray(12, '\0')));

    QImage picked;
    helper.present(window(), ImagePickHelper::Source::PhotoLibrary,
                   [&](const QImage& image) { picked = image; });
    ASSERT_TRUE(ScreenTest::pickFile(phone));
    ASSERT_TRUE(UiTest::waitUntil([&] { return !picked.isNull(); }));
    // The viewer test below shows the same kind of photo at 4096×3072; the picker hands it over at
    // half that width and height.
    EXPECT_EQ(picked.size(), QSize(2048, 1536));
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);

    const QString damaged = "这张图片太大或已损坏，无法读取。";
    const std::pair<QString, QString> unreadable[] = {
        {bomb, damaged},
        {junk, damaged},
        {cut, damaged},
        {heic, "这张照片是 HEIC 格式（苹果手机的默认格式），这台电脑无法打开。请先转成 JPG 再选。"},
    };
    for (const auto& [path, message] : unreadable) {
        // Declared inside the loop, so each file is judged on its own.
        bool called = false;
        helper.present(window(), ImagePickHelper::Source::PhotoLibrary,
                       [&](const QImage&) { called = true; });
        ASSERT_TRUE(ScreenTest::pickFile(path));
        ASSERT_NE(UiTest::waitForMessageBox(), nullptr) << path.toStdString();
        EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"无法打开", message}));
        // The caller hears nothing about an unreadable file, not even through an empty picture;
        // only the alert tells of it.
        EXPECT_FALSE(called);
    }
}

// A photo taken holding the phone upright comes out upright, not on its side.
TEST_F(ImagePickViewerTest, APhonePhotoIsPickedUprightByItsOrientation)
{
    // Orientation values as EXIF defines them: 3 is a half turn, 6 a quarter turn clockwise, 8 a
    // quarter turn the other way. The results fit a stored 60×30 picture whose left side is blue:
    // that side ends up right, on top or at the bottom, and the quarter turns swap width and
    // height.
    const std::pair<quint16, QString> cases[] = {{3, "60×30 right"}, {6, "30×60 top"}, {8, "30×60 bottom"}};
    for (const auto& [orientation, upright] : cases) {
        const QString path = files.filePath(QStringLiteral("IMG_%1.jpg").arg(orientation));
        ASSERT_TRUE(TestPictures::writeTurnedPhoto(path, orientation));
        QImage picked;
        helper.present(window(), ImagePickHelper::Source::PhotoLibrary,
                       [&](const QImage& image) { picked = image; });
        ASSERT_TRUE(ScreenTest::pickFile(path));
        ASSERT_TRUE(UiTest::waitUntil([&] { return !picked.isNull(); })) << orientation;
        EXPECT_EQ(TestPictures::blueSide(picked), upright) << orientation;
    }
}

TEST_F(ImagePickViewerTest, RecognitionVeilsTheWindowAndHidesBeforeTheTextOrTheAlert)
{
    struct Case {
        QColor colour;
        QString text;
        QStringList alert;
    };
    const QList<Case> cases{
        {Qt::red, "1+1=?", {}},
        {Qt::white, QString(), {"没有认出字", "没有识别到文字。请把题目拍清楚、避免反光，或改用手打。"}},
    };
    for (const Case& c : cases) {
        QString text;
        // Starts as true, so the check below fails unless the handler has run and found the veil
        // gone.
        bool veiledAtDelivery = true;
        helper.presentChooser(window(), "放入题库", QString(), false, {},
                              [&](const QString& read) {
                                  // Read inside the handler, because looking after the wait would
                                  // not show whether the veil was still up when the text arrived.
                                  veiledAtDelivery = OCRBusyHUD::isShown();
                                  text = read;
                              },
                              [](const QImage&) {});
        ASSERT_TRUE(ScreenTest::choosePopoverRow("图片识字"));
        ASSERT_TRUE(ScreenTest::pickFile(savedImage("q.png", c.colour)));
        if (c.text.isEmpty()) {
            ASSERT_NE(UiTest::waitForMessageBox(), nullptr);
            // Checked while the alert is still open; answerAlert closes it on the next step.
            EXPECT_FALSE(OCRBusyHUD::isShown());
            EXPECT_EQ(ScreenTest::answerAlert(), c.alert);
        } else {
            ASSERT_TRUE(UiTest::waitUntil([&] { return !text.isEmpty(); }));
            EXPECT_EQ(text, c.text);
            EXPECT_FALSE(veiledAtDelivery);
        }
    }
}

TEST_F(ImagePickViewerTest, TheBusyVeilCoversTheWholeWindowWithItsText)
{
    OCRBusyHUD::show(nav, "正在识别文字…");
    OCRBusyHUD::show(nav, "正在识别文字…");
    // Widgets given to deleteLater go only when their DeferredDelete event is handled, and
    // processEvents does not do that. Sending the events here keeps a replaced veil from being
    // counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<ProgressOverlay*> veils = window()->findChildren<ProgressOverlay*>();
    ASSERT_EQ(veils.size(), 1) << "a second show replaces the first";
    EXPECT_EQ(veils.first()->text(), "正在识别文字…");
    // The veil was asked for on nav but is measured against the whole window.
    EXPECT_EQ(veils.first()->geometry(), window()->rect());
    OCRBusyHUD::hide();
    // Hiding again with no veil left must do nothing.
    OCRBusyHUD::hide();
    QApplication::processEvents();
    EXPECT_FALSE(OCRBusyHUD::isShown());
}

// A phone's 48-megapixel photo, as a backup brings it in, opens in the viewer
// read as the pickers read it, instead of beyond Qt's image limit and not at
// all; the viewer opens at once and shows it once it is read off the window's
// thread, as a form's nine such photos would take seconds to read.
TEST_F(ImagePickViewerTest, AStoredPhonePhotoOpensInTheViewer)
{
    const QString phone = files.filePath("IMG_4032.jpg");
    ASSERT_TRUE(TestPictures::writePhonePhoto(phone));
    auto* screen = new ViewController;
    // The function that turns a stored path into a file path returns it unchanged, since this test
    // stores full paths. The word test becomes the start of the button names, hence
    // testPhotoThumb0 below.
    auto* strip = new PhotoStripView(
        9, QStringLiteral("添加照片"), QStringLiteral("test"), [](const QString& stored) { return stored; },
        screen);
    strip->setStoredPaths({phone});
    // The strip only reports which tile was clicked; its owner decides to open the viewer, as this
    // handler does.
    strip->onOpen = [strip](int index) { strip->openViewer(index); };
    nav->push(screen);
    QApplication::processEvents();
    QTest::mouseClick(strip->findChild<QPushButton*>("testPhotoThumb0"), Qt::LeftButton);
    auto* viewer = qobject_cast<MistakePhotoViewerController*>(nav->topViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->pageCount(), 1);
    // The bounding rectangle is empty as long as the scene has no picture, so its size tells both
    // whether the photo has arrived and how large it is.
    const auto shown = [viewer] { return viewer->currentPage()->scene()->itemsBoundingRect().size(); };
    EXPECT_TRUE(shown().isEmpty()) << "the viewer does not wait for the photo";
    EXPECT_TRUE(UiTest::waitUntil([&] { return shown() == QSizeF(4096, 3072); }, 20000));
}

// A form's strip of stored photos (a restored record may hold a phone's
// largest photos) is laid out at once with empty tiles; each photo is decoded
// off the window's thread and shows in its tile when it is ready.
TEST_F(ImagePickViewerTest, AStripShowsStoredPhotosOnceTheyAreDecodedOffTheWindowsThread)
{
    const QStringList stored{savedImage("red.png", Qt::red), savedImage("blue.png", Qt::blue)};
    auto* screen = new ViewController;
    auto* strip = new PhotoStripView(
        9, QStringLiteral("添加照片"), QStringLiteral("test"), [](const QString& path) { return path; },
        screen);
    nav->push(screen);
    // Gives the colour at the centre of a tile's icon, 108 / 2 = 54. A missing tile gives an
    // invalid colour, which equals neither red nor blue, so the wait goes on.
    const auto middle = [strip](int index) {
        const auto* tile = strip->findChild<QPushButton*>(QStringLiteral("testPhotoThumb%1").arg(index));
        return tile ? tile->icon().pixmap(108, 108).toImage().pixelColor(54, 54) : QColor();
    };

    // A thumbnail kept from earlier could appear at once and defeat the check that the tile starts
    // empty.
    ThumbnailCache::clear();
    strip->setStoredPaths(stored);
    EXPECT_NE(middle(0), QColor(Qt::red)) << "the strip does not wait for the photo";
    EXPECT_TRUE(
        UiTest::waitUntil([&] { return middle(0) == QColor(Qt::red) && middle(1) == QColor(Qt::blue); }));

    // Built again (a photo removed), the strip shows the kept ones at once.
    strip->remove(0);
    // Blue was tile 1 and is now tile 0. It is checked without waiting, so it must not be decoded
    // a second time in the background.
    EXPECT_EQ(middle(0), QColor(Qt::blue));
}

TEST_F(ImagePickViewerTest, TheViewerStartsOnAClampedPageAndTitlesIt)
{
    struct Case {
        int count;
        int start;
        int index;
        QString title;
        bool dots;
    };
    // With three photos the valid pages are 0 to 2, so a start of 7 becomes 2 and -1 becomes 0. A
    // single photo gets a plain title and no dots.
    const QList<Case> cases{
        {3, 7, 2, "3 / 3", true},
        {3, -1, 0, "1 / 3", true},
        {1, 0, 0, "错题照片", false},
    };
    for (const Case& c : cases) {
        MistakePhotoViewerController* viewer = openViewer(c.count, c.start);
        EXPECT_EQ(viewer->currentIndex(), c.index);
        EXPECT_EQ(viewer->title(), c.title);
        EXPECT_EQ(viewer->pageControl()->isVisible(), c.dots);
        EXPECT_EQ(viewer->pageControl()->current(), c.index);
        nav->pop();
    }
    MistakePhotoViewerController* single = openViewer(1, 0);
    QTest::keyClick(single, Qt::Key_Right);
    EXPECT_EQ(single->currentIndex(), 0) << "one photo does not page";
}

// As the teacher meets the viewer: the arrow keys page where the keys are
// once it has opened, and every dot shows on the dark ground under the photo.
TEST_F(ImagePickViewerTest, TheArrowKeysPageAndTheDotsShowOnTheDarkGround)
{
    MistakePhotoViewerController* viewer = openViewer(3, 0);
    // The key goes to whatever holds the focus, not to the viewer directly, so the test also
    // proves that opening the viewer brings the focus to a place where the arrows work.
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    QTest::keyClick(keys, Qt::Key_Right);
    EXPECT_EQ(viewer->currentIndex(), 1);
    // Asked for again, as turning the page may have moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(viewer->currentIndex(), 0);

    // In either look, also after the desktop changed it while the viewer was open.
    const QPalette light = QApplication::palette();
    // The last round goes back from dark to light with the same viewer open, and it also leaves
    // the application with the palette it started with.
    for (const bool dark : {false, true, false}) {
        if (dark) {
            switchToDarkPalette();
        } else {
            QApplication::setPalette(light);
            QApplication::processEvents();
        }
        PageDotsView* dots = viewer->pageControl();
        const QImage shown = viewer->grab().toImage();
        const QPoint topLeft = dots->mapTo(viewer, QPoint(0, 0));
        // A point in the corner of the dots' area, away from the dots, gives the colour of the
        // ground.
        const QColor ground = shown.pixelColor(topLeft + QPoint(1, 1));
        EXPECT_LT(ground.lightness(), 40) << ground.name().toStdString() << dark;
        for (int page = 0; page < 3; ++page) {
            // The dots are 16 pixels apart around the middle of the view, so pages 0, 1 and 2 lie
            // at -16, 0 and +16.
            const QPoint centre = topLeft + QPoint(dots->width() / 2 + (page - 1) * 16, dots->height() / 2);
            // Holds for the dots of the other pages too, not just the current one. Lightness runs
            // from 0 to 255.
            EXPECT_GT(shown.pixelColor(centre).lightness() - ground.lightness(), 60) << page << dark;
        }
    }
}

TEST_F(ImagePickViewerTest, PagesZoomByDoubleClickAndAPagePagedBackToIsAtScaleOne)
{
    MistakePhotoViewerController* viewer = openViewer(3, 0);
    MistakePhotoZoomPage* page = viewer->currentPage();
    // A double click zooms in from scale 1, to 4 at most, and the next one returns to exactly 1.
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, page->viewport()->rect().center());
    EXPECT_GT(page->zoomScale(), 1.01);
    EXPECT_LE(page->zoomScale(), 4.0);
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, page->viewport()->rect().center());
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1.0);

    // Left zoomed on purpose: without a reset on paging, the page would come back at 3.
    page->setZoomScale(3);
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(viewer->title(), "2 / 3");
    QTest::keyClick(viewer, Qt::Key_Left);
    EXPECT_EQ(viewer->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(viewer->currentPage()->zoomScale(), 1.0);

    // A drag to the left at scale 1 turns to the next page; the dots follow.
    page = viewer->currentPage();
    const QPoint centre = page->viewport()->rect().center();
    QTest::mousePress(page->viewport(), Qt::LeftButton, {}, centre);
    // No move event is sent, so the turn has to follow from the press and release points, 120
    // pixels apart.
    QTest::mouseRelease(page->viewport(), Qt::LeftButton, {}, centre - QPoint(120, 0));
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_EQ(viewer->pageControl()->current(), 1);
}

TEST_F(ImagePickViewerTest, AClickTogglesTheBarAndLeavingShowsItAgain)
{
    MistakePhotoViewerController* viewer = openViewer(2, 0);
    MistakePhotoZoomPage* page = viewer->currentPage();
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->viewport()->rect().center());
    // A click may be the first half of a double click, which zooms, so the bar is not expected to
    // hide at once.
    ASSERT_TRUE(UiTest::waitUntil([&] { return nav->isNavigationBarHidden(); }));
    // Popped while the bar is hidden, because the screen underneath needs the bar to be back.
    nav->pop();
    EXPECT_FALSE(nav->isNavigationBarHidden());
}
