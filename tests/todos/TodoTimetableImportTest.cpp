/*
 * Checks how lessons on the personal timetable board become to-dos for today, tomorrow or the
 * week, and which message comes back when there is nothing to import. Lessons are first stored
 * through the shared timetable store, then imported either by clicking through the list's popover
 * or by calling the import directly. The fixture holds the clock at Wednesday 10:00, and tests
 * that need another day move it before importing. The stores are shared singletons, so what one
 * step saves is what the next import sees.
 */
#include "TodoScreenTestSupport.h"
#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableStore.h"
#include "todos/TodoListViewController.h"
#include "todos/TodoTimetableImport.h"

#include <QLabel>

class TodoTimetableImportTest : public TodoScreenTest {
protected:
    // Makes the personal board current and puts a lesson at the period starting at `start`.
    static void addPersonalLesson(TimetableWeekday day, const QString& start,
                                  TimetableWeekRule rule = TimetableWeekRule::Every,
                                  const QString& subject = "chinese", const QString& teacher = QString())
    {
        // The board has to be switched before the lesson is built, because the lesson carries the
        // personal board's owner and id and the period's own id.
        TimetableStore& timetable = TimetableStore::shared();
        const TimetableSnapshot personal = timetable.loadPersonalSnapshot();
        timetable.switchBoard(personal.board.localId);
        for (const TimetablePeriod& period : personal.periods) {
            if (period.startTime == start) {
                TimetableLesson lesson =
                    TimetableLesson::blank(personal.board.ownerUserId, personal.board.localId, day, period.localId, rule);
                lesson.subject = Subject(subject);
                lesson.teacher = teacher;
                timetable.saveLesson(lesson, true);
                return;
            }
        }
        // Reached when no period matches the start text exactly. FAIL returns from this function,
        // which works because it returns void; the calling test itself carries on.
        FAIL() << "no period starts at " << start;
    }

    // Gives the message of a refused import, or an empty string when the import goes through, so
    // tests can compare both outcomes the same way.
    static QString importMessage(TodoTimetableImport::Scope scope)
    {
        return messageOf([&] { TodoTimetableImport::importLessons(ClassStore::shared().currentClassId(), scope); });
    }

    // Opens the import from the list and picks the scope's row.
    void importFromList(TodoListViewController* list, const QString& scopeTitle)
    {
        QTest::mouseClick(navigation->navigationBar()->findChild<QWidget*>("todoImportButton"), Qt::LeftButton);
        // The popover is looked up right after the click with no waiting, so the button has to
        // open it synchronously. The assertions here leave this helper but not the test that
        // called it.
        PopoverHost* sheet = PopoverHost::current();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->findChild<QLabel*>("desktopActionsTitle")->text(), "导入课表");
        auto* rows = sheet->findChild<QListWidget*>("desktopActionList");
        const QList<QListWidgetItem*> found = rows->findItems(scopeTitle, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the list widget itself.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(found.first()).center());
        Q_UNUSED(list)
    }
};

TEST_F(TodoTimetableImportTest, TodaysLessonsStillAheadBecomeToDosOnce)
{
    // At 10:00 the 08:00 and 09:50 lessons have begun, so just the 14:00 one is written. A lesson
    // counts as passed from its start: ten minutes in is already too late.
    addPersonalLesson(TimetableWeekday::Wednesday, "08:00");
    addPersonalLesson(TimetableWeekday::Wednesday, "09:50");
    addPersonalLesson(TimetableWeekday::Wednesday, "14:00", TimetableWeekRule::Every, "math");
    TodoListViewController* list = push(new TodoListViewController(&speech));
    importFromList(list, "今日课表");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("今日课表"), QString("已写入 1 节课到待办，课前 15 分钟提醒。\n\n第5节 数学")));
    const QList<TeacherTodo> created = todos().list(true);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].note, "个人课表");
    EXPECT_EQ(created[0].remind, TodoRemind::Min15);
    EXPECT_TRUE(created[0].calendarSync);
    // The due is the lesson's start, 14:00, and not 13:45; the fifteen minutes live in the
    // reminder setting alone.
    EXPECT_EQ(created[0].dueAt, ms(2026, 3, 11, 14, 0));
    EXPECT_TRUE(UserDefaults::standard().boolValue(TeacherTodo::calendarDefaultKey));

    // The second run finds the same lesson already among the to-dos, so it reports that instead of
    // adding a duplicate.
    importFromList(list, "今日课表");
    EXPECT_EQ(takeAlert(), std::make_pair(QString("无法导入课表"), QString("今天的课已经在待办里了。")));
    todos().toggleDone(created[0].localId);
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Today), "今天的课已经在待办里了。") << "done ones count";
}

