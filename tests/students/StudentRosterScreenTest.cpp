/*
 * Exercises the roster page as a user would, with typed searches, mouse and key events, popovers
 * and alerts, and compares the cells it shows with what the store holds. Most tests save students
 * first and then open the page, because opening it is what loads the rows. Changes made afterwards
 * reach it by a notification, a class switch, a settings save or an explicit reload. Some tests
 * write to the database directly to create states the store's normal path would not give them. The
 * helpers turn rows into names, cells and rectangles, so the tests seldom depend on fixed
 * positions.
 */
#include "StudentScreenTest.h"
#include "platform/UserDefaults.h"
#include "points/PointStore.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"
#include "storage/StudentRosterSort.h"
#include "students/StudentListCell.h"
#include "students/StudentManageViewController.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QToolTip>

class StudentRosterScreenTest : public StudentScreenTest {
protected:
    // A student with a first guardian, saved through the store.
    static QString addWithGuardian(const QString& name, const QString& number, const QString& guardianName,
                                   const QString& phone, Gender gender = Gender::Male)
    {
        StudentAggregate student = newStudent(name, number);
        student.profile.gender = gender;
        // With both name and phone empty the guardian list stays as newStudent left it, which is
        // how the tests get a student without a phone.
        if (!guardianName.isEmpty() || !phone.isEmpty()) {
            student.guardians = {StudentStoreFixture::guardian(student, guardianName, phone)};
        }
        store().save(student);
        return student.profile.localId;
    }

    StudentManageViewController* openRoster() { return open(new StudentManageViewController); }

    static QStringList names(StudentManageViewController* roster)
    {
        QStringList shown;
        for (int row = 0; row < roster->rowCount(); ++row) {
            shown << roster->cellAt(row)->nameText();
        }
        return shown;
    }

    // Finds the first row with this name, so it cannot tell namesakes apart. An absent name gives
    // an empty optional, which callers must not dereference.
    static std::optional<StudentListCell> cellNamed(StudentManageViewController* roster, const QString& name)
    {
        for (int row = 0; row < roster->rowCount(); ++row) {
            if (roster->cellAt(row)->nameText() == name) {
                return roster->cellAt(row);
            }
        }
        return std::nullopt;
    }

    // The rectangle is in viewport coordinates, which is what the mouse, tool tip and context menu
    // events below need.
    static QRect rowRect(StudentManageViewController* roster, int row)
    {
        return roster->tableView()->visualRect(roster->tableView()->model()->index(row, 0));
    }

    // Replaces the keyword instead of adding to it, and an empty text just clears the search.
    // Events are processed so the rows are up to date when the caller reads them.
    static void type(StudentManageViewController* roster, const QString& text)
    {
        auto* search = roster->findChild<QLineEdit*>("studentSearchBar");
        search->clear();
        typeInto(search, text);
        QApplication::processEvents();
    }

    // The title must match the popover entry exactly. The order in use carries " ✓", so this works
    // with a bare title only for an order that is not current.
    void chooseOrder(const QString& title)
    {
        pressBar("studentSortButton");
        pickInPopover(title);
    }
};

TEST_F(StudentRosterScreenTest, TheSidebarAndTheWorkbenchOpenTheRoster)
{
    // The router needs the features installed before it can make a page for a title.
    FeatureWiring::ensureInstalled();
    for (const char* title : {"学生管理", "学生档案"}) {
        // The test owns the page here, since it is never pushed onto a navigation stack.
        std::unique_ptr<ViewController> root(FeatureRouter::makeRoot(FeatureDestination::forTitle(title)));
        EXPECT_NE(qobject_cast<StudentManageViewController*>(root.get()), nullptr) << title;
        // Both entries lead to the same page, so its title is 学生管理 even when it was opened as
        // 学生档案.
        EXPECT_EQ(root->title(), "学生管理");
    }
}

