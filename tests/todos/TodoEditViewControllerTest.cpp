/*
 * Drives the to-do editor as a user would, by clicks, picks, typing and dictation, and then checks
 * both the form and what was stored. A test opens the screen on a blank or stored to-do, changes
 * fields, clicks a button and waits for the screen to close before it reads the store. Alerts are
 * taken in the order they appear, so that order is part of what is checked. The clock, the
 * permissions and the speech input are set by the tests, because default dates, alerts and
 * dictated times depend on them.
 */
#include "TodoScreenTestSupport.h"
#include "todos/TodoEditViewController.h"
#include "todos/TodoKindStore.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/LabeledTimeField.h"
#include "ui_kit/ToggleSwitch.h"

#include <QLabel>
#include <QPlainTextEdit>

class TodoEditViewControllerTest : public TodoScreenTest {
protected:
    // Uses the fixture's working speech service unless a test passes another one, such as the
    // unavailable one.
    TodoEditViewController* open(const TeacherTodo& todo, SpeechInputService* service = nullptr)
    {
        return push(new TodoEditViewController(todo, service ? service : &speech));
    }

    static LabeledOptionField* option(QWidget* screen, const QString& name) { return child<LabeledOptionField>(screen, name); }
    static QString shown(QWidget* screen, const QString& name) { return option(screen, name)->selectedValue(); }
    // A form without a date reads as empty text, so callers can compare without unpacking an
    // optional.
    static QString dateShown(QWidget* screen)
    {
        return child<LabeledDateField>(screen, "todoDateField")->dateString().value_or(QString());
    }
    static QString timeShown(QWidget* screen) { return child<LabeledTimeField>(screen, "todoTimeField")->timeString(); }
    // Replaces the whole title and does not add to it.
    static void typeTitle(QWidget* screen, const QString& text)
    {
        child<LabeledTextArea>(screen, "todoTitleField")->textView()->setPlainText(text);
    }
    // Clicks the real switch, so the row's permission question runs as well. It turns the switch
    // over from its present state, so the caller has to know that state.
    static void flip(QWidget* screen, const QString& row)
    {
        QTest::mouseClick(child<LabeledSwitchRow>(screen, row)->toggle(), Qt::LeftButton);
    }
    static void clickSave(QWidget* screen) { QTest::mouseClick(child<QPushButton>(screen, "todoSaveButton"), Qt::LeftButton); }

    // The only to-do of the class, once the screen has saved it.
    TeacherTodo savedTodo()
    {
        const QList<TeacherTodo> all = todos().list(true);
        EXPECT_EQ(all.size(), 1);
        // value(0) gives a default to-do when the list is empty, so a failed count is reported
        // without a crash.
        return all.value(0);
    }

    // Due on 12 March 2026 at 08:00. A completion time is what makes it done.
    TeacherTodo stored(const QString& title, TodoRepeat rule = TodoRepeat::None, bool done = false)
    {
        TeacherTodo todo = draft(title, ms(2026, 3, 12, 8, 0));
        todo.repeatRule = rule;
        if (done) {
            todo.completedAt = Clock::nowMs();
        }
        return saved(todo);
    }
};

