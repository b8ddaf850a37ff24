/*
 * Drives the countdown list and its edit form as a teacher would and compares what they show with
 * what the store holds. Most tests arrange records through the store or directly in the database,
 * open a screen on the navigation stack, act on named child widgets, and then read the model's
 * roles, the alerts or the stored records. The clock stands at 5 March 2024, so the expected day
 * counts and texts are worked out from that day. Some tests also look at the workbench banner and
 * the widget subtitle, which must word a countdown as the list does.
 */
#include "NavigationStackFixture.h"
#include "PaintedListDriver.h"
#include "ScreenTestHelpers.h"
#include "countdowns/CountdownEditViewController.h"
#include "countdowns/CountdownListModel.h"
#include "countdowns/CountdownListViewController.h"
#include "countdowns/CountdownStore.h"
#include "platform/Clock.h"
#include "shell/MacRootSplitController.h"
#include "shell/WorkbenchStatusSources.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSwitchRow.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "widget_shared/WidgetSnapshotService.h"

#include <QLineEdit>
#include <QListView>
#include <QMenu>

class CountdownScreenTest : public NavigationStackFixture {
protected:
    QSize windowSize() const override { return {1000, 760}; }
    // The day all expected texts here count from; saved() repeats the same date, so the two must
    // change together.
    std::optional<QDateTime> fixedNow() const override { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); }
    bool waitsForActive() const override { return false; }

    static CountdownStore& countdowns() { return CountdownStore::shared(); }

    // Places the target date `days` from the fixed today, negative for the past, and returns the
    // record as read back from the store, not the one built here.
    CountdownRecord saved(const QString& title, int days, bool pinned = false, CountdownKind kind = CountdownKind::Exam,
                          bool yearly = false)
    {
        CountdownRecord record = CountdownRecord::blank(classId, kind);
        record.title = title;
        record.repeatsYearly = yearly;
        record.targetDate = QDate(2024, 3, 5).addDays(days).toString(Qt::ISODate);
        record.pinned = pinned;
        countdowns().save(record);
        return *countdowns().load(record.localId);
    }

    CountdownListViewController* openList() { return open(new CountdownListViewController); }

    CountdownEditViewController* openEdit(const CountdownRecord& record)
    {
        return open(new CountdownEditViewController(record));
    }

    // The name must belong to a QLabel somewhere below `scope`, since the result of the search is
    // used directly.
    static QString text(QWidget* scope, const QString& name) { return scope->findChild<QLabel*>(name)->text(); }

    // Emits valueChanged by hand after moving the selection, so the list is told of the choice as
    // it is after a click.
    static void chooseFilter(CountdownListViewController* list, int segment)
    {
        auto* filter = list->findChild<SegmentedControl*>("countdownFilter");
        filter->setSelectedIndex(segment);
        Q_EMIT filter->valueChanged(segment);
    }

    // Reads the model behind the table and not the painted rows, so the result is in display order
    // and covers rows scrolled out of view.
    static QStringList rows(CountdownListViewController* list, int role)
    {
        QStringList texts;
        QAbstractItemModel* model = list->findChild<QListView*>("countdownTable")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->index(row, 0).data(role).toString();
        }
        return texts;
    }

    // Writes the column directly, which also lets a test store text that is no date at all.
    void setBirthday(const QString& studentId, const QString& birthday)
    {
        db().execute("UPDATE students SET birthday = ? WHERE local_id = ?",
                     {SQLiteValue::text(birthday), SQLiteValue::text(studentId)});
    }

};

TEST_F(CountdownScreenTest, TheSidebarOpensAnEmptyListWhoseHeroOpensNothing)
{
    // This test builds the whole split window itself, because the list has to arrive through the
    // sidebar's feature notification; the fixture's own stack is not used.
    MacRootSplitController root;
    root.resize(1100, 760);
    root.show();
    StoreNotifications::postSelectFeature("倒数日");
    auto* list = qobject_cast<CountdownListViewController*>(root.detailNav()->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "倒数日");
    EXPECT_EQ(text(list, "countdownHeroTitle"), "倒数日");
    EXPECT_EQ(text(list, "countdownHeroDays"), "—");
    EXPECT_EQ(text(list, "countdownHeroMeta"), "记下期末、开学和学生生日，到点一眼能看清。");
    EXPECT_EQ(text(list, "countdownEmpty"), "没有即将到来的日子。点「+」添加考试、开学或节日。");
    // With no countdown to show, a click on the hero must leave the list on top.
    QTest::mouseClick(list->findChild<QWidget*>("countdownHero"), Qt::LeftButton);
    EXPECT_EQ(root.detailNav()->topViewController(), list);
}

