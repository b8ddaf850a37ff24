#include "LeaveGuardFixture.h"
#include "attendance/AttendanceKindSettingsViewController.h"
#include "duty/DutyGroupedList.h"
#include "duty/DutyGroupsViewController.h"
#include "duty/DutyRolesViewController.h"
#include "points/PointSettingsRow.h"
#include "points/PointSettingsViewController.h"
#include "todos/TodoKindManageViewController.h"
#include "ui_kit/FocusRing.h"
#include "worklog/WorkLogKindManageViewController.h"
#include "worklog/WorkLogListViewController.h"
#include "worklog/WorkLogStore.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <functional>

namespace {

// A settings list as the teacher keeps it: its rows, the prompt that edits a
// row and the "+" that adds one.
struct SettingsList {
    const char* name;
    std::function<ViewController*()> open;
    // The names of the records, row by row.
    std::function<QStringList(ViewController*)> names;
    std::function<void(ViewController*, int row)> clickRow;
    QString addButton;
    QString editTitle;
    // What she types for a new record: its name, and its value where the
    // prompt asks for one.
    QStringList added;
    // What Delete asks about the record `name`.
    std::function<QStringList(const QString& name)> deleteQuestion;
    // The colour chosen after the name, where the list asks for one.
    QString colour = {};
};

template <typename Record> QStringList titlesOf(const QList<Record>& records)
{
    QStringList titles;
    for (const Record& record : records) {
        titles << record.title;
    }
    return titles;
}

void clickAt(QWidget* widget, const QPoint& point = {})
{
    for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(around)) {
            page->ensureWidgetVisible(widget);
        }
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, point.isNull() ? widget->rect().center() : point);
    QApplication::processEvents();
}

void clickItemRow(QAbstractItemView* view, int row)
{
    clickAt(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
}

// The point rules' rows, in the order they show.
QList<PointSettingsRow*> shownRules(ViewController* settings)
{
    QList<PointSettingsRow*> shown = settings->findChildren<PointSettingsRow*>(QStringLiteral("pointRuleRow"));
    shown.removeIf([](const PointSettingsRow* rule) { return !rule->isVisible(); });
    return shown;
}

QStringList kindDeleteQuestion(const QString& kind)
{
    return {QStringLiteral("删除「%1」？").arg(kind), QStringLiteral("已经记下的记录仍会保留。")};
}

template <typename Screen> SettingsList kindList(const char* name, QString addButton)
{
    return {name,
            [] { return new Screen; },
            [](ViewController* screen) { return titlesOf(static_cast<Screen*>(screen)->items()); },
            [](ViewController* screen, int row) { clickItemRow(static_cast<Screen*>(screen)->tableView(), row); },
            std::move(addButton),
            QStringLiteral("修改分类"),
            {QStringLiteral("学习活动")},
            kindDeleteQuestion};
}

QList<SettingsList> settingsLists()
{
    return {
        {"point rules",
         [] { return new PointSettingsViewController; },
         [](ViewController* screen) { return titlesOf(static_cast<PointSettingsViewController*>(screen)->rules()); },
         [](ViewController* screen, int row) { clickAt(shownRules(screen).at(row)); },
         QStringLiteral("pointRuleAddButton"),
         QStringLiteral("修改规则"),
         {QStringLiteral("小组合作"), QStringLiteral("3")},
         [](const QString& rule) {
             return QStringList{QStringLiteral("删除「%1」？").arg(rule), QStringLiteral("已经记下的积分仍会保留。")};
         }},
        kindList<WorkLogKindManageViewController>("work-log kinds", QStringLiteral("workLogKindAddButton")),
        kindList<TodoKindManageViewController>("to-do kinds", QStringLiteral("todoKindAddButton")),
        {"duty roles",
         [] { return new DutyRolesViewController; },
         [](ViewController* screen) { return titlesOf(static_cast<DutyRolesViewController*>(screen)->items()); },
         [](ViewController* screen, int row) {
             auto* list = screen->findChild<DutyGroupedList*>(QStringLiteral("dutyRolesTable"));
             clickAt(list->viewport(), list->rowRect(0, row).center());
         },
         QStringLiteral("dutyAddRoleButton"),
         QStringLiteral("编辑分工"),
         {QStringLiteral("擦窗")},
         [](const QString& role) { return QStringList{QStringLiteral("删除「%1」？").arg(role), QString()}; }},
        {"attendance kinds",
         [] { return new AttendanceKindSettingsViewController; },
         [](ViewController* screen) {
             return titlesOf(static_cast<AttendanceKindSettingsViewController*>(screen)->items());
         },
         [](ViewController* screen, int row) {
             clickItemRow(screen->findChild<QAbstractItemView*>(QStringLiteral("attendanceKindTable")), row);
         },
         QStringLiteral("attendanceKindAddButton"),
         QStringLiteral("修改名称"),
         {QStringLiteral("值日缺席")},
         kindDeleteQuestion,
         QStringLiteral("紫")},
    };
}

} // namespace

