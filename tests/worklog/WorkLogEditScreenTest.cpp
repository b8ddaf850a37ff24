/*
 * Drives the record editor the way a user does: each test pushes it on the navigation stack, finds
 * widgets by object name, types or taps, answers the message boxes and then checks the screen, the
 * store and the files on disk. The store is shared with the editor, so a record saved in a test is
 * what the editor later reads. Cleanup of an abandoned editor's files is checked after
 * flushDeletes(), because a popped screen is still alive until its deferred deletion runs. Tests
 * that need a failing read move a table away and must move it back before using it again.
 */
#include "WorkLogScreenTestSupport.h"
#include "storage/SQLiteDatabase.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "platform/SpeechRecognizer.h"
#include "ui_kit/SpeechInputService.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogExportOptionsViewController.h"
#include "worklog/WorkLogKindStore.h"

#include <QPlainTextEdit>

class WorkLogEditScreenTest : public WorkLogScreenTest {
protected:
    // The pointer is still used after the pop, for example to read item().localId, so don't flush
    // deferred deletions before the last use of it.
    WorkLogEditViewController* open(const WorkLogRecord& record)
    {
        return push(new WorkLogEditViewController(record));
    }

    // Replaces the whole content: insert() overwrites the selection made just before it, so typing
    // an empty string clears the field.
    static void type(WorkLogEditViewController* editor, const QString& field, const QString& text)
    {
        auto* line = child<LabeledField>(editor, field)->textField();
        line->selectAll();
        line->insert(text);
    }

    // Reads the labels without pressing a button, so the box stays open for a following
    // answerAlert(). The list is empty when no box appears.
    static QStringList alertButtons()
    {
        QStringList texts;
        if (QMessageBox* box = UiTest::waitForMessageBox()) {
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
            }
        }
        return texts;
    }

    // Makes reads of one table fail while the rest of the database keeps working. The caller has
    // to rename it back before the next access to that table.
    static void renameTable(const QString& from, const QString& to)
    {
        SQLiteDatabase::shared().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
    }
};

TEST_F(WorkLogEditScreenTest, LeavingAsksOnlyWhenTheFormChanged)
{
    // A draft that was never stored has nothing to delete, so its delete button is hidden, and
    // leaving it untouched raises no question.
    WorkLogEditViewController* untouched = open(draft(""));
    EXPECT_TRUE(child<QWidget>(untouched, "workLogDeleteButton")->isHidden());
    click(nav.get(), "navigationBackButton");
    EXPECT_TRUE(popped(untouched));

    WorkLogEditViewController* spaces = open(logs().save(draft("家访")));
    EXPECT_EQ(spaces->title(), "编辑留痕");
    // The form compares trimmed text: "  家访  " equals the stored "家访", so this isn't a change.
    type(spaces, "workLogTitleField", "  家访  ");
    click(nav.get(), "navigationBackButton");
    EXPECT_TRUE(popped(spaces));

    WorkLogEditViewController* changed = open(draft(""));
    // A place alone counts as a change but isn't enough to save, which takes a title, a body or an
    // attachment. The refused save leaves the editor on top.
    type(changed, "workLogPlaceField", "学生家");
    click(nav.get(), "workLogSaveBarButton");
    EXPECT_EQ(answerAlert(), "无法保存 / 请填写标题、内容，或添加附件");
    EXPECT_EQ(top(), changed);

    click(nav.get(), "navigationBackButton");
    const QStringList buttons = alertButtons();
    EXPECT_EQ(QSet<QString>(buttons.begin(), buttons.end()), QSet<QString>({"取消", "不保存", "保存"}));
    // The set ignores order but would also swallow a duplicate, hence the separate count.
    EXPECT_EQ(buttons.size(), 3);
    EXPECT_EQ(answerAlert("取消"), "尚未保存 / 当前编辑尚未保存，离开会丢失这次填写的内容。");
    EXPECT_EQ(top(), changed);
    // After 取消 the form is still dirty, so going back asks a second time.
    click(nav.get(), "navigationBackButton");
    answerAlert("不保存");
    EXPECT_TRUE(popped(changed));
    EXPECT_EQ(logs().list(WorkLogRange::All).size(), 1) << "only the record saved earlier";
}