TEST_F(TodoEditViewControllerTest, ANewToDoStartsEmptyAndAStoredOneOffersItsDoneAction)
{
    // Set before the blank to-do is made, so the new form opens with its calendar switch on.
    UserDefaults::standard().setValue(TeacherTodo::calendarDefaultKey, true);
    TodoEditViewController* screen = open(TeacherTodo::blank(classId));
    EXPECT_EQ(screen->title(), "新建待办");
    EXPECT_EQ(shown(screen, "todoRemindField"), "不提醒");
    EXPECT_EQ(shown(screen, "todoRepeatField"), "不重复");
    EXPECT_EQ(shown(screen, "todoKindField"), "其他");
    // The time field shows 18:00 although there is no date. By itself it does not give the to-do a
    // due time.
    EXPECT_EQ(timeShown(screen), "18:00");
    EXPECT_EQ(dateShown(screen), "");
    EXPECT_TRUE(child<LabeledSwitchRow>(screen, "todoCalendarRow")->isOn());
    // Asks whether the button would show within the screen, which holds whether or not the screen
    // itself is visible.
    EXPECT_FALSE(child<QPushButton>(screen, "todoDoneButton")->isVisibleTo(screen));
    EXPECT_FALSE(child<QPushButton>(screen, "todoDeleteButton")->isVisibleTo(screen));

    // Being done decides first: a finished weekly to-do offers to be reopened, not to be moved to
    // its next date.
    const QList<std::pair<TeacherTodo, QString>> cases{
        {stored("周报", TodoRepeat::Weekly), "记一次完成（推到下次）"},
        {stored("周报", TodoRepeat::Weekly, true), "恢复为未完成"},
        {stored("交材料"), "标为完成"},
    };
    for (const auto& [todo, buttonTitle] : cases) {
        TodoEditViewController* existing = open(todo);
        EXPECT_EQ(existing->title(), "编辑待办");
        EXPECT_EQ(child<QPushButton>(existing, "todoDoneButton")->text(), buttonTitle);
        EXPECT_EQ(dateShown(existing), "2026-03-12");
        EXPECT_EQ(timeShown(existing), "08:00");
    }
}

TEST_F(TodoEditViewControllerTest, AReminderOrTheCalendarWithoutADateIsDueAtTheNextSixOClock)
{
    struct Case {
        QDateTime now;
        bool calendar;
        qint64 due;
    };
    // At 18:00 sharp the due time moves to the next evening. The calendar case has to come last,
    // because saving it turns the calendar default on and a blank form opened after it would start
    // with the switch on.
    const QList<Case> cases{{at(2026, 3, 11, 10, 0), false, ms(2026, 3, 11, 18, 0)},
                            {at(2026, 3, 11, 18, 0), false, ms(2026, 3, 12, 18, 0)},
                            {at(2026, 3, 11, 10, 0), true, ms(2026, 3, 11, 18, 0)}};
    for (const Case& c : cases) {
        Clock::setFixed(c.now);
        TodoEditViewController* screen = open(TeacherTodo::blank(classId));
        typeTitle(screen, "备课");
        // A time without a date is not used: the to-do is still due at 18:00, not at 07:00.
        child<LabeledTimeField>(screen, "todoTimeField")->setTimeString("07:00");
        if (c.calendar) {
            flip(screen, "todoCalendarRow");
        } else {
            pick(option(screen, "todoRemindField")->desktopBox(), "提前 15 分钟");
        }
        clickSave(screen);
        ASSERT_TRUE(popped(screen));
        const TeacherTodo todo = savedTodo();
        EXPECT_EQ(todo.dueAt, c.due);
        // Saving the form also remembers its calendar switch as the default for new to-dos.
        EXPECT_EQ(UserDefaults::standard().boolValue(TeacherTodo::calendarDefaultKey), c.calendar);
        // savedTodo() expects a single to-do, so each case clears away its own.
        todos().deleteTodo(todo.localId);
    }
}

TEST_F(TodoEditViewControllerTest, ABlankTitleIsRefusedOnlyAfterThePermissionQuestion)
{
    // With notifications refused and the title blank, one save meets two obstacles. The permission
    // alert has to come first and the title alert second, and the editor stays open with nothing
    // stored.
    LocalNotificationCenter::shared().setAuthorizationForTesting(PlatformAuthorization::Denied);
    TodoEditViewController* screen = open(TeacherTodo::blank(classId));
    pick(option(screen, "todoRemindField")->desktopBox(), "到期时");
    clickSave(screen);
    EXPECT_EQ(takeAlert().first, "通知未开启");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("无法保存"), QString("请填写待办内容")));
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(todos().list(true).isEmpty());
}