// The settings lists and the work log on the feature pane, which takes the
// keys from a click on an empty part of it: wherever the teacher acted on a
// record (she clicked it, edited it, added it, or left its editor without
// saving), the keys are on that record, its ring shows, and Enter and Delete
// reach it.
class SettingsListKeysTest : public LeaveGuardFixture {
protected:
    void SetUp() override
    {
        LeaveGuardFixture::SetUp();
        FocusRing::install();
    }

    // The keys of the main window, once the window manager made it active again.
    QWidget* keysAfterwards()
    {
        root->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    static QWidget* ringed()
    {
        const FocusRing* ring = FocusRing::current();
        return ring ? ring->widget() : nullptr;
    }

    // Stores a work-log record of each title, the last the newest, and opens
    // 工作留痕 from the sidebar.
    WorkLogListViewController* openWorkLogs(const QStringList& titles)
    {
        for (const QString& title : titles) {
            WorkLogRecord record = WorkLogRecord::blank(ClassStore::shared().currentClassId(), "homeVisit");
            record.title = title;
            WorkLogStore::shared().save(record);
            Clock::advance(1000);
        }
        clickSidebar("工作留痕");
        return qobject_cast<WorkLogListViewController*>(top());
    }

    // The duty groups 第1组, 第2组 and 第3组, listed.
    DutyGroupsViewController* openDutyGroups()
    {
        DutyStore::shared().replaceAllGroups({{"第1组", {}}, {"第2组", {}}, {"第3组", {}}});
        auto* groups = new DutyGroupsViewController;
        nav()->push(groups);
        QApplication::processEvents();
        return groups;
    }

    // The open prompt's title and first field.
    static QStringList promptShown()
    {
        QDialog* prompt = ScreenTest::shownTextPrompt();
        if (!prompt) {
            return {QStringLiteral("<no prompt>")};
        }
        return {prompt->findChild<QLabel*>(QStringLiteral("textPromptTitle"))->text(),
                prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"))->text()};
    }

    static void escapePrompt()
    {
        QDialog* prompt = ScreenTest::shownTextPrompt();
        ASSERT_NE(prompt, nullptr);
        QTest::keyClick(prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField")), Qt::Key_Escape);
        QApplication::processEvents();
    }

    // Types `texts` into the open prompt's fields and presses its "保存".
    static void savePrompt(const QStringList& texts)
    {
        QDialog* prompt = ScreenTest::shownTextPrompt();
        ASSERT_NE(prompt, nullptr);
        const QStringList fields{QStringLiteral("textPromptField"), QStringLiteral("textPromptSecondField")};
        for (qsizetype i = 0; i < texts.size(); ++i) {
            prompt->findChild<QLineEdit*>(fields.at(i))->setText(texts.at(i));
        }
        QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton")),
                          Qt::LeftButton);
        QApplication::processEvents();
    }

    static void saveRecord(const SettingsList& list, const QStringList& texts)
    {
        savePrompt(texts);
        if (!list.colour.isEmpty()) {
            EXPECT_TRUE(ScreenTest::choosePopoverRow(list.colour));
            QApplication::processEvents();
        }
    }

    // The keys are on the record `name` of `list`: its ring shows, Enter opens
    // its editor and Delete asks about it.
    void expectKeysOn(const SettingsList& list, const QString& name)
    {
        QWidget* keys = keysAfterwards();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(ringed(), keys);
        QTest::keyClick(keys, Qt::Key_Return);
        EXPECT_EQ(promptShown(), (QStringList{list.editTitle, name}));
        if (ScreenTest::shownTextPrompt()) {
            escapePrompt();
        }
        QTest::keyClick(keysAfterwards(), Qt::Key_Delete);
        EXPECT_EQ(answerAlert("取消"), list.deleteQuestion(name));
    }
};

// Tab from the rule she clicked goes to the next rule, which shows its ring.
TEST_F(SettingsListKeysTest, TabReachesTheNextRuleWithItsRing)
{
    auto* settings = new PointSettingsViewController;
    nav()->push(settings);
    QApplication::processEvents();
    clickAt(shownRules(settings).at(1));
    escapePrompt();

    QTest::keyClick(keysAfterwards(), Qt::Key_Tab);
    auto* row = qobject_cast<PointSettingsRow*>(QApplication::focusWidget());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->titleText().startsWith(settings->rules().at(2).title));
    EXPECT_EQ(ringed(), row);
}

// Back from a record's editor through "尚未保存" → "不保存", the keys are on
// the record she left: Down moves from it and Delete asks about it.
TEST_F(SettingsListKeysTest, AfterNotSavingTheKeysAreOnTheRecordSheLeft)
{
    WorkLogListViewController* list = openWorkLogs({"班会", "家访：刘洋", "家长会"});
    ASSERT_NE(list, nullptr);
    auto* table = list->findChild<QListWidget*>(QStringLiteral("workLogTable"));
    const int visit = int(titlesOf(list->items()).indexOf(QStringLiteral("家访：刘洋")));
    ASSERT_EQ(visit, 1);

    clickItemRow(table, visit);
    ASSERT_NE(top(), list);
    ASSERT_TRUE(ScreenTest::typeInto(top(), QStringLiteral("workLogTitleField"), QStringLiteral("家访：刘洋妈妈")));
    leave(Way::Escape);
    EXPECT_EQ(answerAlert("不保存"), unsavedAlert());
    ASSERT_EQ(top(), list);

    QWidget* keys = keysAfterwards();
    EXPECT_EQ(keys, table);
    EXPECT_EQ(table->currentRow(), visit);
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(answerAlert("取消"), QStringList({"删除这条留痕？", "家访：刘洋"}));
    QTest::keyClick(keysAfterwards(), Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), visit + 1);
}