TEST_F(StudentRosterScreenTest, EmptyClassShowsTheGuideUntilAnyKeywordIsTyped)
{
    StudentManageViewController* roster = openRoster();
    EXPECT_EQ(top()->title(), "学生管理");
    ASSERT_TRUE(roster->emptyView()->isVisible());
    const QString guide = roster->findChild<QLabel*>("studentEmptyText")->text();
    for (const char* part : {"还没有学生档案", "第一步：点左上角「表格」→「自定义列」，勾选需要的字段",
                             "第四步：回到「表格」→「导入表格」，选择填好的文件"}) {
        EXPECT_TRUE(guide.contains(QString::fromUtf8(part))) << part;
    }
    // The class is still empty and nothing matches, yet the guide goes away: it belongs to an
    // empty class without a keyword, not to an empty search result.
    type(roster, "x");
    EXPECT_FALSE(roster->emptyView()->isVisible());
    type(roster, "");
    EXPECT_TRUE(roster->emptyView()->isVisible());

    // Adding a student elsewhere reloads the roster through the notification.
    addStudent("张三", "1");
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    EXPECT_FALSE(roster->emptyView()->isVisible());
    EXPECT_EQ(names(roster), QStringList({"张三"}));
}

TEST_F(StudentRosterScreenTest, SearchMatchesNamesNumbersAndPhonesAndTakesPercentLiterally)
{
    addWithGuardian("张三", "12", "张父", "13800000001");
    addWithGuardian("李四", "10", "王母", "13900000002");
    addStudent("百分%之", "30");
    StudentManageViewController* roster = openRoster();
    // Sorted by number, so 10 comes before 12 although 张三 was saved first.
    EXPECT_EQ(names(roster), QStringList({"李四", "张三", "百分%之"}));
    const struct {
        const char* keyword;
        // "12" finds a student number, "王母" a guardian's name and "13900" part of a phone. As a
        // pattern wildcard "%" would match all three students, but only the name containing it may
        // show.
        QStringList shown;
    } cases[] = {{"张", {"张三"}},    {"12", {"张三"}},   {"王母", {"李四"}},
                 {"13900", {"李四"}}, {"%", {"百分%之"}}, {"无此人", {}}};
    for (const auto& c : cases) {
        type(roster, QString::fromUtf8(c.keyword));
        EXPECT_EQ(names(roster), c.shown) << c.keyword;
    }
    // The last keyword matched nobody, and even then the guide stays hidden.
    EXPECT_FALSE(roster->emptyView()->isVisible());
}