TEST_F(CountdownScreenTest, FiltersHeroAndRowsFollowTheDays)
{
    // The four dates are 5, 3, 6 and 8 March. The hero takes the pinned one, 3 days off, although
    // 期中 is due today.
    saved("期中", 0);
    saved("春游", -2);
    saved("明天", 1);
    saved("置顶的", 3, true);
    CountdownListViewController* list = openList();
    EXPECT_EQ(text(list, "countdownHeroDays"), "3 天");
    EXPECT_EQ(text(list, "countdownHeroMeta"), "置顶的  ·  3/8");
    struct Case {
        int filter;
        QStringList titles;
    };
    // Segment 0 holds today and later, 1 today alone, and 2 everything with past days last. The
    // pinned record leads wherever it is listed, and the others follow by date.
    for (const Case& c : QList<Case>{{0, {"置顶的", "期中", "明天"}}, {1, {"期中"}}, {2, {"置顶的", "期中", "明天", "春游"}}}) {
        chooseFilter(list, c.filter);
        EXPECT_EQ(rows(list, Qt::DisplayRole), c.titles) << c.filter;
    }
    // Segment 2 is still chosen from the loop's last round, so these columns line up with its four
    // titles; 春游 at -2 days reads as 2 and 天前, without a sign.
    EXPECT_EQ(rows(list, CountdownListModel::DaysTextRole), QStringList({"3", "今", "1", "2"}));
    EXPECT_EQ(rows(list, CountdownListModel::UnitTextRole), QStringList({"天后", "天", "天后", "天前"}));
    EXPECT_EQ(rows(list, CountdownListModel::PinTextRole).first(), "置顶");
    QMenu* menu = list->contextMenuFor(0);
    EXPECT_EQ(menu->actions().at(0)->text(), "取消置顶");
    // Row 0 is the pinned record, and the second action of its menu takes it out of the list.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(rows(list, Qt::DisplayRole), QStringList({"期中", "明天", "春游"}));

    // The list is already open here, so the import has to reach it without reopening. From 5 March
    // to 10 March makes the 5 days in the text.
    const QString zhang = addStudent("张三", "1");
    setBirthday(zhang, "2015-03-10");
    countdowns().importStudentBirthdays();
    EXPECT_TRUE(rows(list, CountdownListModel::MetaTextRole).contains("生日  ·  3/10  ·  每年  ·  还有 5 天"));
}

// A date that cannot be read counts no days: the row says so in grey
// instead of a red "今天".
TEST_F(CountdownScreenTest, ADateThatCannotBeReadShowsANeutralBadge)
{
    // Saved with a good date first and damaged in the table afterwards. 2024-02-30 has the right
    // shape, but there is no such day.
    const CountdownRecord broken = saved("坏日期", 0);
    db().execute("UPDATE countdown_records SET target_date = '2024-02-30' WHERE local_id = ?",
                 {SQLiteValue::text(broken.localId)});
    saved("期中", 0);
    CountdownListViewController* list = openList();
    // Segment 2 also lists what is not upcoming, and the readable date sorts ahead of the damaged
    // one.
    chooseFilter(list, 2);
    ASSERT_EQ(rows(list, Qt::DisplayRole), QStringList({"期中", "坏日期"}));
    EXPECT_EQ(rows(list, CountdownListModel::DaysTextRole), QStringList({"今", "—"}));
    EXPECT_EQ(rows(list, CountdownListModel::UnitTextRole), QStringList({"天", ""}));
    QAbstractItemModel* model = list->findChild<QListView*>("countdownTable")->model();
    // Row 1 is the damaged record; its badge must take the subtitle colour.
    EXPECT_EQ(model->index(1, 0).data(CountdownListModel::DaysColorRole).value<QColor>(),
              AppTheme::Colors::subtitle().color());
    EXPECT_TRUE(rows(list, CountdownListModel::MetaTextRole).last().endsWith("日期无效"));
}