// Back from a duty group's editor, the keys are on the group she opened, not
// on the first.
TEST_F(SettingsListKeysTest, BackFromAGroupsEditorTheKeysAreOnThatGroup)
{
    DutyGroupsViewController* groups = openDutyGroups();
    auto* list = groups->findChild<DutyGroupedList*>(QStringLiteral("dutyGroupsTable"));
    clickAt(list->viewport(), list->rowRect(0, 2).center());
    ASSERT_NE(top(), groups);

    pressBar("navigationBackButton");
    ASSERT_EQ(top(), groups);
    QWidget* keys = keysAfterwards();
    EXPECT_EQ(keys, list);
    EXPECT_EQ(list->currentItem(), list->item(2));
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(answerAlert("取消"), QStringList({"删除这个小组？", "第3组"}));
}

TEST_F(SettingsListKeysTest, TheKeysStayOnTheRowSheClickedEditedOrAdded)
{
    for (const SettingsList& list : settingsLists()) {
        SCOPED_TRACE(list.name);
        ViewController* screen = list.open();
        nav()->push(screen);
        QApplication::processEvents();
        const QString second = list.names(screen).at(1);

        // She clicks a row, and its editor opens; Escape closes it
        list.clickRow(screen, 1);
        EXPECT_EQ(promptShown(), (QStringList{list.editTitle, second}));
        escapePrompt();
        expectKeysOn(list, second);

        // She renames the row she clicked
        const QString renamed = second + QStringLiteral("二");
        list.clickRow(screen, 1);
        saveRecord(list, {renamed});
        expectKeysOn(list, renamed);

        // She adds a record with the bar's "+"
        pressBar(list.addButton);
        saveRecord(list, list.added);
        expectKeysOn(list, list.added.first());

        nav()->popToRoot();
        QApplication::processEvents();
    }
}

