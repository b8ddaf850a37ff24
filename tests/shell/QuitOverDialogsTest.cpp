#include "EditorCatalog.h"
#include "storage/GuardianRelationCatalog.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/SimpleAlert.h"
#include "worklog/SignaturePadViewController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogRecord.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

namespace {

// Ctrl+Q does what the float ball's "退出" does over whatever the program has
// open in front: a prompt with a field, an alert, the signature pad, a sheet.
// What is typed into a prompt is unsaved work of the screen under it.
class QuitOverDialogsTest : public LeaveGuardFixture {
protected:
    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        ApplicationQuit::installQuitKeys();
    }

    // Ctrl+Q as the keyboard sends it: to the widget with the focus in
    // `front`, the window in front (the offscreen platform does not hand the
    // keyboard back to it when an alert over it closes, as a desktop does).
    static void pressCtrlQ(QWidget* front)
    {
        front->activateWindow();
        ASSERT_TRUE(UiTest::waitUntil([&] { return QApplication::activeWindow() == front; }));
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : front;
        QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_F(QuitOverDialogsTest, CtrlQQuitsOverEveryKindOfDialog)
{
    struct Dialog {
        const char* name;
        std::function<QWidget*(QuitOverDialogsTest&)> open;
    };
    const QList<Dialog> dialogs{
        {"a prompt with a field",
         [](QuitOverDialogsTest& test) {
             return SimpleAlert::promptText(test.pane()->topViewController(),
                                            QStringLiteral("添加自定义科目"),
                                            QStringLiteral("适合校本课、选修课或学校自己的叫法。"),
                                            QStringLiteral("例如：口语 / 信息技术提高"), {});
         }},
        {"an alert",
         [](QuitOverDialogsTest& test) {
             return SimpleAlert::present(test.pane()->topViewController(), QStringLiteral("无法保存"),
                                         QStringLiteral("请填写名称"));
         }},
        {"a sheet",
         [](QuitOverDialogsTest& test) {
             return DesktopSheetPresenter::presentScreen(test.pane()->topViewController(),
                                                         new ViewController("sheetScreen", "说明"));
         }},
        {"the signature pad",
         [](QuitOverDialogsTest& test) -> QWidget* {
             auto* editor = new WorkLogEditViewController(
                 WorkLogRecord::blank(ClassStore::shared().currentClassId(), QStringLiteral("homeVisit")));
             test.pane()->push(editor);
             editor->signTap(QString());
             QWidget* pad = nullptr;
             UiTest::waitUntil([&] {
                 for (QWidget* window : QApplication::topLevelWidgets()) {
                     if (window->isVisible() && window->findChild<SignaturePadViewController*>()) {
                         pad = window;
                     }
                 }
                 return pad != nullptr;
             });
             return pad;
         }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // Given the dialog in front
        QPointer<QWidget> shown = dialog.open(*this);
        ASSERT_TRUE(shown);

        // Ctrl+Q quits without a question: nothing there is unsaved
        pressCtrlQ(shown);
        QMessageBox* asked = UiTest::visibleMessageBox();
        EXPECT_TRUE(asked == nullptr || asked == shown.data());
        EXPECT_FALSE(SQLiteDatabase::shared().isOpen());

        comeBack();
        shown->close();
        UiTest::waitUntil([&] { return shown.isNull() || !shown->isVisible(); });
        EditorCatalog::selectFeature("首页");
    }
}

// "舅舅" typed into 添加自定义类型 over the student form is part of the
// form's work: quitting asks about it, and "保存" adds the relation, chooses
// it for the guardian and saves the student with it.
TEST_F(QuitOverDialogsTest, ATextTypedIntoAPromptOverAFormIsAskedAboutAndSavedWithTheForm)
{
    // Given the student form with a name and a guardian, and over it the relation prompt with "舅舅"
    EditorCatalog::selectFeature("学生管理");
    pressBar("studentAddButton");
    ViewController* form = top();
    ASSERT_TRUE(ScreenTest::typeInto(form, "studentNameField", "李雷"));
    ASSERT_TRUE(ScreenTest::typeInto(form, "studentNoField", "31"));
    ASSERT_TRUE(ScreenTest::typeInto(form, "guardianNameField", "王强"));
    ASSERT_TRUE(ScreenTest::typeInto(form, "guardianPhoneField", "13800138000"));
    press(form, "guardianAddRelationButton");
    QPointer<QDialog> prompt = ScreenTest::shownTextPrompt();
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(ScreenTest::typeInto(prompt, "textPromptField", "舅舅"));

    // "取消" keeps the program, the form and the prompt with its text
    pressCtrlQ(prompt);
    EXPECT_EQ(answerAlert("取消"), unsavedAlert());
    ASSERT_TRUE(prompt && prompt->isVisible());
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "舅舅");
    EXPECT_TRUE(SQLiteDatabase::shared().isOpen());

    // "保存" keeps the relation as the prompt's "添加" would, then saves the form with it, and quits
    pressCtrlQ(prompt);
    QMessageBox* asked = UiTest::waitForMessageBox();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(QStringList({asked->text(), asked->informativeText()}), unsavedAlert());
    ASSERT_TRUE(UiTest::clickMessageBoxButton(asked, "保存"));
    // Checked at once: the screens' reloads after the save would open the
    // database again in the test's own event loop.
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen());
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    comeBack();
    const std::optional<QString> student = StudentStore::shared().localId("31");
    ASSERT_TRUE(student.has_value());
    const StudentAggregate stored = StudentStore::shared().load(*student);
    EXPECT_EQ(stored.profile.name, "李雷");
    ASSERT_EQ(stored.guardians.size(), 1);
    EXPECT_EQ(stored.guardians.first().name, "王强");
    EXPECT_EQ(GuardianRelationCatalog::title(stored.guardians.first().relation.rawValue()), "舅舅");
}

} // namespace