TEST_F(CountdownScreenTest, APresetOpensAFilledFormAndBackLeavesTheListAsItWas)
{
    CountdownListViewController* list = openList();
    auto* presets = list->findChild<ChipRow*>("countdownPresets");
    // Looks the chip up by title, so the test does not depend on the order of the presets; -1
    // means it was not found.
    int national = -1;
    for (int i = 0; i < presets->count(); ++i) {
        national = presets->items().at(i).title == "国庆" ? i : national;
    }
    ASSERT_GE(national, 0);
    QTest::mouseClick(presets->chip(national), Qt::LeftButton);
    auto* form = qobject_cast<CountdownEditViewController*>(nav->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<LabeledField*>("countdownTitleField")->textField()->text(), "国庆");
    EXPECT_EQ(form->findChild<LabeledOptionField*>("countdownKindField")->selectedValue(), "节日");
    EXPECT_TRUE(form->findChild<LabeledSwitchRow*>("countdownYearlyRow")->isOn());
    // In March the coming 1 October is still in the same year.
    EXPECT_EQ(form->findChild<LabeledDateField*>("countdownDateField")->dateString(), "2024-10-01");
    // Leaving without saving must store nothing: the preset fills the form, not the database.
    nav->pop();
    EXPECT_TRUE(countdowns().list().isEmpty());
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(CountdownScreenTest, BirthdayImportSaysWhatItDid)
{
    CountdownListViewController* list = openList();
    list->importBirthdays();
    EXPECT_EQ(ScreenTest::answerAlert(),
              QStringList({"没有可导入的生日", "请先在学生档案填写出生日期。已导入过的不会重复。"}));
    // Gives three students the birthdays 1, 2 and 3 May 2015, which are the 3 written in the
    // message below.
    for (int i = 0; i < 3; ++i) {
        setBirthday(addStudent(QStringLiteral("学生%1").arg(i), QString::number(i + 1)), "2015-05-0" + QString::number(i + 1));
    }
    // A birthday that is filled in but unreadable is counted apart from the imported ones and does
    // not stop them.
    setBirthday(addStudent("不明", "9"), "去年夏天");
    list->importBirthdays();
    EXPECT_EQ(ScreenTest::answerAlert(),
              QStringList({"已导入", "写入 3 位学生的生日，每年自动循环。\n另有 1 位学生的出生日期无法识别，未导入。"}));
    // Moving the table away makes the import fail in the database. It is renamed back at the end
    // so that whatever runs after finds it again.
    db().execute("ALTER TABLE countdown_records RENAME TO countdown_away");
    list->importBirthdays();
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "无法导入");
    db().execute("ALTER TABLE countdown_away RENAME TO countdown_records");
}

// Two 刘洋 give two birthdays titled alike: each row carries its student's
// number, while the stored titles stay as the import wrote them.
TEST_F(CountdownScreenTest, TwoBirthdaysTitledAlikeCarryTheirStudentsNumbers)
{
    // The birthdays are a month apart, so the order of the rows is fixed by date: 10 March, 10
    // April, 10 May.
    setBirthday(addStudent("刘洋", "2024004"), "2015-03-10");
    setBirthday(addStudent("刘洋", "2024017"), "2015-04-10");
    setBirthday(addStudent("王芳", "2024002"), "2015-05-10");
    countdowns().importStudentBirthdays();
    CountdownListViewController* list = openList();
    EXPECT_EQ(rows(list, Qt::DisplayRole),
              QStringList({"刘洋的生日（2024004）", "刘洋的生日（2024017）", "王芳的生日"}));
    EXPECT_EQ(text(list, "countdownHeroMeta"), "刘洋的生日（2024004）  ·  3/10");
    QStringList stored;
    for (const CountdownRecord& record : countdowns().list()) {
        stored << record.title;
    }
    // Both stored titles are still the plain one, so the number is added for display.
    EXPECT_EQ(stored.count("刘洋的生日"), 2);
}

