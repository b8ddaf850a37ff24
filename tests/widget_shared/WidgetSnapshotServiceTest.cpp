/*
 * Checks the snapshot that the widget shows: one line per module, each with a subtitle taken from
 * the stores, from a feature line source or from a fixed invitation. The tests fill the stores,
 * build the snapshot and look lines up by id. The clock is fixed, which makes the time stamp
 * predictable and lets two snapshots built one after the other compare equal.
 */
#include "StudentStoreFixture.h"
#include "class_building/SceneryStore.h"
#include "platform/Clock.h"
#include "platform/WidgetTimelines.h"
#include "todos/TodoStore.h"
#include "widget_shared/OstrelWidgetModuleDef.h"
#include "widget_shared/OstrelWidgetStore.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <gtest/gtest.h>

namespace {

class WidgetSnapshotServiceTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 1, 5), QTime(8, 3)));
        // The source is shared by the whole process. It is emptied before and after each test, so
        // that no test sees lines set by another.
        WidgetSnapshotService::setFeatureLineSource({});
    }

    void TearDown() override
    {
        WidgetSnapshotService::setFeatureLineSource({});
        StudentStoreFixture::TearDown();
    }

    static void addTodo(const QString& title, std::optional<QDate> due = std::nullopt, bool done = false)
    {
        TeacherTodo todo = TeacherTodo::blank(ClassStore::shared().currentClassId());
        todo.title = title;
        if (due) {
            todo.dueAt = QDateTime(*due, QTime(9, 0)).toMSecsSinceEpoch();
        }
        if (done) {
            todo.completedAt = Clock::nowMs();
        }
        TodoStore::shared().save(todo);
        Clock::setFixed(Clock::now().addSecs(1));
    }

    static QString line(const OstrelWidgetSnapshot& snapshot, const QString& id)
    {
        for (const OstrelWidgetLine& l : snapshot.lines) {
            if (l.id == id) {
                return l.subtitle;
            }
        }
        // Tells a line that is not there from one whose subtitle is empty.
        return QStringLiteral("<missing>");
    }
};

TEST_F(WidgetSnapshotServiceTest, AnEmptyClassGivesEveryLineItsInvitation)
{
    const OstrelWidgetSnapshot snapshot = WidgetSnapshotService::buildSnapshot();
    // Must stop the test on a mismatch, because the loop below indexes 15 lines.
    ASSERT_EQ(snapshot.lines.size(), 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(snapshot.lines[i].id, OstrelWidgetModuleDef::catalog()[i].id);
    }
    EXPECT_EQ(line(snapshot, "todo"), "暂无未完成待办");
    EXPECT_EQ(line(snapshot, "students"), "先添加学生档案");
    EXPECT_EQ(line(snapshot, "scenery"), "班训、荣誉、活动集中查看");
    EXPECT_EQ(line(snapshot, "grades"), "考试录入与学情分析");
    EXPECT_EQ(line(snapshot, "homework"), "打开 App 查看");
    EXPECT_EQ(snapshot.updatedAt, "01-05 08:03");
}

TEST_F(WidgetSnapshotServiceTest, NoClassReadsAsThisClassAndABlankNameAsUnnamed)
{
    db().execute("UPDATE school_classes SET name = '   '");
    EXPECT_EQ(WidgetSnapshotService::buildSnapshot().className, "未命名班级");

    db().execute("DELETE FROM school_classes");
    // The remembered id has to go along with the rows, so that the current class is really empty.
    // The check below makes sure of it before the snapshot is built.
    UserDefaults::standard().remove("kivora.current_class_id");
    ASSERT_TRUE(ClassStore::shared().currentClassId().isEmpty());
    const OstrelWidgetSnapshot snapshot = WidgetSnapshotService::buildSnapshot();
    EXPECT_EQ(snapshot.className, "本班");
    EXPECT_EQ(line(snapshot, "todo"), "暂无未完成待办");
}

TEST_F(WidgetSnapshotServiceTest, OpenTodosGoDatedFirstThenLatestChangedAndCountBeyondTwo)
{
    addTodo("只有一个");
    EXPECT_EQ(WidgetSnapshotService::todoSubtitle(), "只有一个");
    addTodo("做完了", std::nullopt, true);
    addTodo("最近改的");
    EXPECT_EQ(WidgetSnapshotService::todoSubtitle(), "最近改的；只有一个");
    addTodo("下周", QDate(2024, 1, 12));
    addTodo("明天", QDate(2024, 1, 6));
    EXPECT_EQ(WidgetSnapshotService::todoSubtitle(), "明天；下周 等 4 项");
}

TEST_F(WidgetSnapshotServiceTest, MottoStudentsAndFeatureLines)
{
    ClassBuildProfile card;
    card.motto = "勤学";
    SceneryStore::shared().saveProfile(card);
    for (int i = 1; i <= 40; ++i) {
        addStudent(QStringLiteral("学生%1").arg(i), QString::number(i));
    }
    // Answers for "swap" alone. For any other id it returns nothing, and "duty" then falls back to
    // its fixed text.
    WidgetSnapshotService::setFeatureLineSource([](const QString& id) -> std::optional<QString> {
        return id == "swap" ? std::optional<QString>("今天有 1 条调课") : std::nullopt;
    });
    const OstrelWidgetSnapshot snapshot = WidgetSnapshotService::buildSnapshot();
    EXPECT_EQ(line(snapshot, "scenery"), "班训：勤学");
    EXPECT_EQ(line(snapshot, "students"), "本班 40 名学生");
    EXPECT_EQ(line(snapshot, "swap"), "今天有 1 条调课");
    EXPECT_EQ(line(snapshot, "duty"), "打开 App 查看");
}

TEST_F(WidgetSnapshotServiceTest, PublishSavesTheSnapshotAndAsksOneReload)
{
    // The counter runs on across tests, so only the difference counts.
    const int reloads = WidgetTimelines::reloadCount();
    WidgetSnapshotService::publish();
    EXPECT_EQ(WidgetTimelines::reloadCount(), reloads + 1);
    const std::optional<OstrelWidgetSnapshot> saved = OstrelWidgetSnapshot::fromJson(
        UserDefaults::appGroup().value("ostrel.widget.snapshot").toByteArray());
    ASSERT_TRUE(saved.has_value());
    // Holds only because the clock stands still: the snapshot built here carries the same
    // updatedAt as the saved one.
    EXPECT_EQ(*saved, WidgetSnapshotService::buildSnapshot());
    EXPECT_FALSE(UserDefaults::standard().value("ostrel.widget.snapshot").isValid());
}

} // namespace
