/*
 * Feeds the scanner screen in three ways: payloads handed over directly, frames pushed into the
 * camera's video sink, and picture files chosen in the file dialog. The outcome is read through
 * banner(), which gives title, subtitle and colour of the flash. Frames and pictures are read in
 * the background, so those tests wait for the banner, while handlePayload shows it at once. SetUp
 * provides three students and one assignment without marks.
 */
#include "HomeworkScreenFixture.h"
#include "homework/HomeworkScanCamera.h"
#include "homework/HomeworkScanViewController.h"
#include "homework/StudentQRCode.h"
#include "homework/StudentQRPayload.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/DesktopSheetPresenter.h"

#include <QFileDialog>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <cstring>

namespace {

// A camera frame holding `image`, as the capture session delivers it.
QVideoFrame frameOf(const QImage& image)
{
    // On a little-endian machine ARGB32 lies in memory as B, G, R, A, the order of the frame's
    // format, so rows can be copied without swapping channels.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    // The frame's bytes can be reached only while it is mapped, and it has to be unmapped before
    // others read it.
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < argb.height(); ++y) {
        // Copied row by row because the frame may pad its lines: 1280 pixels need 5120 bytes, but
        // bytesPerLine can be larger.
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), argb.constScanLine(y), size_t(argb.width()) * 4);
    }
    frame.unmap();
    return frame;
}

// A 1280 × 720 picture with the codes of `payloads` side by side.
QImage pictureOf(const QStringList& payloads)
{
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 190));
    QPainter painter(&picture);
    for (qsizetype i = 0; i < payloads.size(); ++i) {
        // Codes start at x = 120 and x = 680 and are at most 360 wide, so two fit with a gap
        // between them. A third would start at 1240 and run off the picture.
        painter.drawImage(QPointF(120 + 560 * double(i), 180), StudentQRImage::make(payloads[i], 360));
    }
    return picture;
}

} // namespace

class HomeworkScanScreenTest : public HomeworkScreenFixture {
protected:
    void SetUp() override
    {
        HomeworkScreenFixture::SetUp();
        ids = addStudents(3);
        homework = assign();
    }

    HomeworkScanViewController* openScanner(HomeworkStatus status)
    {
        return push(new HomeworkScanViewController(homework, status));
    }

    QString code(int student) const { return StudentQRPayload::encode(classId, ids[student]); }

    // Gives an empty list while no flash is visible, so value(0) in the waits below is then an
    // empty text and not an error.
    static QStringList banner(QWidget* scanner)
    {
        auto* flash = scanner->findChild<QWidget*>("scanFlash");
        if (!flash || !flash->isVisible()) {
            return {};
        }
        const int kind = flash->property("flashKind").toInt();
        const QStringList kinds = {"green", "blue", "red"};
        // flashKind indexes the colours from 0; a number outside 0 to 2 gives an empty colour,
        // which matches no expectation.
        return {labelText(scanner, "scanFlashTitle"), labelText(scanner, "scanFlashSubtitle"), kinds.value(kind)};
    }

    QStringList ids;
    HomeworkAssignment homework;
};

