#include "ShellScreenTest.h"
#include "TabStops.h"
#include "attendance/AttendanceKindSettingsViewController.h"
#include "class_building/SceneryListViewController.h"
#include "countdowns/CountdownStore.h"
#include "homework/StudentQRRosterViewController.h"
#include "mistakes/MistakeStore.h"
#include "platform/UserDefaults.h"
#include "points/PointSettingsViewController.h"
#include "seating/SeatingViewController.h"
#include "shell/MacSidebarController.h"
#include "storage/ScoreExam.h"
#include "students/StudentDetailViewController.h"
#include "timetable/SwapAssistListViewController.h"
#include "timetable/TimetableSettingsViewController.h"
#include "todos/TodoShortcutSettingsViewController.h"
#include "todos/TodoStore.h"
#include "widget_shared/WidgetSettingsViewController.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <functional>

// Every screen of the sidebar, at the smallest window and at a large one.
namespace {

class SidebarScreensTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        fillWithLongRecords();
    }

    // Records whose texts are longer than any pane is wide.
    static void fillWithLongRecords()
    {
        const QString classId = ClassStore::shared().currentClassId();
        const QString longText =
            QStringLiteral("周五下午第三节课前把春季运动会报名表、体检回执和家长会签到表一起交到年级办公室");
        for (int i = 1; i <= 12; ++i) {
            addStudent(QStringLiteral("s%1").arg(i), classId);
            TeacherTodo todo = TeacherTodo::blank(classId);
            todo.title = longText;
            todo.isUrgent = true;
            todo.setDueDateTime(QDateTime::currentDateTime().addDays(i));
            TodoStore::shared().save(todo);
            CountdownRecord countdown = CountdownRecord::blank(classId, CountdownKind::Exam);
            countdown.title = longText;
            countdown.targetDate = QDate::currentDate().addDays(30 * i).toString(Qt::ISODate);
            CountdownStore::shared().save(countdown);
            MistakeRecord mistake = MistakeRecord::blank(classId, std::nullopt, Subject::math());
            mistake.title = longText;
            MistakeStore::shared().save(mistake);
            ScoreExam exam = ScoreExam::blank(classId);
            exam.title = longText;
            StudentStore::shared().saveExam(exam);
        }
    }

    // The scroll areas of `screen` that show a horizontal scroll bar, and the
    // lists whose rows are wider than the list. The
    // seat board is no list: it scrolls both ways like the classroom it draws.
    static QStringList scrollingSideways(QWidget* screen)
    {
        QStringList names;
        for (auto* area : screen->findChildren<QAbstractScrollArea*>()) {
            if (area->objectName() == QLatin1String("seatingGrid")) {
                continue;
            }
            // A list may hide its bar and still hold rows wider than what it shows.
            const bool widerRows =
                qobject_cast<QAbstractItemView*>(area) && area->horizontalScrollBar()->maximum() > 0;
            if (area->isVisibleTo(screen) &&
                (area->horizontalScrollBar()->isVisibleTo(screen) || widerRows)) {
                names.append(area->objectName().isEmpty()
                                 ? QString::fromLatin1(area->metaObject()->className())
                                 : area->objectName());
            }
        }
        return names;
    }
};

TEST_F(SidebarScreensTest, NoListIsWiderThanItsPane)
{
    // The smallest window, a large one, then the smallest again with every screen already built
    for (const QSize& size : {QSize(800, 520), QSize(1440, 900), QSize(800, 520)}) {
        root->resize(size);
        for (const MacSidebarSection& section : MacSidebarController::makeSections()) {
            for (const MacSidebarItem& item : section.items) {
                root->open(item.destination);
                ViewController* screen = top();
                UiTest::waitUntil([&] { return scrollingSideways(screen).isEmpty(); }, 400);
                EXPECT_EQ(scrollingSideways(screen), QStringList())
                    << item.title.toStdString() << " at " << size.width() << "x" << size.height();
            }
        }
    }
}

TEST_F(SidebarScreensTest, EveryTabStopIsSeenWithItsRing)
{
    // The seat board, not its first-visit question.
    UserDefaults::standard().setValue(QString::fromLatin1(SeatingViewController::didPromptLayoutKey), true);
    for (const MacSidebarSection& section : MacSidebarController::makeSections()) {
        for (const MacSidebarItem& item : section.items) {
            root->open(item.destination);
            ViewController* screen = top();
            QApplication::processEvents();
            const TabStops::Walk walk = TabStops::walk(screen, nav(), screen, 400);
            EXPECT_FALSE(walk.stops.isEmpty()) << item.title.toStdString();
            EXPECT_EQ(walk.faults, QStringList())
                << item.title.toStdString() << ": " << walk.stops.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(walk.outOfOrder, QStringList()) << item.title.toStdString();
        }
    }
}

// The screens the sidebar's screens open whose controls are made, or made
// again, after the screen: Tab still goes through them in the order they stand.
TEST_F(SidebarScreensTest, TheScreensTheyOpenTabInTheOrderTheyStand)
{
    const QString student = StudentStore::shared().list().first().localId;
    const QList<std::pair<const char*, std::function<ViewController*()>>> screens{
        {"课表设置", [] { return new TimetableSettingsViewController; }},
        {"待办快捷", [] { return new TodoShortcutSettingsViewController; }},
        {"班级二维码", [] { return new StudentQRRosterViewController; }},
        {"小组件设置", [] { return new WidgetSettingsViewController; }},
        {"积分设置", [] { return new PointSettingsViewController; }},
        {"考勤设置", [] { return new AttendanceKindSettingsViewController; }},
        {"调课助手", [] { return new SwapAssistListViewController; }},
        {"班级建设", [] { return new SceneryListViewController; }},
        {"学生详情", [student] { return new StudentDetailViewController(student); }},
    };
    for (const auto& [name, make] : screens) {
        SCOPED_TRACE(name);
        ViewController* screen = make();
        nav()->push(screen);
        QApplication::processEvents();

        const TabStops::Walk walk = TabStops::walk(screen, nav(), screen, 100);
        EXPECT_FALSE(walk.stops.isEmpty());
        EXPECT_EQ(walk.outOfOrder, QStringList()) << walk.stops.join(QStringLiteral(", ")).toStdString();
        nav()->popToRoot();
        QApplication::processEvents();
    }
}

} // namespace