TEST_F(StudentRosterScreenTest, RowsShowMetaAndGuardianLinesAndOnlyRealPhonesCall)
{
    StudentAggregate withFamily = newStudent("张三", "12");
    withFamily.profile.familySituations = {FamilySituation::SingleParent, FamilySituation::LeftBehind};
    GuardianRecord father = GuardianRecord::blank(withFamily.profile.localId, 0);
    father.name = "张父";
    father.phone = "13800000001";
    withFamily.guardians = {father};
    store().save(withFamily);
    addWithGuardian("李娜", "13", "", "", Gender::Female);
    const QString blankPhone = addWithGuardian("王五", "14", "王父", "13800000002");
    // Written past the store so that the phone holds only spaces. The row must then read as having
    // no guardian, although the name 王父 is still stored.
    db().execute("UPDATE student_guardians SET phone = '  ' WHERE student_local_id = ?",
                 {SQLiteValue::text(blankPhone)});
    // A blank relation, by contrast, keeps the guardian on the row and falls back to the general
    // word 家长.
    const QString noRelation = addWithGuardian("赵六", "15", "赵母", "13800000003");
    db().execute("UPDATE student_guardians SET relation = ' ' WHERE student_local_id = ?",
                 {SQLiteValue::text(noRelation)});

    StudentManageViewController* roster = openRoster();
    const auto zhang = cellNamed(roster, "张三");
    // Family situations are joined with 、 as the last part. 李娜 has none, and her line ends after
    // the number without a trailing separator.
    EXPECT_EQ(zhang->metaText(), "男 · 汉族 · 学号 12 · 单亲、留守");
    EXPECT_EQ(zhang->guardianText(), "父亲 张父  13800000001");
    EXPECT_TRUE(zhang->showsPhoneButton());
    EXPECT_EQ(cellNamed(roster, "李娜")->metaText(), "女 · 汉族 · 学号 13");
    EXPECT_EQ(cellNamed(roster, "赵六")->guardianText(), "家长 赵母  13800000003");
    for (const char* name : {"李娜", "王五"}) {
        EXPECT_EQ(cellNamed(roster, name)->guardianText(), "未填写监护人") << name;
        EXPECT_FALSE(cellNamed(roster, name)->showsPhoneButton()) << name;
    }

    // The phone button offers the number as stored.
    QListView* table = roster->tableView();
    // The button is painted by the cell and is no widget of its own, so the click goes to the
    // viewport at the place computed from the row's rectangle.
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {},
        StudentListCell::phoneButtonRect(rowRect(roster, names(roster).indexOf("张三"))).center());
    QMessageBox* prompt = UiTest::waitForMessageBox(5000);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->objectName(), "phonePrompt");
    EXPECT_EQ(prompt->text(), "13800000001");
    prompt->close();
    QApplication::processEvents();

    // The row menu's "电话" without a guardian answers with the hint.
    const QPoint at = rowRect(roster, names(roster).indexOf("李娜")).center();
    // The event is sent straight to the viewport with both local and global positions, as the menu
    // is tied to the row under the pointer.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &rightClick);
    auto* menu = roster->findChild<QMenu*>("studentRowMenu");
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (QAction* action : menu->actions()) {
        offered << action->text();
    }
    EXPECT_EQ(offered, QStringList({"电话", "删除"}));
    // Triggering the action stands in for picking 电话. The menu is closed before the alert is
    // answered.
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_EQ(answerAlert(), QStringList({"提示", "暂无家长电话"}));
}