TEST_F(TodoEditViewControllerTest, RefusedPermissionsExplainThemselvesAndStillSave)
{
    LocalNotificationCenter::shared().setAuthorizationForTesting(PlatformAuthorization::Denied);
    CalendarStore::shared().setAuthorizationForTesting(PlatformAuthorization::Denied);
    TodoEditViewController* screen = open(TeacherTodo::blank(classId));
    flip(screen, "todoCalendarRow");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("日历未开启"),
                                          QString("请到「设置 > 日历」中允许本 App 访问日历，才能写入系统日历提醒。")));
    // A refused permission turns the switch back off, so the form does not promise an event that
    // cannot be written.
    EXPECT_FALSE(child<LabeledSwitchRow>(screen, "todoCalendarRow")->isOn());

    // Access is open only while the switch is flipped and is refused again before the save. The
    // form therefore holds a calendar mark that no longer has permission, and saving it must keep
    // the mark without a second alert.
    CalendarStore::shared().setAuthorizationForTesting(std::nullopt);
    flip(screen, "todoCalendarRow");
    CalendarStore::shared().setAuthorizationForTesting(PlatformAuthorization::Denied);
    typeTitle(screen, "备课");
    pick(option(screen, "todoRemindField")->desktopBox(), "到期时");
    clickSave(screen);
    EXPECT_EQ(takeAlert(),
              std::make_pair(QString("通知未开启"),
                             QString("待办已可保存，但系统未允许通知。请到「设置 > 通知」中打开本 App，否则到点不会弹出提醒。")));
    ASSERT_TRUE(popped(screen)) << "only the notification alert shows, and its button saves";
    // No box is left waiting behind the one just answered.
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_EQ(savedTodo().remind, TodoRemind::AtDue);
    EXPECT_TRUE(savedTodo().calendarSync);
}

TEST_F(TodoEditViewControllerTest, MarkingDoneAndDeletingLeaveTheCalendarDefaultAlone)
{
    UserDefaults::standard().setValue(TeacherTodo::calendarDefaultKey, true);
    const TeacherTodo todo = stored("交材料");
    TodoEditViewController* screen = open(todo);
    QTest::mouseClick(child<QPushButton>(screen, "todoDoneButton"), Qt::LeftButton);
    ASSERT_TRUE(popped(screen));
    EXPECT_TRUE(todos().load(todo.localId)->isDone());
    // Unlike a save, the done button leaves the stored default as it was.
    EXPECT_TRUE(UserDefaults::standard().boolValue(TeacherTodo::calendarDefaultKey));

    // Loaded again because the copy above dates from before the to-do was marked done.
    TodoEditViewController* again = open(*todos().load(todo.localId));
    QTest::mouseClick(child<QPushButton>(again, "todoDeleteButton"), Qt::LeftButton);
    // Nothing is deleted until this question is answered, and its smaller text names the to-do
    // concerned.
    QMessageBox* confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "删除待办？");
    EXPECT_EQ(confirm->informativeText(), "交材料");
    UiTest::clickMessageBoxButton(confirm, "删除");
    ASSERT_TRUE(popped(again));
    EXPECT_TRUE(todos().list(true).isEmpty());
}

TEST_F(TodoEditViewControllerTest, DictationFillsTheTimeRepeatReminderAndStudents)
{
    const QString zhang = addStudent("张小明", "1");
    // This is a Monday, so "每周三" means Wednesday the 11th, two days ahead, and 08:00 has already
    // passed when the second sentence names it.
    Clock::setFixed(at(2026, 3, 9, 10, 0));
    TodoEditViewController* screen = open(TeacherTodo::blank(classId));
    auto* title = child<LabeledTextArea>(screen, "todoTitleField");
    // One click starts the recording and a second one ends it, so each sentence below sits between
    // two clicks.
    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    ASSERT_TRUE(speech.isRecording());
    recognizer->deliver(0, "每周三下午3点和张小明谈话");
    QTest::qWait(850);
    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    EXPECT_EQ(title->text(), "每周三下午3点和张小明谈话");
    // One sentence fills five fields: the repeat, the day, 15:00, a reminder at the due time
    // because a time was named, and the student, whose name is found in the roster.
    EXPECT_EQ(shown(screen, "todoRepeatField"), "每周");
    EXPECT_EQ(dateShown(screen), "2026-03-11");
    EXPECT_EQ(timeShown(screen), "15:00");
    EXPECT_EQ(shown(screen, "todoRemindField"), "到期时");
    EXPECT_EQ(child<LabeledMultiStudentField>(screen, "todoStudentField")->selectedIds(), QStringList{zhang});

    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    recognizer->deliver(1, "今天早上8点交材料");
    QTest::qWait(850);
    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    EXPECT_EQ(takeAlert(), std::make_pair(QString("时间已经过了"),
                                          QString("现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。")));
    // The refused sentence leaves the date and time of the first one in place, so the form is not
    // left half changed.
    EXPECT_EQ(dateShown(screen), "2026-03-11");
    EXPECT_EQ(timeShown(screen), "15:00");
}

