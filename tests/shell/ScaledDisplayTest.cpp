#include "ShellScreenTest.h"
#include "shell/AppDelegate.h"
#include "shell/MacSidebarController.h"
#include "students/StudentExportViewController.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>

// The program on a scaled display: this suite runs once on a 1920 × 1080
// screen at 200 % and once on a 1366 × 768 screen at 150 % (see
// CMakeLists.txt), as teachers' laptops have them.
namespace {

// The labels under `scope` whose picture is cut by its box or drawn from
// fewer pixels than the screen has.
QStringList iconsCutOrBlurred(QWidget* scope)
{
    QStringList faults;
    for (QLabel* label : scope->findChildren<QLabel*>()) {
        const QPixmap pixmap = label->pixmap();
        if (!label->isVisibleTo(scope) || pixmap.isNull()) {
            continue;
        }
        const QSizeF size = pixmap.deviceIndependentSize();
        const QRect box = label->contentsRect();
        const QString name =
            label->objectName().isEmpty() ? label->parentWidget()->objectName() : label->objectName();
        if (size.width() > box.width() + 0.01 || size.height() > box.height() + 0.01) {
            faults << QStringLiteral("%1 cut: %2x%3 in %4x%5")
                          .arg(name)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(box.width())
                          .arg(box.height());
        }
        if (pixmap.devicePixelRatio() < label->devicePixelRatioF() - 0.01) {
            faults << QStringLiteral("%1 blurred: ratio %2").arg(name).arg(pixmap.devicePixelRatio());
        }
    }
    return faults;
}

class ScaledDisplayTest : public ShellScreenTest {};

TEST_F(ScaledDisplayTest, TheSidebarAndACheckedListDrawTheirIconsWholeAndSharp)
{
    ASSERT_GT(root->devicePixelRatioF(), 1.0);
    // Every row of the sidebar, one of them selected
    EXPECT_EQ(iconsCutOrBlurred(root.get()), QStringList());

    // The checked rows of 导出档案
    addStudent(QStringLiteral("s1"), ClassStore::shared().currentClassId());
    auto* export_ = new StudentExportViewController(QStringLiteral("s1"));
    nav()->push(export_);
    QApplication::processEvents();
    const QList<QLabel*> checks = export_->findChildren<QLabel*>(QStringLiteral("exportRowCheck"));
    ASSERT_FALSE(checks.isEmpty());
    EXPECT_FALSE(checks.first()->pixmap().isNull());
    EXPECT_EQ(iconsCutOrBlurred(export_), QStringList());
}

class ScaledStartTest : public ShellTest {
protected:
    void TearDown() override
    {
        delegate.reset();
        ShellTest::TearDown();
    }
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(ScaledStartTest, TheWindowFitsTheScreenAtEveryStart)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A first start, then one after the window was left larger than this screen
    // (closed on another screen or at another scale)
    for (const QRect& left : {QRect(), QRect(402, 220, 1600, 1000)}) {
        if (left.isValid()) {
            delegate->window()->setGeometry(left);
            delegate->window()->close();
            delegate.reset();
        }
        delegate = std::make_unique<AppDelegate>();
        delegate->didFinishLaunching({QStringLiteral("kivora")});
        QMainWindow* window = delegate->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        EXPECT_TRUE(available.contains(window->geometry()))
            << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x"
            << window->height() << " in " << available.width() << "x" << available.height()
            << (left.isValid() ? " after a larger window" : " at the first start");
        EXPECT_GE(window->frameGeometry().top(), available.top());
        EXPECT_LE(window->minimumHeight(), available.height());
        EXPECT_LE(window->minimumWidth(), available.width());
    }
}

} // namespace