TEST_F(StudentRosterScreenTest, ThePhonePlaceAnswersOnlyOnARowThatShowsThePhone)
{
    addWithGuardian("张三", "1", "张父", "13800000001");
    addWithGuardian("李娜", "2", "", "");
    StudentManageViewController* roster = openRoster();
    QString opened;
    // Stands in for the archive page and records whose archive was asked for, so a click on the
    // row can be told from a click on the phone.
    ScreenRegistry::shared().studentDetail = [&opened](const QString& localId) {
        opened = localId;
        return new ViewController;
    };
    QListView* table = roster->tableView();
    const struct {
        const char* name;
        bool callable;
    } rows[] = {{"张三", true}, {"李娜", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The place is computed from the row alone, so it exists for 李娜 too, where no phone is
        // drawn and the same point must act as ordinary row.
        const QPoint at =
            StudentListCell::phoneButtonRect(rowRect(roster, names(roster).indexOf(row.name))).center();

        // The tool tip
        QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == "电话", row.callable);
        // Hidden again so that the tip of 张三 cannot still be visible when 李娜 is checked.
        QToolTip::hideText();

        // The pointer over it
        QMouseEvent move(QEvent::MouseMove, at, table->viewport()->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(table->viewport(), &move);
        EXPECT_EQ(table->viewport()->cursor().shape() == Qt::PointingHandCursor, row.callable);

        // The click: the phone prompt, or the student's archive as anywhere else on the row
        opened.clear();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        // Where no prompt is expected the whole wait is spent, so it is kept to 300 ms. Where one
        // is expected it may take up to 3 seconds.
        QMessageBox* prompt = UiTest::waitForMessageBox(row.callable ? 3000 : 300);
        EXPECT_EQ(prompt != nullptr, row.callable);
        if (prompt) {
            prompt->close();
            QApplication::processEvents();
        }
        // The two outcomes exclude each other: a callable row opens the prompt and no archive, the
        // other row opens the archive and no prompt.
        EXPECT_EQ(opened.isEmpty(), row.callable);
        // The archive opened for a row without a phone has to be popped, so that the roster is on
        // top again.
        if (top() != roster) {
            nav->pop();
            QApplication::processEvents();
        }
    }
}

TEST_F(StudentRosterScreenTest, ThePhoneIsDrawnForThePixelRatioOfTheScreenShowingTheRow)
{
    addWithGuardian("张三", "1", "张父", "13800000001");
    StudentManageViewController* roster = openRoster();
    // The row is moved to the origin because it is painted into an image of exactly its own size.
    const QRect row(QPoint(0, 0), rowRect(roster, 0).size());
    const QRect phone = StudentListCell::phoneButtonRect(row);
    // Painted at 100 % first, then on a screen at 200 %: there the icon has
    // its own device pixels, not each pixel of the small one doubled.
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(row.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set the painter keeps working in logical coordinates, so the same row
        // rectangle serves both images.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = row;
        roster->cellAt(0)->paint(&painter, option);
        painter.end();
        // The first round is painted only so that a small icon has already been used. Only the 200
        // % image is examined.
        if (ratio == 1.0) {
            continue;
        }
        bool finer = false;
        // Loops over device pixels in blocks of 2 by 2, each covering one logical pixel. bottom()
        // and right() are inclusive, hence the + 1: a bottom of 39 runs up to device row 79. A
        // doubled small icon would make each block a single colour, so one mixed block is enough.
        for (int y = phone.top() * 2; y < (phone.bottom() + 1) * 2 && !finer; y += 2) {
            for (int x = phone.left() * 2; x < (phone.right() + 1) * 2 && !finer; x += 2) {
                const QRgb corner = image.pixel(x, y);
                finer = image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                        image.pixel(x + 1, y + 1) != corner;
            }
        }
        EXPECT_TRUE(finer);
    }
}

TEST_F(StudentRosterScreenTest, DeleteAsksThenRemovesOnceOrReportsAndKeepsTheRow)
{
    addStudent("张三", "1");
    const QString gone = addStudent("李四", "2");
    StudentManageViewController* roster = openRoster();

    // The row the keys act on is visibly marked, and only that one.
    roster->tableView()->setFocus();
    // Starts on row 1 and moves up by key, so the mark on row 0 comes from keyboard movement and
    // not from setting the index.
    roster->tableView()->setCurrentIndex(roster->tableView()->model()->index(1, 0));
    QTest::keyClick(roster->tableView(), Qt::Key_Up);
    const auto background = [roster](int row) {
        // A pixel near the row's top left corner shows the background, away from the text and the
        // avatar.
        return roster->tableView()->viewport()->grab(rowRect(roster, row)).toImage().pixelColor(2, 2);
    };
    EXPECT_EQ(roster->tableView()->currentIndex().row(), 0);
    EXPECT_NE(background(0), background(1));

    // The Delete key on the selected row asks first.
    roster->tableView()->setCurrentIndex(roster->tableView()->model()->index(0, 0));
    QTest::keyClick(roster->tableView(), Qt::Key_Delete);
    // Answering returns the title and text of the question, so one call both checks it and
    // confirms it.
    EXPECT_EQ(answerAlert("删除"), QStringList({"删除学生", "确认删除「张三」？未上传的记录将直接移除。"}));
    EXPECT_EQ(names(roster), QStringList({"李四"}));
    EXPECT_EQ(studentPosts, 1);
    // Counting rows without deleted_at holds whether a deletion removes the row or only marks it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL"), 1);

    // Moved to another class behind the roster's back: the store refuses, the row stays.
    db().execute("UPDATE students SET owner_user_id = ? WHERE local_id = ?",
                 {SQLiteValue::text(addClass("二班")), SQLiteValue::text(gone)});
    roster->confirmDelete(roster->model().items.first());
    // Two alerts follow each other: this answers the question, and the next call reads the
    // refusal.
    answerAlert("删除");
    EXPECT_EQ(answerAlert(), QStringList({"删除失败", "学生不存在"}));
    EXPECT_EQ(names(roster), QStringList({"李四"}));
    // Still 1 from the first deletion, so a refused one posts nothing.
    EXPECT_EQ(studentPosts, 1);
}

// Given two 刘洋, the question before a deletion says which one goes, also
// while a search shows only that one.
TEST_F(StudentRosterScreenTest, DeletingOneOfTwoStudentsOfOneNameSaysWhichOne)
{
    addStudent("刘洋", "2024004");
    const QString liu = addStudent("刘洋", "2024017");
    addStudent("王芳", "2024002");
    StudentManageViewController* roster = openRoster();
    // The search leaves one 刘洋 on screen. The question below still adds the number, so namesakes
    // have to be looked for beyond the visible rows.
    type(roster, "2024017");
    ASSERT_EQ(names(roster), QStringList({"刘洋"}));
    roster->tableView()->setFocus();
    roster->tableView()->setCurrentIndex(roster->tableView()->model()->index(0, 0));
    QTest::keyClick(roster->tableView(), Qt::Key_Delete);
    EXPECT_EQ(answerAlert("删除"),
              QStringList({"删除学生", "确认删除「刘洋（2024017）」？未上传的记录将直接移除。"}));
    // Two of the three students remain, and the next count shows that the missing one is the 刘洋
    // who was picked and not the other.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL AND local_id = ?",
                    {SQLiteValue::text(liu)}),
              0);
}

