/*
 * Opens a changed work-log editor on the feature pane, tries to leave it, and checks what each
 * answer to the unsaved-work question does to the editor, the store, the current class and the
 * database. A test gets its editor from openChangedEditor(), leaves through the fixture's leave()
 * or a sidebar click, and answers with answerAlert(), which gives back the texts of the box it
 * answered. Records are counted in the class that is current at that moment, so a test that ends
 * in another class or with the database closed calls comeBack() before reading.
 */
#include "LeaveGuardFixture.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/LabeledField.h"
#include "worklog/SignatureCanvasView.h"
#include "worklog/SignaturePadViewController.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// The work-log editor with unsaved changes on the feature pane: what the
// answers to the question do when more than one editor is asked, or when
// saving fails.
class LeaveGuardTest : public LeaveGuardFixture {
protected:
    // The QPointer turns null once leaving has deleted the editor, which is how the tests tell a
    // closed editor from one that stayed.
    QPointer<WorkLogEditViewController> openChangedEditor()
    {
        auto* editor = new WorkLogEditViewController(
            WorkLogRecord::blank(ClassStore::shared().currentClassId(), QStringLiteral("homeVisit")));
        nav()->push(editor);
        titleField(editor)->setText(QStringLiteral("李明家访"));
        EXPECT_TRUE(editor->hasUnsavedChanges());
        return editor;
    }

    static QLineEdit* titleField(WorkLogEditViewController* editor)
    {
        return editor->findChild<LabeledField*>("workLogTitleField")->textField();
    }

    // The signature pad over the editor, with a stroke on it.
    static QPointer<SignaturePadViewController> signOnPad(WorkLogEditViewController* editor)
    {
        editor->signTap(QString());
        QPointer<SignaturePadViewController> pad;
        // The pad is looked for in every visible top-level window, since it opens over the editor
        // rather than inside it. If the wait runs out the pointer stays null, so the caller has to
        // check it.
        UiTest::waitUntil([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* found = window->findChild<SignaturePadViewController*>(); found && window->isVisible()) {
                    pad = found;
                }
            }
            return !pad.isNull();
        });
        if (pad) {
            // The finished stroke gives the pad unsaved work of its own, so that it asks before
            // the editor does.
            pad->canvas()->beginStroke(QPointF(10, 10));
            pad->canvas()->extendStroke(QPointF(60, 40));
            pad->canvas()->finishStroke();
        }
        return pad;
    }

    static qsizetype storedLogs() { return WorkLogStore::shared().list(WorkLogRange::All).size(); }

    // The trigger aborts each INSERT into work_logs, so a save fails inside SQLite while reads
    // still work. It belongs to the database that is open at the time of the call.
    static void refuseWorkLogWrites()
    {
        SQLiteDatabase::shared().execute("CREATE TRIGGER refuse_logs BEFORE INSERT ON work_logs "
                                         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
};

TEST_F(LeaveGuardTest, ASaveTheStoreRefusesKeepsTheEditorAndItsTextWhereverTheTeacherWasGoing)
{
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    refuseWorkLogWrites();
    // Taken once before the loop: the same editor goes through all five ways, so a refused save
    // must leave everything fit for the next round.
    const FeatureDestination before = root->current();
    for (const Way way : {Way::Sidebar, Way::Tile, Way::ClassSwitch, Way::BackButton, Way::Quit}) {
        SCOPED_TRACE(nameOf(way));
        leave(way);
        EXPECT_EQ(answerAlert("保存"), unsavedAlert());
        // The refusal is told, and everything stays where it was
        EXPECT_EQ(answerAlert("知道了").value(0), QStringLiteral("无法保存"));
        // Ends the test if the editor is gone, as the lines below dereference it.
        ASSERT_TRUE(editor);
        EXPECT_EQ(top(), editor.data());
        EXPECT_EQ(titleField(editor)->text(), QStringLiteral("李明家访"));
        EXPECT_TRUE(root->current() == before);
        EXPECT_TRUE(root->sidebar()->selected() == before);
        EXPECT_EQ(ClassStore::shared().currentClassId(), firstClass);
        EXPECT_TRUE(editor->hasUnsavedChanges());
    }
    EXPECT_EQ(storedLogs(), 0);
}

TEST_F(LeaveGuardTest, TwoEditorsWithUnsavedWorkAreAskedInTurnBeforeQuitting)
{
    // Given the work-log editor and, over it, the signature pad with a stroke
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    QPointer<SignaturePadViewController> pad = signOnPad(editor);
    ASSERT_TRUE(pad);

    // "取消" on the second question keeps the program running, with both
    leave(Way::Quit);
    EXPECT_EQ(answerAlert("保存"), unsavedAlert()) << "the pad first";
    EXPECT_EQ(answerAlert("取消"), unsavedAlert()) << "then the editor";
    // Cancelling the second question stops the quit but does not take back the first answer: the
    // signature is already in the editor's draft.
    EXPECT_TRUE(SQLiteDatabase::shared().isOpen());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->draftSignaturePath().has_value()) << "the pad's 保存 handed the signature over";

    // Both asked again after the pad's "保存": only the editor still holds unsaved work
    leave(Way::Quit);
    EXPECT_EQ(answerAlert("保存"), unsavedAlert());
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_FALSE(SQLiteDatabase::shared().isOpen()) << "quit once every question was answered";
    // Quitting closed the database, so it has to be opened again before the record can be read.
    comeBack();
    const QList<WorkLogRecord> stored = WorkLogStore::shared().list(WorkLogRange::All);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title, QStringLiteral("李明家访"));
    EXPECT_TRUE(stored.first().signaturePath.has_value());
}

TEST_F(LeaveGuardTest, TheSameRowTakesTheFeatureBackToItsRootAfterAsking)
{
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    clickSidebar("工作台");
    EXPECT_EQ(answerAlert("不保存"), unsavedAlert());
    // The editor may be deleted only after the answer has returned, hence the wait.
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor.isNull(); }));
    EXPECT_EQ(nav()->viewControllers().size(), 1);
    EXPECT_EQ(storedLogs(), 0);
}

TEST_F(LeaveGuardTest, AClassSwitchSavesInTheClassTheRecordWasWrittenFor)
{
    QPointer<WorkLogEditViewController> editor = openChangedEditor();
    leave(Way::ClassSwitch);
    EXPECT_EQ(answerAlert("保存"), unsavedAlert());
    // The record took its class id when the editor was opened, so the save must land there
    // although the class has changed by now: 0 records here, 1 after comeBack().
    EXPECT_EQ(ClassStore::shared().currentClassId(), otherClass.localId);
    EXPECT_TRUE(UiTest::waitUntil([&] { return editor.isNull(); }));
    EXPECT_EQ(storedLogs(), 0) << "nothing in the class switched to";
    comeBack();
    EXPECT_EQ(storedLogs(), 1) << "saved in the class it was written for";
}

} // namespace