// 置顶 and 取消置顶 move the record the teacher acted on; the keys move with
// it, so Delete then asks about that record by name and deletes it, not the
// one that took its place.
TEST_F(CountdownScreenTest, PinningMovesTheKeysWithTheRecordAndDeleteNamesIt)
{
    // Given five birthdays, two 刘洋 and two 王芳 among them, 孙强's the third
    setBirthday(addStudent("刘洋", "2024004"), "2015-03-08");
    setBirthday(addStudent("刘洋", "2024017"), "2015-03-09");
    setBirthday(addStudent("孙强", "2024020"), "2015-03-10");
    setBirthday(addStudent("王芳", "2024001"), "2015-03-11");
    setBirthday(addStudent("王芳", "2024002"), "2015-03-12");
    countdowns().importStudentBirthdays();
    CountdownListViewController* list = openList();
    auto* table = list->findChild<RowListView*>("countdownTable");
    ASSERT_EQ(rows(list, Qt::DisplayRole).at(2), "孙强的生日");

    // Pinning lifts row 2 to the top, and unpinning returns it to its place by date. The first
    // step answers 取消 so that the record is still there for the second, which deletes it.
    const struct {
        const char* action;
        int from;
        int to;
        QString answer;
    } steps[] = {{"置顶", 2, 0, "取消"}, {"取消置顶", 0, 2, "删除"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        // When she pins (or unpins) 孙强's birthday from its menu
        ASSERT_TRUE(PaintedList::choose(
            PaintedList::rightClick(table, step.from, list, "countdownRowActions"), step.action));
        ASSERT_EQ(rows(list, Qt::DisplayRole).at(step.to), "孙强的生日");

        // Then it is still the selected row, and Delete asks about it by name
        EXPECT_EQ(table->currentIndex().row(), step.to);
        EXPECT_TRUE(table->selectionModel()->isSelected(table->currentIndex()));
        // The key is sent to the table without clicking a row first, so it acts on whichever row
        // the pin left current.
        QTest::keyClick(table, Qt::Key_Delete);
        EXPECT_EQ(ScreenTest::answerAlert(step.answer), QStringList({"删除「孙强的生日」？", ""}));
    }

    // And deleting removed 孙强's birthday alone
    EXPECT_EQ(rows(list, Qt::DisplayRole), QStringList({"刘洋的生日（2024004）", "刘洋的生日（2024017）",
                                                        "王芳的生日（2024001）", "王芳的生日（2024002）"}));
}

// The number follows the student a birthday is for, as her name does
// everywhere: there whenever the class has another of her name, whatever the
// other countdowns are, and nowhere once she is the only one. The birthday of
// one who left, while another of her name stays, says she is gone. A title
// that does not name her (a 家长会 about one 刘洋) is not hers to tell apart.
TEST_F(CountdownScreenTest, ATitleNamingAStudentCarriesTheNumberWhereTheClassSharesTheName)
{
    // Returns the student's id so that a case can later make that same student leave.
    const auto birthdayOf = [this](const QString& name, const QString& number, const QString& day) {
        const QString id = addStudent(name, number);
        setBirthday(id, day);
        return id;
    };
    // A student whose row is marked synced before deletion keeps a row marked as deleted;
    // otherwise the row is removed. The list has to word both the same way.
    const auto leaves = [](const QString& id, bool rowKept) {
        if (rowKept) {
            setSyncStatus("students", id, "synced");
        }
        StudentStore::shared().deleteStudent(id);
    };
    // `rows` is the expected list from the top, and `line` the text for its first entry on the
    // banner and the widget.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QStringList rows;
        QString line;
    };
    // In each case the first row falls on 10 March, which is why the 5 days here and the 3/10
    // checked in the loop are the same throughout.
    const Case cases[] = {
        {"one of two 刘洋 has a birthday",
         [&] {
             birthdayOf("刘洋", "2024004", "2015-03-10");
             addStudent("刘洋", "2024017");
             countdowns().importStudentBirthdays();
         },
         {"刘洋的生日（2024004）"},
         "刘洋的生日（2024004）  还有 5 天"},
        {"the other 刘洋's birthday was deleted",
         [&] {
             birthdayOf("刘洋", "2024004", "2015-03-10");
             birthdayOf("刘洋", "2024017", "2015-04-10");
             countdowns().importStudentBirthdays();
             // The last record is the April birthday, so one birthday is left while both students
             // stay in the class.
             countdowns().deleteRecord(countdowns().list().last().localId);
         },
         {"刘洋的生日（2024004）"},
         "刘洋的生日（2024004）  还有 5 天"},
        {"a 家长会 about one of two 刘洋",
         [&] {
             // Takes the current class from the store, because the loop has switched to a class of
             // its own and the fixture's classId names another.
             CountdownRecord meeting =
                 CountdownRecord::blank(ClassStore::shared().currentClassId(), CountdownKind::Other);
             meeting.title = "家长会";
             meeting.targetDate = "2024-03-10";
             meeting.studentLocalId = addStudent("刘洋", "2024004");
             addStudent("刘洋", "2024017");
             countdowns().save(meeting);
         },
         {"家长会"},
         "家长会  还有 5 天"},
        {"a 王芳 left, her row kept",
         [&] {
             // Once 2024009 has left, one 王芳 is present and needs no number; the birthday of the
             // other is marked as deleted to tell them apart.
             birthdayOf("王芳", "2024008", "2015-03-10");
             const QString gone = birthdayOf("王芳", "2024009", "2015-04-10");
             countdowns().importStudentBirthdays();
             leaves(gone, true);
         },
         {"王芳的生日", "王芳（已删除）的生日"},
         "王芳的生日  还有 5 天"},
        {"a 王芳 left, her row removed",
         [&] {
             birthdayOf("王芳", "2024008", "2015-03-10");
             const QString gone = birthdayOf("王芳", "2024009", "2015-04-10");
             countdowns().importStudentBirthdays();
             leaves(gone, false);
         },
         {"王芳的生日", "王芳（已删除）的生日"},
         "王芳的生日  还有 5 天"},
        {"the 王芳 who left comes first",
         [&] {
             // Here the earlier birthday belongs to the one who left, so her marked title also has
             // to reach the hero, the banner and the widget.
             const QString gone = birthdayOf("王芳", "2024008", "2015-03-10");
             birthdayOf("王芳", "2024009", "2015-04-10");
             countdowns().importStudentBirthdays();
             leaves(gone, false);
         },
         {"王芳（已删除）的生日", "王芳的生日"},
         "王芳（已删除）的生日  还有 5 天"},
        {"the only 李明 left",
         [&] {
             // No one else has her name, so there is nothing to tell apart and the title gets no
             // mark.
             const QString gone = birthdayOf("李明", "2024010", "2015-03-10");
             countdowns().importStudentBirthdays();
             leaves(gone, false);
         },
         {"李明的生日"},
         "李明的生日  还有 5 天"},
        {"a removed 刘洋's 家长会 whose title names another present student too",
         [&] {
             // Another 刘洋 stays in the class and the linked one leaves, yet this title must come
             // through unchanged, with neither a number nor a deletion mark.
             addStudent("王芳", "2024008");
             addStudent("刘洋", "2024004");
             CountdownRecord meeting =
                 CountdownRecord::blank(ClassStore::shared().currentClassId(), CountdownKind::Other);
             meeting.title = "王芳和刘洋的家长会";
             meeting.targetDate = "2024-03-10";
             const QString gone = addStudent("刘洋", "2024017");
             meeting.studentLocalId = gone;
             countdowns().save(meeting);
             leaves(gone, false);
         },
         {"王芳和刘洋的家长会"},
         "王芳和刘洋的家长会  还有 5 天"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh class for each case keeps students and countdowns of earlier cases from sharing
        // names with this one. It has to be current before arrange() runs, as the records go into
        // the current class.
        SchoolClass own = SchoolClass::blank();
        own.name = c.what;
        ClassStore::shared().switchTo(ClassStore::shared().save(own).localId);
        c.arrange();
        CountdownListViewController* list = openList();
        EXPECT_EQ(rows(list, Qt::DisplayRole), c.rows);
        EXPECT_EQ(text(list, "countdownHeroMeta"), c.rows.first() + "  ·  3/10");
        // The banner and the widget must agree with the list, so that one countdown is not named
        // differently in two places.
        EXPECT_EQ(WorkbenchStatusSources::shared().countdownBanner(), c.line);
        EXPECT_EQ(WidgetSnapshotService::subtitle("countdown"), c.line);
        nav->pop();
    }
}

TEST_F(CountdownScreenTest, TheFormPreviewsTurnsYearlyOnAndRefusesWhatCannotBeSaved)
{
    // A blank record starts on the fixed today, hence the preview of zero days; it has nothing to
    // delete yet, so the delete button is hidden.
    CountdownEditViewController* form = openEdit(CountdownRecord::blank(classId, CountdownKind::Other));
    EXPECT_EQ(form->title(), "新建倒数日");
    EXPECT_EQ(form->findChild<LabeledOptionField*>("countdownKindField")->selectedValue(), "其他");
    EXPECT_EQ(form->findChild<LabeledDateField*>("countdownDateField")->dateString(), "2024-03-05");
    EXPECT_FALSE(form->findChild<LabeledSwitchRow*>("countdownYearlyRow")->isOn());
    EXPECT_FALSE(form->findChild<LabeledSwitchRow*>("countdownPinnedRow")->isOn());
    EXPECT_EQ(form->findChild<LabeledMultiStudentField*>("countdownStudentField")->selectedIds(), QStringList());
    EXPECT_FALSE(form->findChild<QWidget*>("countdownDeleteButton")->isVisible());
    EXPECT_EQ(text(form, "countdownPreview"), "预览：就是今天");

    auto* kind = form->findChild<LabeledOptionField*>("countdownKindField");
    // Choosing 生日 turns the yearly switch on, and going on to 考试 does not turn it off again.
    for (const QString& title : {QStringLiteral("生日"), QStringLiteral("考试")}) {
        kind->applySelection(title);
        kind->onChange();
        EXPECT_TRUE(form->findChild<LabeledSwitchRow*>("countdownYearlyRow")->isOn()) << title.toStdString();
    }
    // Yearly has to be off for this preview: a repeating 2 March would move on to 2025 and count
    // forward instead of showing 3 days past.
    form->findChild<LabeledSwitchRow*>("countdownYearlyRow")->setOn(false);
    form->findChild<LabeledDateField*>("countdownDateField")->setDateString(QStringLiteral("2024-03-02"));
    form->refreshPreview();
    EXPECT_EQ(text(form, "countdownPreview"), "预览：已过 3 天");

    // Spaces alone count as no name.
    form->findChild<LabeledField*>("countdownTitleField")->textField()->setText("   ");
    form->saveTap();
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"无法保存", "请填写名称，例如：期末考试"}));

    // Has a proper title, so the date is what the form refuses. The unreadable text leaves the
    // date field empty instead of showing some other day.
    CountdownRecord broken = CountdownRecord::blank(classId, CountdownKind::Exam);
    broken.title = "坏日期";
    broken.targetDate = "明年";
    form = openEdit(broken);
    EXPECT_EQ(form->findChild<LabeledDateField*>("countdownDateField")->dateString(), std::nullopt);
    form->saveTap();
    EXPECT_EQ(ScreenTest::answerAlert(), QStringList({"无法保存", "请选择日期"}));
}