TEST_F(HomeworkScanScreenTest, ScannedCodesRecordOnceAndRepeatsAreFiltered)
{
    // A student without a row counts as submitted, so everyone is marked missing first. Otherwise
    // the line would start at 3/3 and no scan could change it.
    ASSERT_TRUE(store().markAllMissingIfPristine(homework.localId, ids));
    HomeworkScanViewController* scanner = openScanner(HomeworkStatus::Submitted);
    EXPECT_EQ(scanner->title(), "扫码收作业");
    EXPECT_EQ(labelText(scanner, "scanHint"), "对准本子上的码，扫到即已交");
    EXPECT_EQ(labelText(scanner, "scanStats"), "已交 0/3");

    scanner->handlePayload(code(0));
    EXPECT_EQ(banner(scanner), QStringList({"学生1", "已交", "green"}));
    EXPECT_EQ(labelText(scanner, "scanStats"), "已交 1/3");

    // The same code held in view is handled once until 1.4 s have passed.
    Clock::advance(1000);
    scanner->handlePayload(code(0));
    EXPECT_EQ(banner(scanner), QStringList({"学生1", "已交", "green"}));
    // Now 1500 ms after the first scan, past the 1.4 s. Had the ignored repeat at 1000 ms
    // restarted the wait, only 500 ms would have passed and the banner would still be green.
    Clock::advance(500);
    // Counts all rows, deleted ones included, so a rewrite that adds a row would show as well.
    const qint64 rows = count("SELECT COUNT(*) FROM homework_checks");
    scanner->handlePayload(code(0));
    EXPECT_EQ(banner(scanner), QStringList({"学生1", "已登记", "blue"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks"), rows);

    scanner->handlePayload("https://example.com/hello");
    EXPECT_EQ(banner(scanner), QStringList({"无法识别", "请对准本班学生的二维码", "red"}));
    // Another class, an unknown student and a missing current class all lead to the same banner.
    scanner->handlePayload(StudentQRPayload::encode("another-class", ids[1]));
    EXPECT_EQ(banner(scanner), QStringList({"不是本班学生", "换班或删除后旧码会失效", "red"}));
    scanner->handlePayload(StudentQRPayload::encode(classId, "left-the-class"));
    EXPECT_EQ(banner(scanner), QStringList({"不是本班学生", "换班或删除后旧码会失效", "red"}));
    // code() still builds the payload from the fixture's classId, so the code itself is right and
    // only the current class is gone.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    scanner->handlePayload(code(2));
    EXPECT_EQ(banner(scanner), QStringList({"不是本班学生", "换班或删除后旧码会失效", "red"}));
}

TEST_F(HomeworkScanScreenTest, RevisionsCountOnTheStatsLine)
{
    HomeworkScanViewController* scanner = openScanner(HomeworkStatus::Revise);
    EXPECT_EQ(scanner->title(), "扫码记订正");
    // Revisions show a bare count without a class total, and it starts at 0 without marking anyone
    // first.
    EXPECT_EQ(labelText(scanner, "scanStats"), "订正 0");
    scanner->handlePayload(code(1));
    EXPECT_EQ(banner(scanner), QStringList({"学生2", "订正", "green"}));
    EXPECT_EQ(labelText(scanner, "scanStats"), "订正 1");
}

TEST_F(HomeworkScanScreenTest, CameraFramesAreReadOnAWorkerOneAtATime)
{
    HomeworkScanViewController* scanner = openScanner(HomeworkStatus::Excellent);
    auto* camera = scanner->findChild<CameraView*>("scanCamera");
    ASSERT_NE(camera, nullptr);
    // Only the placeholder checks depend on the hardware. The rest runs on any machine, because
    // frames are put straight into the sink.
    if (!CameraView::hasCamera()) {
        EXPECT_TRUE(camera->showsPlaceholder());
        EXPECT_EQ(camera->placeholderText(), "当前设备没有摄像头。请点右上角「图片」，识别打印出来的码。");
        EXPECT_FALSE(scanner->findChild<QWidget*>("scanVeil")->isVisible());
    }

    camera->videoSink()->setVideoFrame(frameOf(pictureOf({code(1)})));
    ASSERT_TRUE(UiTest::waitUntil([&] { return banner(scanner).value(0) == "学生2"; }, 10000));
    EXPECT_EQ(banner(scanner), QStringList({"学生2", "优秀", "green"}));

    // Frames that come while the worker reads are dropped, not queued.
    const QImage frame = pictureOf({code(2)});
    QList<bool> accepted;
    for (int i = 0; i < 8; ++i) {
        // submitFrame tells whether the frame was taken. The first of the eight occupies the
        // reader and the other seven are refused.
        accepted.append(scanner->camera()->submitFrame(frame));
    }
    EXPECT_EQ(accepted, QList<bool>({true, false, false, false, false, false, false, false}));
    ASSERT_TRUE(UiTest::waitUntil([&] { return banner(scanner).value(0) == "学生3"; }, 10000));
    // Once the result has been shown the reader is free and takes a frame again.
    EXPECT_TRUE(scanner->camera()->submitFrame(frame));
}

TEST_F(HomeworkScanScreenTest, APictureWithOneCodeRecordsIt)
{
    HomeworkScanViewController* scanner = openScanner(HomeworkStatus::Excellent);
    // One scanner serves all cases, so neighbouring cases need different banners: the wait below
    // would otherwise succeed on the banner left by the case before. The last two share a title
    // and differ in the subtitle.
    const struct {
        QStringList codes;
        QStringList banner;
        QByteArray damaged; // the file's bytes instead of a picture
    } cases[] = {
        {{code(0)}, {"学生1", "优秀", "green"}, {}},
        {{code(1), code(2)}, {"识别到多个码", "请对准一个人的码再选", "red"}, {}},
        {{}, {"没有认出码", "请拍清晰的单人二维码", "red"}, {}},
        {{}, {"没有认出码", "这张图片太大或已损坏，无法读取。", "red"}, "not a picture"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString path = homePath() + QStringLiteral("/picture%1.png").arg(index++);
        if (c.damaged.isEmpty()) {
            ASSERT_TRUE(pictureOf(c.codes).save(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed, and its bytes written out, when `file` leaves this block, before
            // the dialog picks the path.
            file.write(c.damaged);
        }
        pressBar("scanPicture");
        QFileDialog* picker = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            // The picker is a window of its own, found by object name. The visibility check passes
            // over a dialog left from an earlier round.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "filePicker" && widget->isVisible()) {
                    picker = qobject_cast<QFileDialog*>(widget);
                }
            }
            return picker != nullptr;
        }));
        // The camera rests while the picker is open and is wanted again once the result is shown.
        EXPECT_FALSE(scanner->camera()->wantsRunning());
        picker->selectFile(path);
        // QFileDialog declares accept as protected, so it is called by name through the meta
        // object.
        QMetaObject::invokeMethod(picker, "accept");
        ASSERT_TRUE(UiTest::waitUntil([&] { return banner(scanner) == c.banner; }, 10000))
            << banner(scanner).join('|').toStdString();
        EXPECT_TRUE(scanner->camera()->wantsRunning());
    }
    // The failed pictures after the first one leave its recorded mark as it was.
    EXPECT_EQ(store().checksMap(homework.localId).value(ids[0]).status, HomeworkStatus::Excellent);
}

TEST_F(HomeworkScanScreenTest, DoneClosesTheScannerAndStopsTheCamera)
{
    // The QPointer turns null when the screen is destroyed, so the last check proves that it is
    // gone and not merely hidden.
    QPointer<HomeworkScanViewController> scanner = new HomeworkScanViewController(homework, HomeworkStatus::Submitted);
    QDialog* sheet = DesktopSheetPresenter::presentScreen(nav.get(), scanner);
    ASSERT_TRUE(UiTest::waitUntil([&] { return sheet->isVisible(); }));
    EXPECT_TRUE(scanner->camera()->wantsRunning());
    // Presented as a sheet, the screen has its button inside the dialog, out of reach of pressBar,
    // which searches the navigation stack's bar.
    auto* done = sheet->findChild<QAbstractButton*>("scanDone");
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_TRUE(UiTest::waitUntil([&] { return scanner.isNull(); }));
}
