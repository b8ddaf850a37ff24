/*
 * Exercises action sheets, modal sheets, context-menu positions and dialog placement with real
 * widgets over the fixture's window. The tests follow one path: show the window, present something
 * on it, then send keys, clicks or close calls and watch the result. Popups and dialogs are held
 * in QPointer, which turns null on deletion, so the tests can tell a closed widget from a
 * destroyed one. Deletion may come after closing, so it is polled for, while positions, sizes and
 * callbacks are mostly checked at once.
 */
#include "ui_kit/DesktopSheetPresenter.h"

#include "UiKitTest.h"
#include "ScreenTestHelpers.h"
#include "UiTestHelpers.h"
#include "ui_kit/CameraCaptureDialog.h"
#include "ui_kit/FileDialogSetup.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <functional>

class DesktopSheetPresenterTest : public UiKitTest {
protected:
    // The menu has no parent, so nothing here would delete it. The first test checks that a
    // presented menu deletes itself after closing.
    static QMenu* makeMenu()
    {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("拍照"));
        menu->addAction(QStringLiteral("从文件选择"));
        return menu;
    }
};

TEST_F(DesktopSheetPresenterTest, ActionSheetWithoutAnchorOpensAtMidWidthNearTheTop)
{
    // Given a shown screen 900 x 600
    showWindow();

    // When an action sheet without a source is presented
    QPointer<QMenu> menu = makeMenu();
    DesktopSheetPresenter::presentActionSheet(menu, window());
    // The null check comes first because the pointer clears itself if the menu is deleted during
    // the wait.
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu && menu->isVisible(); }));

    // Then it hangs from the middle of the width, 80 px below the top (the middle held to 24..80)
    const QPoint anchor = window()->mapToGlobal(QPoint(450, 80));
    // Half of 600 would be 300, which the upper limit brings down to 80.
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(window()), anchor);
    // QRect::center() rounds to whole pixels, so a menu of even width may be one pixel off the
    // anchor.
    EXPECT_NEAR(menu->geometry().center().x(), anchor.x(), 1);
    EXPECT_EQ(menu->geometry().top(), anchor.y());

    // And it deletes itself once closed
    menu->close();
    EXPECT_TRUE(UiTest::waitUntil([&] { return menu.isNull(); }));
}

TEST_F(DesktopSheetPresenterTest, AnchorClampsToTheBandNearTheTop)
{
    // This widget is never shown. Both sides of the comparison use its own mapToGlobal, so its
    // place on the screen doesn't matter.
    QWidget small;
    small.resize(200, 30);
    // Half of 30 is 15, below the band, so the anchor is raised to 24. At a height of 120 the
    // half, 60, lies within the band and is used as it is.
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(&small), small.mapToGlobal(QPoint(100, 24)));
    small.resize(200, 120);
    EXPECT_EQ(DesktopSheetPresenter::actionSheetAnchor(&small), small.mapToGlobal(QPoint(100, 60)));
}

TEST_F(DesktopSheetPresenterTest, ActionSheetWithSourceOpensBelowIt)
{
    auto* source = new QPushButton(QStringLiteral("更多"), window());
    source->setGeometry(200, 300, 80, 30);
    showWindow();
    QPointer<QMenu> menu = makeMenu();
    DesktopSheetPresenter::presentActionSheet(menu, window(), source);
    ASSERT_TRUE(UiTest::waitUntil([&] { return menu && menu->isVisible(); }));
    // The button is 30 px high, so local (0, 30) is the first point under its left edge. The
    // menu's corner must meet it exactly.
    EXPECT_EQ(menu->geometry().topLeft(), source->mapToGlobal(QPoint(0, 30)));
    menu->close();
}

TEST_F(DesktopSheetPresenterTest, SheetIsWindowModalAndDismissReportsAfterClosing)
{
    showWindow();
    auto* content = new QLabel(QStringLiteral("内容"));
    QPointer<QDialog> sheet =
        DesktopSheetPresenter::presentSheet(window(), content, QStringLiteral("班级"), QSize(400, 300));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), QSize(400, 300));
    // The content alone is enough to find its dialog, which lets a screen close its sheet without
    // keeping a pointer to it.
    EXPECT_EQ(DesktopSheetPresenter::sheetContaining(content), sheet.data());

    bool closedFirst = false;
    // Either a deleted or a hidden sheet counts as closed, so the check doesn't depend on when the
    // deletion happens.
    DesktopSheetPresenter::dismissSheet(content, [&] { closedFirst = !sheet || !sheet->isVisible(); });
    // No events are processed between the call and this check: the callback must have run before
    // dismissSheet returned.
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));
}