// The to-do keeps its title without the characters that do not show; the
// lesson it came from is still known by it.
TEST_F(TodoTimetableImportTest, ALessonIsKnownByItsToDoWhateverItsTeacherWasTypedWith)
{
    addPersonalLesson(TimetableWeekday::Wednesday, "14:00", TimetableWeekRule::Every, "math",
                      QString::fromUtf16(u"王\u200B老师"));
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Today), "");
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Today), "今天的课已经在待办里了。");
    EXPECT_EQ(todos().list(true).size(), 1);
}

TEST_F(TodoTimetableImportTest, WeekendsEmptyWeeksAndStartedLessonsSayWhy)
{
    // The board is still empty here. Each later step changes one thing, the lesson or the clock,
    // so that a different reason applies.
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Week), "本周个人课表没有课。请先在「课程表」里排个人课表。");
    addPersonalLesson(TimetableWeekday::Monday, "08:00");
    // Monday 08:00 lies before Wednesday 10:00, and the week's import does not roll it over to
    // next Monday.
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Week), "本周剩下的课都已经开始了。");
    // 14 March is a Saturday. The Monday lesson is still stored, so the message comes from the day
    // and not from an empty board.
    Clock::setFixed(at(2026, 3, 14, 10, 0));
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Today), "今天是周末，个人课表没有排课。");
    // On Friday 13 March today is a school day, but tomorrow is Saturday, so the weekend check
    // must look at the day being imported.
    Clock::setFixed(at(2026, 3, 13, 10, 0));
    EXPECT_EQ(importMessage(TodoTimetableImport::Scope::Tomorrow), "明天是周末，个人课表没有排课。");
}

TEST_F(TodoTimetableImportTest, TomorrowIsReadInItsOwnTeachingWeek)
{
    TimetableStore& timetable = TimetableStore::shared();
    // Two lessons share one Monday period and differ by week rule, so the subject imported shows
    // which week's parity was used.
    addPersonalLesson(TimetableWeekday::Monday, "08:00", TimetableWeekRule::Odd, "chinese");
    addPersonalLesson(TimetableWeekday::Monday, "08:00", TimetableWeekRule::Even, "math");
    // The loaded settings are changed in one field and saved back, which keeps their other values.
    TimetableSettings settings = timetable.loadPersonalSnapshot().settings;
    settings.termStartDate = "2026-03-02";
    timetable.saveSettings(settings);
    // Sunday 8 March closes week 1; Monday 9 March opens week 2.
    Clock::setFixed(at(2026, 3, 8, 10, 0));
    const TodoTimetableImport::Outcome outcome =
        TodoTimetableImport::importLessons(classId, TodoTimetableImport::Scope::Tomorrow);
    // Week 2 is even, so math is expected; judging by Sunday's own week 1 would give the Chinese
    // lesson.
    EXPECT_EQ(outcome.titles, QStringList{"第1节 数学"});
}

TEST_F(TodoTimetableImportTest, AnEmptyPersonalBoardOffersToOpenTheTimetable)
{
    QStringList opened;
    NotificationCenter::shared().addObserver(StoreNotifications::macSelectFeature, observer.get(),
                                             [&](const QVariantMap& info) {
                                                 opened << info.value(StoreNotifications::selectFeatureObjectKey).toString();
                                             });
    TodoListViewController* list = push(new TodoListViewController(&speech));
    // The tap must return while the prompt is still open, since the prompt is found and answered
    // on the lines after it.
    list->importTimetableTap();
    QMessageBox* prompt = UiTest::waitForMessageBox();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "还没有个人课表");
    EXPECT_EQ(prompt->informativeText(), "导入待办需要先排好个人课表。是否现在去设置？");
    UiTest::clickMessageBoxButton(prompt, "去设置");
    // Accepting does two things: it posts the feature to select, and it leaves the personal board
    // as the current one, although no lesson was added here to switch it.
    EXPECT_EQ(opened, QStringList{"课程表"});
    EXPECT_EQ(TimetableStore::shared().currentBoard().kind, TimetableBoardKind::Personal);
}