TEST_F(WorkLogEditScreenTest, MinutesAreStoredOnlyAsAPositiveWholeNumber)
{
    // Input that isn't a positive whole number doesn't block saving. It is stored as no duration:
    // "030" and "+30" both give 30, while "0" and "1.5" give nullopt.
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {"30", 30}, {"030", 30}, {"+30", 30}, {"0", std::nullopt}, {"-5", std::nullopt},
        {"1.5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [typed, minutes] : cases) {
        // Saving pops the editor, so each case needs a fresh one. The draft's title is what makes
        // it savable when the duration is empty.
        WorkLogEditViewController* editor = open(draft("谈话"));
        type(editor, "workLogDurationField", typed);
        editor->saveTap();
        ASSERT_TRUE(popped(editor)) << typed;
        EXPECT_EQ(logs().load(editor->item().localId)->durationMinutes, minutes) << typed;
    }
}

TEST_F(WorkLogEditScreenTest, TheVoiceButtonExplainsThatDictationIsUnavailable)
{
    // With no recognizer behind it, the service reports dictation as unavailable on any machine
    // that runs the test.
    SpeechInputService unavailable(nullptr);
    WorkLogEditViewController* editor = open(draft(""));
    auto* body = child<LabeledTextArea>(editor, "workLogBodyArea");
    body->setSpeechService(&unavailable);
    // A short press and release is enough to bring up the explanation; the button needn't be held.
    QTest::mouseClick(body->holdButton(), Qt::LeftButton);
    EXPECT_EQ(answerAlert(), "语音输入 / 这台电脑不支持语音输入，可以改为打字输入一句话。");
}

TEST_F(WorkLogEditScreenTest, DeletingAsksWithTheSummaryThenLeaves)
{
    const WorkLogRecord record = logs().save(draft("李明家访"));
    WorkLogEditViewController* editor = open(record);
    click(editor, "workLogDeleteButton");
    EXPECT_EQ(answerAlert("删除"), "删除这条留痕？ / 李明家访");
    EXPECT_TRUE(popped(editor));
    // load() gives an empty optional for a deleted record, so the row itself is gone and not just
    // the screen.
    EXPECT_FALSE(logs().load(record.localId).has_value());
}

TEST_F(WorkLogEditScreenTest, ExportingANewRecordStoresItFirstAndKeepsItsFiles)
{
    WorkLogRecord record = draft("");
    const WorkLogAttachment photo = photoFor(record);
    WorkLogEditViewController* editor = open(record);
    // The title makes the new record savable, which the export needs because it stores the record
    // before showing its options.
    type(editor, "workLogTitleField", "家长会");
    click(editor, "workLogExportRecordButton");
    ASSERT_TRUE(logs().load(record.localId).has_value());
    EXPECT_EQ(logs().load(record.localId)->title, "家长会");
    auto* sheet = sheetScreen<WorkLogExportOptionsViewController>();
    ASSERT_NE(sheet, nullptr);
    // Closing the sheet without confirming doesn't undo the save made for it.
    DesktopSheetPresenter::dismissSheet(sheet);
    // The delete button stays hidden in this editor even though the record is now in the store.
    EXPECT_TRUE(child<QWidget>(editor, "workLogDeleteButton")->isHidden());

    // No alert is answered here: the save made by the export leaves the form without unsaved
    // changes.
    click(nav.get(), "navigationBackButton");
    EXPECT_TRUE(popped(editor));
    // The editor's file cleanup must have had its chance to run, otherwise the check below would
    // pass too early. The photo survives because its record is now stored.
    flushDeletes();
    EXPECT_TRUE(exists(photo.path));
}

TEST_F(WorkLogEditScreenTest, FilesOfANeverStoredRecordGoWithTheEditorUnlessTheReadFails)
{
    const WorkLogRecord stored = logs().save(draft("已存"));
    WorkLogRecord fresh = draft("");
    QList<WorkLogAttachment> freshPhotos{photoFor(fresh), photoFor(fresh)};
    // This file is written after the record was saved, so the stored row doesn't list it, just
    // like a photo added during an edit that is then dropped.
    const WorkLogAttachment added = photoFor(stored);

    for (const WorkLogRecord& record : {fresh, stored}) {
        WorkLogEditViewController* editor = open(record);
        // The new title makes the form dirty, so both editors ask and both are left with 不保存.
        type(editor, "workLogTitleField", "改过");
        click(nav.get(), "navigationBackButton");
        answerAlert("不保存");
        ASSERT_TRUE(popped(editor));
    }
    flushDeletes();
    EXPECT_FALSE(exists(freshPhotos[0].path));
    EXPECT_FALSE(exists(freshPhotos[1].path));
    EXPECT_TRUE(exists(added.path)) << "an existing record keeps what an abandoned edit added";

    WorkLogRecord locked = draft("");
    const WorkLogAttachment kept = photoFor(locked);
    WorkLogEditViewController* editor = open(locked);
    // With the table away the editor can't tell a record that was never stored from one it can't
    // read, so it must keep the files.
    renameTable("work_logs", "work_logs_away");
    editor->backTap();
    ASSERT_TRUE(popped(editor));
    flushDeletes();
    // Restoring the table before the flush could let the read succeed and the photo be deleted as
    // belonging to an unstored draft.
    renameTable("work_logs_away", "work_logs");
    EXPECT_TRUE(exists(kept.path)) << "a failing read proves nothing";
}