TEST_F(DesktopSheetPresenterTest, ScreenInASheetClosesItselfFromItsBar)
{
    // The sheet is expected to be 620 px high, which a window of 600 could not hold; 700 leaves
    // room for it.
    window()->resize(900, 700);
    showWindow();
    auto* editor = new ViewController;
    editor->setTitle(QStringLiteral("新建班级"));
    bool closedFirst = false;
    editor->setLeftBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("cancelButton"), [&] {
            // The callback looks the sheet up again and dereferences it, so it must run after the
            // sheet is hidden but before it is deleted.
            DesktopSheetPresenter::dismissSheet(
                editor, [&] { closedFirst = !DesktopSheetPresenter::sheetContaining(editor)->isVisible(); });
        })});
    QPointer<QDialog> sheet = DesktopSheetPresenter::presentScreen(window(), editor);
    ASSERT_TRUE(sheet);
    // No size is passed to presentScreen here, so this pins its default.
    EXPECT_EQ(sheet->size(), QSize(540, 620));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("navigationTitle"))->text(),
              QStringLiteral("新建班级"));

    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_TRUE(closedFirst);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));
}

TEST_F(DesktopSheetPresenterTest, EscapeGoesBackInASheetAndThenClosesIt)
{
    // Given a sheet whose stack shows a second screen
    showWindow();
    auto* first = new ViewController;
    first->setTitle(QStringLiteral("选择"));
    QPointer<QDialog> sheet = DesktopSheetPresenter::presentScreen(window(), first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    auto* second = new ViewController;
    second->setTitle(QStringLiteral("详情"));
    // The first screen has a navigation controller because presentScreen placed it in a stack.
    // Pushing before presenting would have none to rely on.
    first->navigationController()->push(second);
    second->setFocus();

    // When Escape is pressed twice
    QTest::keyClick(second, Qt::Key_Escape);
    // Then the first goes back, the second closes the sheet
    ASSERT_TRUE(sheet);
    // The sheet surviving is not enough: the stack must also be back at its first screen, or the
    // next Escape would only go back again.
    EXPECT_EQ(first->navigationController()->topViewController(), first);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));
}

namespace {

// An editor holding what the teacher typed until it is saved.
class UnsavedEditor : public ViewController {
public:
    // Starts true, so a new editor has something to lose without any typing being simulated.
    bool unsaved = true;
    bool hasUnsavedChanges() const override { return unsaved; }
    // Clearing the flag leaves a trace the test can read afterwards, showing that "保存" really went
    // through the editor. Returning true reports that the save succeeded.
    bool saveBeforeLeaving() override
    {
        unsaved = false;
        return true;
    }
};

} // namespace

TEST_F(DesktopSheetPresenterTest, EscapeAndTheCloseButtonAskBeforeASheetDropsUnsavedWork)
{
    showWindow();
    auto* editor = new UnsavedEditor;
    editor->setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("取消"), QStringLiteral("cancelButton"),
                                                           [editor] { DesktopSheetPresenter::dismissSheet(editor); })});
    QPointer<QDialog> sheet = DesktopSheetPresenter::presentScreen(window(), editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));

    // Escape and the window's close button ask; "取消" keeps the sheet and its editor
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape);
    // The first value of the answer is the alert's title, so this line both presses the button and
    // checks which question was asked.
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")).value(0), QStringLiteral("尚未保存"));
    // QWidget::close() sends the same close event as the title bar's button, so it goes through
    // the same question.
    sheet->close();
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("取消")).value(0), QStringLiteral("尚未保存"));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());

    // "保存" closes it once saved
    sheet->close();
    EXPECT_EQ(ScreenTest::answerAlert(QStringLiteral("保存")).value(0), QStringLiteral("尚未保存"));
    EXPECT_FALSE(editor->unsaved);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));

    // The editor's own "取消" discards without a question
    auto* second = new UnsavedEditor;
    second->setLeftBarButtonItems({BarButtonItem::withText(
        QStringLiteral("取消"), QStringLiteral("cancelButton"), [second] { DesktopSheetPresenter::dismissSheet(second); })});
    sheet = DesktopSheetPresenter::presentScreen(window(), second);
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_TRUE(UiTest::waitUntil([&] { return sheet.isNull(); }));
    // The second editor still reports unsaved changes, so the missing alert shows that
    // dismissSheet skips the question rather than finding nothing to ask about.
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
}