TEST_F(StudentRosterScreenTest, ScoreOrdersRankTiesAndExplainMissingScores)
{
    const QString a = addStudent("甲", "2");
    const QString b = addStudent("乙", "10");
    const QString c = addStudent("丙", "3");
    const QString d = addStudent("丁", "4");
    addStudent("戊", "1");
    StudentManageViewController* roster = openRoster();
    // Numbers compare as numbers: 1, 2, 3, 4, 10. Compared as text, 10 would come right after 1.
    EXPECT_EQ(names(roster), QStringList({"戊", "甲", "丙", "丁", "乙"}));

    pressBar("studentSortButton");
    EXPECT_EQ(popoverTexts(),
              QStringList({"名单排序", "学号按数字；姓名按拼音。积分、成绩排序会显示名次，高分在前。",
                           "学号 ✓", "姓名", "最近更新", "积分", "成绩·总分", "成绩·单科", "取消"}));
    // Without any exam both score orders answer with a hint and are not taken over, so the order
    // is still by number afterwards.
    pickInPopover("成绩·总分");
    EXPECT_EQ(answerAlert(), QStringList({"还没有成绩", "先在「成绩管理」录入考试，再按总分排序。"}));
    chooseOrder("成绩·单科");
    EXPECT_EQ(answerAlert(), QStringList({"还没有成绩", "先在「成绩管理」录入考试，再按单科排序。"}));
    EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::StudentNo));

    // Totals over both exams are 甲 58 + 40 = 98, 乙 55 + 40 = 95, 丙 45 + 50 = 95 and 丁 90 from
    // Chinese alone. 戊 has no score at all.
    addExam(Subject::chinese(), "2024-03-01", {{a, 58}, {b, 55}, {c, 45}, {d, 90}});
    addExam(Subject::math(), "2024-03-02", {{a, 40}, {b, 40}, {c, 50}});
    roster->reload();
    chooseOrder("成绩·总分");
    // 95 and 95 tie and fall back to numbers: 3 before 10.
    EXPECT_EQ(names(roster), QStringList({"甲", "丙", "乙", "丁", "戊"}));
    QStringList ranks;
    for (int row = 0; row < 5; ++row) {
        ranks << roster->cellAt(row)->rankText();
    }
    // The tie shares rank 2 and uses up rank 3, so 丁 is fourth. 戊 stands last without a rank.
    EXPECT_EQ(ranks, QStringList({"1", "2", "2", "4", ""}));
    EXPECT_EQ(roster->cellAt(0)->metaText(), "总分 98  ·  学号 2");
    EXPECT_EQ(roster->cellAt(4)->metaText(), "暂无总分  ·  学号 1");

    // The subject sheet lists the newest exam's subject first; cancelling keeps the order.
    pressBar("studentSortButton");
    EXPECT_TRUE(popoverTexts().contains("成绩·总分 ✓"));
    pickInPopover("成绩·单科");
    // Math was examined on 2 March and Chinese on 1 March, so 数学 is listed first.
    EXPECT_EQ(popoverTexts(),
              QStringList({"按哪一科排", "用该科目最近一次考试的分数，高分在前。", "数学", "语文", "取消"}));
    pickInPopover("取消");
    EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::TotalScore));

    // Picking this entry opens a second popover for the subject, and the order changes only once
    // that is answered.
    chooseOrder("成绩·单科");
    pickInPopover("数学");
    EXPECT_EQ(names(roster).first(), "丙");
    EXPECT_EQ(cellNamed(roster, "丙")->metaText(), "数学 50  ·  学号 3");
    // 丁 has a total but took no math exam, so in this order the row says so and has no rank.
    EXPECT_EQ(cellNamed(roster, "丁")->metaText(), "暂无数学成绩  ·  学号 4");
    EXPECT_EQ(cellNamed(roster, "丁")->rankText(), "");
    pressBar("studentSortButton");
    // The order is already in use, so its entry carries the tick and has to be picked with it.
    pickInPopover("成绩·单科 ✓");
    EXPECT_TRUE(popoverTexts().contains("数学 ✓"));
    pickInPopover("取消");

    // Another class keeps its own order; coming back brings this one's.
    const QString first = classId;
    // Switching the class is enough for the open roster to take up that class's order. No reload
    // is called here or after switching back.
    ClassStore::shared().switchTo(addClass("二班"));
    EXPECT_EQ(roster->model().sort, StudentRosterSort(StudentRosterSort::Case::StudentNo));
    chooseOrder("姓名");
    // The key ends in the class id, so choosing 姓名 in the second class leaves the first one's
    // entry untouched.
    EXPECT_EQ(UserDefaults::standard().string("kivora.student.rosterSort." + first), "subjectScore");
    EXPECT_EQ(
        UserDefaults::standard().string("kivora.student.rosterSort." + ClassStore::shared().currentClassId()),
        "name");
    ClassStore::shared().switchTo(first);
    EXPECT_EQ(roster->model().sort, StudentRosterSort(StudentRosterSort::Case::SubjectScore));
}

