/*
 * Builds a table of editors for the shell tests to loop over or look up by name, so one test body
 * can drive many screens. A test runs a case's seed, then its open, types the listed texts into
 * the top screen, leaves or saves, and asks stored whether the text reached the store. The opening
 * steps go through the fixture's pane with real clicks, and the checks read the shared stores
 * directly, not the screen. Cases run in one test share those stores, so what an earlier case
 * saved is still there for a later one.
 */
#pragma once

#include "LeaveGuardFixture.h"
#include "PaintedListDriver.h"
#include "class_building/SceneryStore.h"
#include "comments/CommentEditViewController.h"
#include "countdowns/CountdownStore.h"
#include "duty/DutyStore.h"
#include "grades/GradeEntryViewController.h"
#include "mistakes/MistakeStore.h"
#include "storage/CommentKind.h"
#include "storage/StudentAggregate.h"
#include "storage/ScoreExam.h"
#include "storage/StoredCodes.h"
#include "timetable/SwapStore.h"
#include "timetable/TimetableStore.h"
#include "todos/TodoShortcutStore.h"
#include "todos/TodoStore.h"
#include "worklog/WorkLogRange.h"
#include "worklog/WorkLogStore.h"

#include <QAbstractItemView>
#include <functional>

// Every editor on the feature pane that holds what the teacher types, reached
// through its feature's screens as she reaches it: what it needs in the store
// first, how it opens, what she types into it and how to find that in the
// store. The class holds one student (addStudent) before any of them opens.
struct EditorCase {
    // Doubles as a lookup key: ClickedKeysTest finds a case by comparing this text exactly, and
    // takes the first match. Renaming a case means changing the tests that ask for it, and a
    // duplicate name would hide the later case.
    QString name;
    // Runs once before the editor opens, while EditorLeaveGuardTest may then open the editor
    // twice, once to drop the text and once to save it. What is seeded therefore has to serve both
    // openings.
    std::function<void()> seed;
    // Opens the editor; it is then the top screen of the feature pane.
    std::function<void(LeaveGuardFixture&)> open;
    // (object name, text) in the order she fills them.
    QList<std::pair<QString, QString>> typed;
    // Must be false after the text was dropped and true after it was saved. The text searched for
    // therefore has to be one that no seed and no earlier case puts in the same store, which is
    // why the seeded exam is called 单元测验 and the typed one 期中考试.
    std::function<bool()> stored;
    // Enter presses that save from the last field typed into; none where
    // Enter never saves: score entry's Enter moves on through the students'
    // fields and only Ctrl+S or a way out saves.
    std::function<int()> entersToSave = [] { return 1; };
};