// However she saves a work-log record from its editor, new or changed, back
// on the list the keys are on it, scrolled into view: its ring shows, Enter
// opens it again and Delete asks about it.
TEST_F(SettingsListKeysTest, AfterSavingAWorkLogTheKeysAreOnIt)
{
    QStringList meetings;
    for (int i = 1; i <= 12; ++i) {
        meetings << QStringLiteral("班会 %1").arg(i);
    }
    WorkLogListViewController* list = openWorkLogs(meetings);
    ASSERT_NE(list, nullptr);
    auto* table = list->findChild<QListWidget*>(QStringLiteral("workLogTable"));

    struct Case {
        const char* name;
        // Opens the editor from the list, scrolled to its foot.
        std::function<void()> open;
        QString title;
        // Leaves the editor, storing what she typed.
        std::function<void()> save;
    };
    const auto saveButton = [this] { pressBar("workLogSaveBarButton"); };
    const auto addButton = [this] { pressBar("workLogAddButton"); };
    const QList<Case> cases{
        {"a new record, saved", addButton, QStringLiteral("家访：刘洋"), saveButton},
        {"a new record, kept through 尚未保存", addButton, QStringLiteral("家长会"),
         [this] {
             leave(Way::Escape);
             EXPECT_EQ(answerAlert("保存"), unsavedAlert());
         }},
        {"a record she changed", [&] { clickItemRow(table, table->count() - 1); }, QStringLiteral("班会 1：期初"),
         saveButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->scrollToBottom();
        c.open();
        ASSERT_NE(top(), list);
        ASSERT_TRUE(ScreenTest::typeInto(top(), QStringLiteral("workLogTitleField"), c.title));
        c.save();
        ASSERT_EQ(top(), list);

        QWidget* keys = keysAfterwards();
        EXPECT_EQ(keys, table);
        EXPECT_EQ(ringed(), table);
        const int row = table->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->items().at(row).title, c.title);
        EXPECT_TRUE(table->viewport()->rect().intersects(table->visualItemRect(table->item(row))));

        QTest::keyClick(keys, Qt::Key_Return);
        ASSERT_NE(top(), list);
        EXPECT_EQ(ScreenTest::inputText(top(), QStringLiteral("workLogTitleField")), c.title);
        pressBar("navigationBackButton");
        ASSERT_EQ(top(), list);
        QTest::keyClick(keysAfterwards(), Qt::Key_Delete);
        EXPECT_EQ(answerAlert("取消"), QStringList({"删除这条留痕？", c.title}));
    }
}

// After she adds a duty group, or changes one, in its editor, the keys are
// on that group: its ring shows, Enter opens it and Delete asks about it.
TEST_F(SettingsListKeysTest, AfterSavingADutyGroupTheKeysAreOnIt)
{
    DutyGroupsViewController* groups = openDutyGroups();
    auto* list = groups->findChild<DutyGroupedList*>(QStringLiteral("dutyGroupsTable"));

    const QList<std::pair<const char*, std::function<void()>>> cases{
        {"第4组", [this] { pressBar("dutyAddGroupButton"); }},
        {"红星组", [&] { clickAt(list->viewport(), list->rowRect(0, 1).center()); }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        open();
        ASSERT_NE(top(), groups);
        const QString title = QString::fromUtf8(name);
        ASSERT_TRUE(ScreenTest::typeInto(top(), QStringLiteral("dutyGroupName"), title));
        pressBar("dutyGroupSaveButton");
        ASSERT_EQ(top(), groups);

        QWidget* keys = keysAfterwards();
        EXPECT_EQ(keys, list);
        EXPECT_EQ(ringed(), list);
        int section = -1;
        int row = -1;
        ASSERT_TRUE(list->rowAt(list->currentRow(), section, row));
        EXPECT_EQ(groups->items().at(row).title, title);

        QTest::keyClick(keys, Qt::Key_Return);
        ASSERT_NE(top(), groups);
        EXPECT_EQ(ScreenTest::inputText(top(), QStringLiteral("dutyGroupName")), title);
        pressBar("navigationBackButton");
        ASSERT_EQ(top(), groups);
        QTest::keyClick(keysAfterwards(), Qt::Key_Delete);
        EXPECT_EQ(answerAlert("取消"), QStringList({"删除这个小组？", title}));
    }
}