TEST_F(StudentRosterScreenTest, AddAndSelectionOpenTheFormAndTheArchivePage)
{
    const QString id = addStudent("张三", "1");
    StudentManageViewController* roster = openRoster();
    pressBar("studentAddButton");
    EXPECT_EQ(top()->title(), "新增学生");
    nav->pop();
    QApplication::processEvents();

    // Without the archive page nothing opens; with it, the row's student.
    QListView* table = roster->tableView();
    // No archive page has been set up at this point, so the click must leave the roster on top.
    // The same click is repeated once the page is registered.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowRect(roster, 0).center());
    EXPECT_EQ(top(), roster);
    QString opened;
    ScreenRegistry::shared().studentDetail = [&opened](const QString& localId) {
        opened = localId;
        auto* page = new ViewController;
        page->setTitle("档案");
        return page;
    };
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowRect(roster, 0).center());
    EXPECT_EQ(opened, id);
    EXPECT_EQ(top()->title(), "档案");
}

TEST_F(StudentRosterScreenTest, PointsOrderShowsTotalsWithThePetOrTheTierAndRanksOnlyStudentsWithEntries)
{
    PointStore& points = PointStore::shared();
    PointSettings settings = points.settings();
    // Lets a total fall below zero, so that 丙 with a single entry of -2 shows -2 and ranks below
    // 0.
    settings.floorZero = false;
    points.saveSettings(settings);
    const QString thirty = addStudent("甲", "1");
    const QString zero = addStudent("乙", "2");
    const QString negative = addStudent("丙", "3");
    addStudent("丁", "4");
    points.apply(thirty, "课堂发言", 30);
    // 2 and -2 add up to 0 with entries on record. 丁 also has 0 but no entry, so 乙 gets rank 2 and
    // 丁 gets none.
    points.apply(zero, "课堂发言", 2);
    points.apply(zero, "迟到", -2);
    points.apply(negative, "纪律提醒", -2);
    StudentManageViewController* roster = openRoster();
    chooseOrder("积分");
    EXPECT_EQ(names(roster), QStringList({"甲", "乙", "丙", "丁"}));
    QStringList shown;
    for (int row = 0; row < roster->rowCount(); ++row) {
        // Rank and meta text are joined with a colon, so a missing rank shows as a leading ":".
        shown << roster->cellAt(row)->rankText() + ":" + roster->cellAt(row)->metaText();
    }
    EXPECT_EQ(shown, QStringList({"1:30 分  ·  学号 1", "2:0 分  ·  学号 2", "3:-2 分  ·  学号 3",
                                  ":0 分  ·  学号 4"}));

    // Tier alone, then the pet wins over the tier; a change of settings reloads the roster.
    settings.showTier = true;
    points.saveSettings(settings);
    EXPECT_EQ(roster->cellAt(0)->metaText(), "30 分 · 白银  ·  学号 1");
    // The tier is still switched on in the same settings, so this shows that the pet takes its
    // place instead of standing beside it.
    settings.showPet = true;
    points.saveSettings(settings);
    EXPECT_EQ(roster->cellAt(0)->metaText(), "30 分 · 小龙·成长  ·  学号 1");
    EXPECT_EQ(roster->cellAt(2)->metaText(), "-2 分 · 小龙·幼崽  ·  学号 3");
    // Set for one student only, and the open roster shows it without a reload being called.
    points.setPetSpecies(PointPetSpecies::Fox, thirty);
    EXPECT_EQ(roster->cellAt(0)->metaText(),
              "30 分 · " + PointPetSpecies(PointPetSpecies::Fox).title() + "·成长  ·  学号 1");
}