TEST_F(DesktopSheetPresenterTest, ContextMenusOpenAtThePointerOrFromTheKeyboardAtTheRow)
{
    auto* row = new QWidget(window());
    row->setGeometry(30, 200, 400, 60);
    showWindow();
    // The point is 17 px down the row, away from its middle at 30, so the pointer's position can't
    // be mistaken for the keyboard's.
    const QPoint pointer = row->mapToGlobal(QPoint(310, 17));
    const QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(310, 17), pointer);
    EXPECT_EQ(DesktopSheetPresenter::contextMenuPosition(row, &click), pointer);
    // A keyboard event carries no useful pointer position; here it names the row's corner. The
    // menu is expected at half the row's height, 60 / 2 = 30, and anywhere across its width.
    const QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), row->mapToGlobal(QPoint(0, 0)));
    const QPoint atRow = DesktopSheetPresenter::contextMenuPosition(row, &key);
    EXPECT_TRUE(QRect(row->mapToGlobal(QPoint(0, 0)), row->size()).contains(atRow));
    EXPECT_EQ(atRow.y(), row->mapToGlobal(QPoint(0, 30)).y());
}

TEST_F(DesktopSheetPresenterTest, SheetsAndAlertsFitInsideTheirWindowAndStayCentredOnIt)
{
    // Pairs a name for the failure trace with a function that opens one kind of dialog over the
    // given window, so all kinds pass through the same steps.
    struct Case {
        const char* name;
        std::function<QDialog*(QWidget*)> open;
    };
    const QList<Case> cases{
        {"sheet",
         [](QWidget* presenter) {
             auto* screen = new ViewController;
             screen->setTitle(QStringLiteral("导出选项"));
             // 640 x 720 is too tall for both windows tried below and too wide for the 420 px one,
             // so the sheet has to shrink to fit.
             return DesktopSheetPresenter::presentScreen(presenter, screen, QSize(640, 720));
         }},
        {"alert",
         [](QWidget* presenter) {
             return SimpleAlert::present(presenter, QStringLiteral("无法记分"),
                                         QStringLiteral("积分不足，不能再扣分。"));
         }},
        {"camera", [](QWidget* presenter) { return CameraCaptureDialog::present(presenter, {}); }},
        {"file dialog",
         [](QWidget* presenter) {
             QFileDialog* dialog = FileDialogSetup::make(presenter, QStringLiteral("filePicker"),
                                                         QStringLiteral("选择文件"), QStringLiteral("选择"));
             // The dialog is only built by make, so the case opens it. Unlike exec(), open()
             // returns at once and lets the loop go on.
             dialog->open();
             return dialog;
         }},
    };
    // Measures the dialog with its window frame, since a title bar outside the window would also
    // count as not fitting. One pixel of difference is allowed for rounding of the centres.
    const auto centredInside = [](QDialog* dialog, QWidget* window) {
        const QRect frame = dialog->frameGeometry();
        return window->geometry().contains(frame) &&
               qAbs(frame.center().x() - window->geometry().center().x()) <= 1 &&
               qAbs(frame.center().y() - window->geometry().center().y()) <= 1;
    };
    for (const QSize& size : {QSize(800, 520), QSize(420, 560)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(size.width()));
            // Given the window at the size, where the screen begins
            window()->setGeometry(QRect(QPoint(0, 0), size));
            showWindow();

            // Then the sheet or alert it opens lies inside it, centred
            QPointer<QDialog> dialog = c.open(window());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // Lets pending resize and move events arrive before the geometry is read.
            QApplication::processEvents();
            EXPECT_TRUE(centredInside(dialog, window()))
                << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height();

            // When the window moves to the middle of the 800 x 600 test screen, it goes along
            window()->move((800 - size.width()) / 2, (600 - size.height()) / 2);
            // The 420 x 560 window now stands at (190, 20) and the 800 x 520 one at (0, 40). The
            // dialog must have followed once these events are handled.
            QApplication::processEvents();
            EXPECT_TRUE(centredInside(dialog, window()));

            // When it is moved away (dragged, or placed elsewhere by the desktop), it comes back
            dialog->move(dialog->pos() + QPoint(500, 300));
            ASSERT_TRUE(UiTest::waitUntil([&] { return centredInside(dialog, window()); }, 1000));

            // When the desktop makes the window it blocks active (a click on it, its task bar
            // button), it comes forward
            window()->windowHandle()->requestActivate();
            // The request went to the blocked window, yet the dialog must end up active.
            // Activation passes through the window system, so it is polled for.
            EXPECT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == dialog; }, 1000));
            dialog->close();
            // The dialog must be gone before the next case, which opens another one over the same
            // window.
            ASSERT_TRUE(UiTest::waitUntil([&] { return dialog.isNull(); }));
        }
    }
}
