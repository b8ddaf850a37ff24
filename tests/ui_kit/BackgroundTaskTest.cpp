/*
 * Runs work on a pool thread under a veil that covers the window, and checks what the user and the
 * callbacks see meanwhile. A semaphore holds the work at a known point, so the test can inspect
 * the blocked window before it lets the work end. Results and errors come back through the main
 * thread's event loop, which is why the tests wait for them in a loop that keeps processing
 * events. Destroying the presenter first must silence both callbacks.
 */
#include "ui_kit/BackgroundTask.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "platform/KivoraError.h"
#include "ui_kit/ProgressOverlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Counts paint events instead of drawing, so a test can tell that the window still repaints while
// work runs.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Gives null when the window has no veil, which the tests use as the sign that it has lifted.
ProgressOverlay* overlayOf(QWidget* window)
{
    return window->findChild<ProgressOverlay*>(QStringLiteral("progressOverlay"));
}

} // namespace

class BackgroundTaskTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        auto* layout = new QVBoxLayout(window());
        field_ = new QLineEdit(window());
        button_ = new QPushButton(QStringLiteral("导入"), window());
        counter_ = new PaintCounter(window());
        counter_->setMinimumHeight(40);
        layout->addWidget(field_);
        layout->addWidget(button_);
        layout->addWidget(counter_);
        QObject::connect(button_, &QPushButton::clicked, [this] { ++buttonClicks_; });
    }

    void TearDown() override
    {
        // Never leave a worker waiting.
        release_.release(10);
        // The held work uses the fixture's semaphore, so its thread has to finish before the
        // fixture is destroyed. The permits released above come first, or this wait could block
        // forever.
        QThreadPool::globalInstance()->waitForDone();
        UiKitTest::TearDown();
    }

    QLineEdit* field_ = nullptr;
    QPushButton* button_ = nullptr;
    PaintCounter* counter_ = nullptr;
    int buttonClicks_ = 0;
    // Starts with no permits, so work that acquires one blocks until the test releases it.
    QSemaphore release_;
};

TEST_F(BackgroundTaskTest, TheWindowRepaintsButTakesNoInputWhileWorkRunsAndTheResultArrivesOnTheMainThread)
{
    showWindow();
    field_->setFocus();
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::optional<int> result;

    // Given work that waits until the test lets it finish
    BackgroundTask::run(
        window(), QStringLiteral("正在导入…"),
        [this, &workThread](const BackgroundTask::Progress& progress) {
            workThread = QThread::currentThread();
            // Reported before the work blocks, so the bar can be checked while the work is
            // certainly unfinished.
            progress.setFraction(0.5);
            release_.acquire();
            return 42;
        },
        [&](int value) {
            doneThread = QThread::currentThread();
            result = value;
        },
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });

    // Then a veil covers the window with the text, and the bar follows the work
    ProgressOverlay* overlay = overlayOf(window());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window()->rect());
    EXPECT_EQ(overlay->findChild<QLabel*>(QStringLiteral("progressOverlayText"))->text(),
              QStringLiteral("正在导入…"));
    // The fraction is set on the worker and shown by a widget of the main thread, so it may take
    // some event processing to appear. The 0.5 then reads as 500 on the bar.
    ASSERT_TRUE(UiTest::waitUntil([&] { return overlay->showsProgress(); }));
    EXPECT_EQ(overlay->findChild<QProgressBar*>()->value(), 500);

    // And the window keeps painting
    const int paintsBefore = counter_->paints;
    // Asks for a repaint, which comes only if the main thread's event loop still runs.
    counter_->update();
    EXPECT_TRUE(UiTest::waitUntil([&] { return counter_->paints > paintsBefore; }));

    // But clicks, keys and closing do not reach it
    QTest::mouseClick(button_, Qt::LeftButton);
    QTest::keyClicks(field_, QStringLiteral("abc"));
    // A false return means that the close event was refused, so the window stays open while work
    // runs.
    EXPECT_FALSE(window()->close());
    EXPECT_EQ(buttonClicks_, 0);
    EXPECT_EQ(field_->text(), QString());
    EXPECT_TRUE(window()->isVisible());

    // When the work ends, the result arrives on the main thread and the veil lifts
    release_.release();
    // The worker's thread pointer is read only after this wait, when the work that wrote it has
    // returned.
    ASSERT_TRUE(UiTest::waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
    EXPECT_NE(workThread, QApplication::instance()->thread());
    EXPECT_EQ(doneThread, QApplication::instance()->thread());
    EXPECT_TRUE(UiTest::waitUntil([&] { return overlayOf(window()) == nullptr; }));
    // The same typing and click as before now get through, which shows that the veil was what
    // stopped them.
    QTest::keyClicks(field_, QStringLiteral("abc"));
    EXPECT_EQ(field_->text(), QStringLiteral("abc"));
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_EQ(buttonClicks_, 1);
}

TEST_F(BackgroundTaskTest, FailuresArriveAsMessages)
{
    showWindow();
    struct Case {
        std::function<void()> work;
        QString message;
    };
    // A KivoraError passes its own text on to the user. Another exception gives a general message,
    // so "disk I/O error" is not shown.
    const QList<Case> cases = {
        {[] { throw KivoraError(QStringLiteral("请先创建班级")); }, QStringLiteral("请先创建班级")},
        {[] { throw std::runtime_error("disk I/O error"); }, QStringLiteral("操作失败，请稍后重试")},
    };
    for (const Case& c : cases) {
        QStringList errors;
        bool done = false;
        BackgroundTask::run(
            window(), QStringLiteral("正在导出…"), c.work, [&] { done = true; },
            [&](const QString& message) { errors.append(message); });
        ASSERT_TRUE(UiTest::waitUntil([&] { return !errors.isEmpty(); }));
        EXPECT_EQ(errors, QStringList{c.message});
        EXPECT_FALSE(done);
        // The veil has to be gone before the next case starts its own work in the same window.
        EXPECT_TRUE(UiTest::waitUntil([&] { return overlayOf(window()) == nullptr; }));
    }
}

TEST_F(BackgroundTaskTest, NoCallbackRunsWhenThePresenterIsGone)
{
    showWindow();
    auto* screen = new QWidget(window());
    int callbacks = 0;
    BackgroundTask::run(
        screen, QStringLiteral("正在备份…"), [this] { release_.acquire(); }, [&] { ++callbacks; },
        [&](const QString&) { ++callbacks; });
    ASSERT_NE(overlayOf(window()), nullptr);

    // Deleted while the work is still held, so the work can only end after its presenter is gone.
    delete screen;
    release_.release();
    // Once the worker is done and the pending events are processed, a callback that was wrongly
    // queued would have run and been counted.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(UiTest::waitUntil([&] { return overlayOf(window()) == nullptr; }));
    QApplication::processEvents();
    EXPECT_EQ(callbacks, 0);
}