TEST_F(TodoEditViewControllerTest, WithoutARecogniserTheTitleIsTypedAndItsTimeFillsTheForm)
{
    // With no recogniser the same button opens the overlay with a field for typing the sentence.
    TodoEditViewController* screen = open(TeacherTodo::blank(classId), &unavailableSpeech);
    auto* title = child<LabeledTextArea>(screen, "todoTitleField");
    auto* overlay = child<TodoVoiceListenOverlay>(screen, "voiceOverlay");
    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    EXPECT_EQ(overlay->findChild<QLabel*>("voiceOverlayTitle")->text(),
              "这台电脑不支持语音输入，可以改为打字输入一句话。");
    // Escape drops the sentence, so neither the title nor the date may change, and the key must
    // not travel on and close the editor as well.
    typeSentence(overlay, "明天下午三点开班会", Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(top(), screen) << "Escape closes the field, not the editor";
    EXPECT_EQ(title->text(), "");
    EXPECT_EQ(dateShown(screen), "");
    EXPECT_EQ(QApplication::focusWidget(), title->textView()) << "she types the title instead";

    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    // Finished without Escape, the sentence goes into the title and is read for a time just like a
    // spoken one.
    typeSentence(overlay, "明天下午三点开班会");
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(title->text(), "明天下午三点开班会");
    EXPECT_EQ(QApplication::focusWidget(), title->textView()) << "she writes on after the sentence";
    // The cursor stands behind the last character, so further typing continues the sentence.
    EXPECT_EQ(title->textView()->textCursor().position(), title->text().size());
    EXPECT_EQ(title->holdButton()->text(), "点击说话");
    // The fixture's day is 11 March, so tomorrow is the 12th.
    EXPECT_EQ(dateShown(screen), "2026-03-12");
    EXPECT_EQ(timeShown(screen), "15:00");
    EXPECT_EQ(shown(screen, "todoRemindField"), "到期时");
    clickSave(screen);
    ASSERT_TRUE(popped(screen));
    const TeacherTodo todo = savedTodo();
    EXPECT_EQ(todo.dueAt, ms(2026, 3, 12, 15, 0));
    EXPECT_EQ(todo.remind, TodoRemind::AtDue);
}

// She had "周报" selected in the title when she clicked 点击说话 and then
// thought better of it: the title gets the keys back with "周报" selected, so
// what she types replaces it, as before the click.
TEST_F(TodoEditViewControllerTest, ASentenceDroppedWithEscapeGivesTheTitleBackWithItsSelection)
{
    TodoEditViewController* screen = open(TeacherTodo::blank(classId), &unavailableSpeech);
    auto* title = child<LabeledTextArea>(screen, "todoTitleField");
    QPlainTextEdit* text = title->textView();
    // The click goes to the viewport, the part of the text field that receives mouse events, and
    // gives the field the focus.
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    // Chinese characters have no keys to press one by one, so a single key event carries the whole
    // text.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QStringLiteral("周五前交周报"), Qt::NoModifier);
    QTextCursor selection = text->textCursor();
    // Counting from 0, "周报" takes up characters 4 and 5. The first call sets the anchor at 4, and
    // the second moves only the cursor to 6, which selects both.
    selection.setPosition(4);
    selection.setPosition(6, QTextCursor::KeepAnchor);
    text->setTextCursor(selection);

    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    typeSentence(child<TodoVoiceListenOverlay>(screen, "voiceOverlay"), "明天下午三点", Qt::Key_Escape);
    // Typed into whichever widget has the focus, not straight into the title, so a focus that was
    // not given back would show as an unchanged title. With the selection restored, the letter
    // replaces the two selected characters.
    QTest::keyClicks(QApplication::focusWidget(), "A");

    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_EQ(title->text(), "周五前交A");
}

TEST_F(TodoEditViewControllerTest, ATypedTitleFollowsTheTextThereAndAPassedTimeIsRefusedAsSpoken)
{
    Clock::setFixed(at(2026, 3, 9, 10, 0));
    TodoEditViewController* screen = open(TeacherTodo::blank(classId), &unavailableSpeech);
    auto* title = child<LabeledTextArea>(screen, "todoTitleField");
    auto* overlay = child<TodoVoiceListenOverlay>(screen, "voiceOverlay");
    // Text already in the title stays, and the sentence is added behind it.
    typeTitle(screen, "班会：");
    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    typeSentence(overlay, "每周三下午3点");
    EXPECT_EQ(title->text(), "班会：每周三下午3点");
    EXPECT_EQ(shown(screen, "todoRepeatField"), "每周");
    EXPECT_EQ(dateShown(screen), "2026-03-11");

    QTest::mouseClick(title->holdButton(), Qt::LeftButton);
    typeSentence(overlay, "今天早上8点交材料");
    EXPECT_EQ(takeAlert(),
              std::make_pair(
                  QString("时间已经过了"),
                  QString("现在已经过了今天08:00，没法设到这个时间。请说明天08:00，或换一个还没过的时段。")));
    // The passed time is refused as in dictation: the alert appears and the date and time from the
    // sentence before remain.
    EXPECT_EQ(dateShown(screen), "2026-03-11");
    EXPECT_EQ(timeShown(screen), "15:00");
}

TEST_F(TodoEditViewControllerTest, KindsAreKeptByIdEvenWithRepeatedTitlesOrAKindThatLeft)
{
    // Two kinds share one title and differ only by id. Together with "c_gone", which is not in the
    // list at all, they show whether the editor goes by id or by title.
    TodoKindStore::save(TodoKindStore::builtIn() + QList<TodoKindItem>{{"c_1", "家校", 1}, {"c_2", "家校", 2}});
    TeacherTodo second = draft("家长会");
    second.kindRaw = "c_2";
    second = saved(second);
    TeacherTodo gone = draft("社团");
    gone.kindRaw = "c_gone";
    gone = saved(gone);

    // Saved untouched, both keep their kinds.
    for (const TeacherTodo& todo : {second, gone}) {
        // Turning the shown title back into an id on save would give "c_1" for the first to-do and
        // would lose the second one's kind.
        TodoEditViewController* screen = open(todo);
        clickSave(screen);
        ASSERT_TRUE(popped(screen));
        EXPECT_EQ(todos().load(todo.localId)->kindRaw, todo.kindRaw);
    }
    TodoEditViewController* screen = open(gone);
    EXPECT_EQ(option(screen, "todoKindField")->options().last(), "其他");
    EXPECT_EQ(option(screen, "todoKindField")->options().size(), 12);

    // Picking the second of two equal titles gives that kind.
    const TeacherTodo plain = saved(draft("家校联系"));
    TodoEditViewController* picking = open(plain);
    pick(option(picking, "todoKindField")->desktopBox(), "家校");
    clickSave(picking);
    ASSERT_TRUE(popped(picking));
    // A search by title would stop at "c_1", the first kind with that name.
    EXPECT_EQ(todos().load(plain.localId)->kindRaw, "c_2");
}

TEST_F(TodoEditViewControllerTest, AnUnreadableRosterUnlinksNobodyOnSave)
{
    const QString zhang = addStudent("张小明", "1");
    TeacherTodo todo = draft("家访");
    todo.studentLocalId = zhang;
    todo = saved(todo);
    // Renaming the table makes the roster query fail while the editor is open. That must not be
    // taken for an empty roster, in which the linked student would no longer exist.
    SQLiteDatabase::shared().execute("ALTER TABLE students RENAME TO students_away");
    TodoEditViewController* screen = open(todo);
    clickSave(screen);
    ASSERT_TRUE(popped(screen));
    // The table gets its name back once the save is over, so the database is whole again for
    // whatever uses it next.
    SQLiteDatabase::shared().execute("ALTER TABLE students_away RENAME TO students");
    EXPECT_EQ(todos().load(todo.localId)->studentLocalId, zhang);
}