namespace EditorCatalog {

// Switches feature by notification, not by a click in the sidebar. Pending events are then
// processed, so that screen changes waiting in the queue happen before the caller looks for a
// button.
inline void selectFeature(const QString& title)
{
    StoreNotifications::postSelectFeature(title);
    QApplication::processEvents();
}

// The button is found by object name at any depth below `scope`. ASSERT_NE returns from this
// helper only: after a missing button the failure is recorded, but the caller goes on with its
// next step.
inline void pressIn(QWidget* scope, const QString& objectName)
{
    auto* button = scope->findChild<QAbstractButton*>(objectName);
    ASSERT_NE(button, nullptr) << objectName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// Opens a feature, then presses the bar buttons `steps` in order.
inline std::function<void(LeaveGuardFixture&)> barPath(const QString& feature, const QStringList& steps)
{
    // Feature and steps are captured by value because the returned function outlives this call.
    // The navigation bar is asked for again at each step, so with {"timetableSettingsButton",
    // "periodAddButton"} the second button is searched for only after the first press has been
    // processed.
    return [feature, steps](LeaveGuardFixture& test) {
        selectFeature(feature);
        for (const QString& step : steps) {
            pressIn(test.pane()->navigationBar(), step);
        }
    };
}

// Turns a store read that throws a std::exception into "not stored", so the test reports a failed
// expectation for the case and can go on to the next one. An exception of another type still
// passes through. `read` is called once, and its result must convert to bool.
template <typename Read>
bool anyStored(Read read)
{
    try {
        return read();
    } catch (const std::exception&) {
        return false;
    }
}

inline QString classId()
{
    return ClassStore::shared().currentClassId();
}

// Saves into whichever class is current at the time of the call, so call it before a test switches
// classes. The health and residence records are made from the profile's own localId, which ties
// them to this student; the remaining parts stay empty.
inline void addStudent(const QString& name, const QString& number)
{
    StudentProfile profile = StudentProfile::blank(classId());
    profile.name = name;
    profile.studentNo = number;
    StudentStore::shared().save(StudentAggregate{profile,
                                                 {},
                                                 HealthRecord::blank(profile.localId),
                                                 ResidenceRecord::blank(profile.localId),
                                                 {},
                                                 {},
                                                 {},
                                                 {}});
}

// The order of the rows matters: EditorLeaveGuardTest picks the way out from the row's index
// modulo 6. Countdown is at index 7, and 7 % 6 = 1, so it drops its text by Escape and saves by
// Tile. A row inserted above shifts the ways of all rows after it. Each call builds the list anew.
inline QList<EditorCase> cases()
{
    // A row that ends after `stored` gets the default of one Enter to save; only score entry
    // passes its own function, which returns 0.
    return {
        {"student form", [] {}, barPath("学生管理", {"studentAddButton"}),
         {{"studentNameField", "李雷"}, {"studentNoField", "31"}},
         [] {
             // The text compared here repeats the one in the typed list above. The two are
             // separate literals, so they have to be changed together, or the check after saving
             // fails.
             return anyStored([] {
                 const QList<StudentListItem> all = StudentStore::shared().list();
                 return std::any_of(all.cbegin(), all.cend(), [](const StudentListItem& s) { return s.name == "李雷"; });
             });
         }},
        {"class editor", [] {},
         [](LeaveGuardFixture& test) {
             // The row lies in the screen itself and not on the navigation bar, which is the only
             // place barPath searches, so this case needs an opening function of its own.
             selectFeature("我的");
             pressIn(test.pane()->topViewController(), "mineRow:编辑当前班级");
         },
         {{"classNameField", "三年二班"}},
         [] {
             return anyStored([] {
                 const QList<SchoolClass> all = ClassStore::shared().list();
                 return std::any_of(all.cbegin(), all.cend(), [](const SchoolClass& c) { return c.name == "三年二班"; });
             });
         }},
        {"class-building photo", [] {}, barPath("班级建设", {"sceneryAddButton"}), {{"sceneryTitleField", "春季运动会"}},
         [] {
             return anyStored([] {
                 const QList<SceneryRecord> all = SceneryStore::shared().list();
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const SceneryRecord& r) { return r.title == "春季运动会"; });
             });
         }},
        {"class card",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("班级建设");
             pressIn(test.pane()->topViewController(), "sceneryEditProfile");
         },
         {{"profileStyleField", "团结勤奋"}},
         [] { return anyStored([] { return SceneryStore::shared().loadProfile().style == "团结勤奋"; }); }},
        {"mistake",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("错题本");
             pressIn(test.pane()->navigationBar(), "mistakeAddButton");
             ASSERT_TRUE(ScreenTest::choosePopoverRow("手动输入"));
         },
         {{"mistakeTitleArea", "1+1=?"}},
         [] {
             return anyStored([] {
                 const QList<MistakeRecord> all = MistakeStore::shared().list(std::nullopt, true);
                 return std::any_of(all.cbegin(), all.cend(), [](const MistakeRecord& r) { return r.title == "1+1=?"; });
             });
         }},
        {"to-do", [] {}, barPath("待办", {"todoAddButton"}), {{"todoTitleField", "交材料"}},
         [] {
             return anyStored([] {
                 const QList<TeacherTodo> all = TodoStore::shared().list(true);
                 return std::any_of(all.cbegin(), all.cend(), [](const TeacherTodo& t) { return t.title == "交材料"; });
             });
         }},
        {"to-do shortcut",
         [] {},
         [](LeaveGuardFixture& test) {
             // The first button is in the to-do screen and the second on the bar. The bar is
             // fetched after the first press, so it is the one that belongs to the pane's state by
             // then.
             selectFeature("待办");
             pressIn(test.pane()->topViewController(), "todoShortcutCustomize");
             pressIn(test.pane()->navigationBar(), "todoShortcutAddButton");
         },
         {{"todoShortcutTitleField", "升旗仪式"}},
         [] {
             const QList<TodoShortcut> all = TodoShortcutStore::all();
             return std::any_of(all.cbegin(), all.cend(), [](const TodoShortcut& s) { return s.title == "升旗仪式"; });
         }},
        {"countdown", [] {}, barPath("倒数日", {"countdownAddButton"}), {{"countdownTitleField", "期末考试"}},
         [] {
             return anyStored([] {
                 const QList<CountdownRecord> all = CountdownStore::shared().list();
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const CountdownRecord& r) { return r.title == "期末考试"; });
             });
         }},
        {"lesson",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("课程表");
             auto* slot = test.pane()->topViewController()->findChild<QAbstractButton*>(
                 "timetableSlotButton");
             ASSERT_NE(slot, nullptr);
             QTest::mouseClick(slot, Qt::LeftButton);
             QApplication::processEvents();
         },
         {{"lessonClassroomField", "音乐室"}},
         [] {
             return anyStored([] {
                 TimetableStore& store = TimetableStore::shared();
                 // Lessons are read for the current board only, so the check holds as long as the
                 // editor saves to the board that is still current when the test comes back.
                 const QList<TimetableLesson> all = store.listLessons(store.currentBoard().localId);
                 return std::any_of(all.cbegin(), all.cend(),
                                    [](const TimetableLesson& l) { return l.classroom == "音乐室"; });
             });
         }},
        {"period", [] {}, barPath("课程表", {"timetableSettingsButton", "periodAddButton"}),
         {{"periodTitleField", "晚自习"}},
         [] {
             return anyStored([] {
                 TimetableStore& store = TimetableStore::shared();
                 const QList<TimetablePeriod> all = store.listPeriods(store.currentBoard().localId);
                 return std::any_of(all.cbegin(), all.cend(), [](const TimetablePeriod& p) { return p.title == "晚自习"; });
             });
         }},
        {"term settings", [] {}, barPath("课程表", {"timetableSettingsButton", "termSettingsButton"}),
         {{"totalWeeksField", "18"}},
         [] { return anyStored([] { return TimetableStore::shared().currentBoard().settings().totalWeeks == 18; }); }},
        {"lesson swap",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("调课助手");
             // "停课" needs no second lesson.
             pressIn(test.pane()->topViewController(), "swapChip3");
         },
         {{"swapReasonArea", "教研活动"}},
         [] {
             return anyStored([] {
                 const QList<SwapChange> all = SwapStore::shared().list();
                 return std::any_of(all.cbegin(), all.cend(), [](const SwapChange& c) { return c.reason == "教研活动"; });
             });
         }},
        {"exam form", [] {}, barPath("成绩管理", {"gradeExamAddButton"}), {{"examTitleText", "期中考试"}},
         [] {
             return anyStored([] {
                 const QList<ScoreExam> all = StudentStore::shared().listExams();
                 return std::any_of(all.cbegin(), all.cend(), [](const ScoreExam& e) { return e.title == "期中考试"; });
             });
         }},
        {"score entry",
         [] {
             ScoreExam exam = ScoreExam::blank(classId());
             exam.title = "单元测验";
             exam.subject = Subject::math();
             exam.examDate = "2025-03-01";
             StudentStore::shared().saveExam(exam);
         },
         [](LeaveGuardFixture& test) {
             selectFeature("成绩管理");
             auto* list = test.pane()->topViewController()->findChild<QAbstractItemView*>(
                 "gradeExamTable");
             ASSERT_NE(list, nullptr);
             // An item view takes its mouse input through its viewport, and visualRect answers in
             // viewport coordinates, so the click has to go there and not to the list widget.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualRect(list->model()->index(0, 0)).center());
             QApplication::processEvents();
             // The first student's score field opens on a click
             RowListView* scores = PaintedList::find(test.pane()->topViewController(), "scoreEntryTable");
             ASSERT_NE(scores, nullptr);
             ASSERT_TRUE(PaintedList::clickPart(scores, 0, 0));
         },
         {{"scoreField", "95"}},
         [] {
             return anyStored([] {
                 // The opening click takes row 0 of the exam table and this check takes the first
                 // exam of the store, so both need the seeded exam to come first, even when the
                 // exam form case has already saved another. With an empty list, value(0) gives a
                 // default exam instead of failing on the index.
                 const QString exam = StudentStore::shared().listExams().value(0).localId;
                 const QHash<QString, StudentScore> scores = StudentStore::shared().scoresMap(exam);
                 // The emptiness test has to come first, since cbegin() of an empty hash must not
                 // be dereferenced. Looking at one entry is enough because the class holds one
                 // student.
                 return !scores.isEmpty() && scores.cbegin()->score == 95;
             });
         },
         [] { return 0; }},
        {"comment",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("评语管理");
             // The editor is built here for the first student in the store and pushed directly, so
             // addStudent must have run before.
             test.pane()->push(
                 new CommentEditViewController(StudentStore::shared().list().value(0), std::nullopt));
             QApplication::processEvents();
         },
         {{"commentBodyArea", "认真负责，乐于助人。"}},
         [] {
             return anyStored([] {
                 const QString student = StudentStore::shared().list().value(0).localId;
                 // The case types only the body and chooses no kind, so the text is looked for
                 // under each kind, and a kind without a comment is passed over.
                 for (CommentKind kind : allCases<CommentKind>()) {
                     const std::optional<StudentComment> stored = StudentStore::shared().loadComment(student, kind);
                     if (stored && stored->body == "认真负责，乐于助人。") {
                         return true;
                     }
                 }
                 return false;
             });
         }},
        {"duty group",
         [] {},
         [](LeaveGuardFixture& test) {
             selectFeature("值日安排");
             pressIn(test.pane()->navigationBar(), "dutyManageButton");
             ASSERT_TRUE(ScreenTest::choosePopoverRow("管理小组"));
             pressIn(test.pane()->navigationBar(), "dutyAddGroupButton");
         },
         {{"dutyGroupName", "红星组"}},
         [] {
             return anyStored([] {
                 const QList<DutyGroup> all = DutyStore::shared().listGroups();
                 return std::any_of(all.cbegin(), all.cend(), [](const DutyGroup& g) { return g.title == "红星组"; });
             });
         }},
        {"work log", [] {}, barPath("工作留痕", {"workLogAddButton"}), {{"workLogTitleField", "李明家访"}},
         [] {
             return anyStored([] {
                 const QList<WorkLogRecord> all = WorkLogStore::shared().list(WorkLogRange::All);
                 return std::any_of(all.cbegin(), all.cend(), [](const WorkLogRecord& r) { return r.title == "李明家访"; });
             });
         }},
    };
}

} // namespace EditorCatalog