TEST_F(WorkLogEditScreenTest, AKindFieldLeftAloneKeepsTheRecordsKind)
{
    // Two kinds share the title 家校 and differ only by id, so matching by title would turn w_b into
    // w_a.
    WorkLogKindStore::save(WorkLogKindStore::builtIn() +
                           QList<WorkLogKindItem>{{"w_a", "家校", 1}, {"w_b", "家校", 2}, {"w_gone", "社团", 3}});
    const WorkLogRecord second = logs().save(draft("沟通", "w_b"));
    const WorkLogRecord club = logs().save(draft("社团", "w_gone"));
    // The second save leaves w_gone out, so the club record now points at a kind that no longer
    // exists.
    WorkLogKindStore::save(WorkLogKindStore::builtIn() + QList<WorkLogKindItem>{{"w_a", "家校", 1}, {"w_b", "家校", 2}});

    for (const WorkLogRecord& record : {second, club}) {
        WorkLogEditViewController* editor = open(record);
        // Only the place is edited. The raw kind must survive the save both for the ambiguous
        // title and for the missing kind.
        type(editor, "workLogPlaceField", "办公室");
        editor->saveTap();
        ASSERT_TRUE(popped(editor));
        EXPECT_EQ(logs().load(record.localId)->kindRaw, record.kindRaw);
    }

    WorkLogEditViewController* editor = open(logs().load(second.localId).value());
    auto* kind = child<LabeledOptionField>(editor, "workLogKindField");
    // The eight built-in kinds take options 0 to 7, w_a is 8 and w_b is 9.
    EXPECT_EQ(kind->selectedIndex(), 9);
    // Picking the option already selected isn't an edit, even though the change callback runs.
    kind->selectIndex(9);
    kind->onChange();
    EXPECT_FALSE(editor->hasUnsavedChanges());
    // Option 8 shows the same title as 9, yet it is a real choice and must store w_a.
    kind->selectIndex(8);
    kind->onChange();
    editor->saveTap();
    ASSERT_TRUE(popped(editor));
    EXPECT_EQ(logs().load(second.localId)->kindRaw, "w_a");
}

TEST_F(WorkLogEditScreenTest, AnUnreadableRosterKeepsTheLinkedStudentsAndTheirSignatures)
{
    const QString zhang = addStudent("张三", "1");
    WorkLogRecord record = draft("家访");
    record.studentLocalId = zhang;
    QImage ink(40, 20, QImage::Format_RGB32);
    ink.fill(Qt::black);
    // Signatures are keyed by student id, and the value is the path of the saved image.
    record.studentSignatures = {{zhang, WorkLogMediaStore::saveSignature(ink, classId, record.localId, zhang)}};
    record = logs().save(record);

    // The students table is away only while the editor is built, so the form starts without a
    // roster but the later save meets an intact database.
    renameTable("students", "students_away");
    WorkLogEditViewController* editor = open(record);
    renameTable("students_away", "students");
    // The row is found by student id, so it exists although the student's name couldn't be read.
    EXPECT_NE(editor->findChild<QWidget*>("signatureRow_" + zhang), nullptr);
    type(editor, "workLogPlaceField", "学生家");
    editor->saveTap();
    ASSERT_TRUE(popped(editor));
    const WorkLogRecord saved = logs().load(record.localId).value();
    EXPECT_EQ(saved.studentLocalId, zhang);
    // A save that rebuilt links and signatures from the unreadable roster would have dropped them,
    // and perhaps the image file too.
    EXPECT_EQ(saved.studentSignatures, record.studentSignatures);
    EXPECT_TRUE(exists(record.studentSignatures.value(zhang)));
}