TEST_F(CountdownScreenTest, EditingDeletesOnlyAfterConfirmingAndKeepsStudentsOfAnUnreadableRoster)
{
    const QString zhang = addStudent("张三", "1");
    CountdownRecord record = CountdownRecord::blank(classId, CountdownKind::Exam);
    record.title = "期末";
    record.studentLocalId = zhang;
    countdowns().save(record);
    // The students table is away just while the form is built, so the form opens without a roster.
    // It is back before saving, and the save must keep the student it could not list.
    db().execute("ALTER TABLE students RENAME TO students_away");
    CountdownEditViewController* form = openEdit(*countdowns().load(record.localId));
    db().execute("ALTER TABLE students_away RENAME TO students");
    EXPECT_EQ(form->title(), "编辑倒数日");
    form->saveTap();
    EXPECT_EQ(countdowns().load(record.localId)->studentLocalId, zhang);

    form = openEdit(*countdowns().load(record.localId));
    form->deleteTap();
    // Cancelling keeps the record and the form, so the same form can ask a second time below.
    EXPECT_EQ(ScreenTest::answerAlert("取消").value(0), "删除这个倒数日？");
    EXPECT_EQ(countdowns().list().size(), 1);
    form->deleteTap();
    ScreenTest::answerAlert("删除");
    EXPECT_TRUE(countdowns().list().isEmpty());
    // Compares the pointer without using it, since the form has left the stack and may be gone.
    EXPECT_NE(nav->topViewController(), form);
}