TEST_F(StudentRosterScreenTest, NamesOfAnyLengthOpenCutToTheRow)
{
    // An older database may hold 32,767-character names, of students and guardians.
    const QString id = addWithGuardian("张三", "1", "张父", "13800000001");
    // The character is 张, which is why the avatar below shows it and why the search for 李 does not
    // match this row.
    const QString longName(32767, QChar(0x5F20));
    // Written directly to the tables, since these names stand for data that did not come through
    // the store's save.
    db().execute("UPDATE students SET name = ? WHERE local_id = ?",
                 {SQLiteValue::text(longName), SQLiteValue::text(id)});
    db().execute("UPDATE student_guardians SET name = ? WHERE student_local_id = ?",
                 {SQLiteValue::text(longName), SQLiteValue::text(id)});
    addStudent("李四", "2");

    StudentManageViewController* roster = openRoster();
    QListView* table = roster->tableView();
    // Grabbing forces the rows to be painted, so laying out the long names really runs.
    table->viewport()->grab();
    ASSERT_EQ(roster->rowCount(), 2);
    const auto row = roster->cellAt(0);
    EXPECT_EQ(row->nameText(), longName);
    EXPECT_EQ(row->avatarText(), "张");
    EXPECT_TRUE(row->showsPhoneButton());

    // Hovering the cut name shows its beginning, not all of it.
    const QRect rect = rowRect(roster, 0);
    // 120 to the right and 20 down from the row's corner is a point on the name.
    const QString tip = row->toolTipAt(rect, QPoint(rect.left() + 120, rect.top() + 20));
    EXPECT_TRUE(tip.startsWith(longName.left(100)));
    // The full name has 32,767 characters, so a tip below 1000 has to be cut, while the check
    // above makes sure at least the first 100 are there.
    EXPECT_LT(tip.size(), 1000);
    EXPECT_EQ(row->toolTipAt(rect, StudentListCell::phoneButtonRect(rect).center()), "电话");

    // Search and the keys still work over it.
    type(roster, "李");
    EXPECT_EQ(names(roster), QStringList({"李四"}));
}
