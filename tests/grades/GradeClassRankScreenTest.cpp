/*
 * Drives the class ranking as a teacher would, by its sort button, the popover rows and clicks on
 * the list, and compares the rank, name and value of each row with scores or points put in the
 * stores beforehand. The order is a setting kept per class and shared with the student roster, so
 * a test either sets it before opening the screen or picks it in the popover and then checks what
 * was stored. Events are processed after clicks, resizes and store changes, before the result is
 * read. The last two tests check painted text and geometry at several window sizes.
 */
#include "GradesScreenFixture.h"
#include "PaintedListDriver.h"
#include "grades/GradeClassRankViewController.h"
#include "grades/GradeExamListViewController.h"
#include "grades/GradeRankRows.h"
#include "points/PointSettings.h"
#include "points/PointStore.h"
#include "storage/StudentRosterSort.h"
#include "ui_kit/FloatingCircleButton.h"

#include <QListView>

namespace {

// One row as the texts it shows, so that "—" for no rank, an empty value and "0 分" stay distinct.
// The defaulted comparison lets whole lists be compared, order included.
struct ShownRank {
    QString rank;
    QString name;
    QString value;
    bool operator==(const ShownRank&) const = default;
};

// Has to share the namespace of ShownRank for GoogleTest to find it and print readable rows on a
// mismatch.
void PrintTo(const ShownRank& row, std::ostream* out)
{
    *out << row.rank.toStdString() << ' ' << row.name.toStdString() << ' ' << row.value.toStdString();
}

} // namespace

class GradeClassRankScreenTest : public GradesScreenFixture {
protected:
    GradeClassRankViewController* open() { return push(new GradeClassRankViewController); }

    // Reads the model's roles and not the pixels, so text cut off in painting would go unnoticed
    // here; the window-size test below covers that.
    static QList<ShownRank> shown(GradeClassRankViewController* screen)
    {
        QList<ShownRank> rows;
        const QAbstractItemModel* model = screen->tableView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            rows.append({index.data(GradeRankRows::BadgeTextRole).toString(), index.data(Qt::DisplayRole).toString(),
                         index.data(GradeRankRows::ValueTextRole).toString()});
        }
        return rows;
    }

    // The choice must match the row's full text, including the " ✓" the current order carries. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    static void chooseSort(GradeClassRankViewController* screen, const QString& choice)
    {
        QTest::mouseClick(screen->sortButton(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(pickPopoverRow(choice)) << choice.toStdString();
    }

    // Reads the raw key, setting name and then class id, as in kivora.student.rosterSort.<class
    // id>, so a change of key that would lose teachers' stored orders fails the tests.
    static QString storedSetting(const QString& setting)
    {
        return UserDefaults::standard().string(QStringLiteral("kivora.student.") + setting + QLatin1Char('.') +
                                               ClassStore::shared().currentClassId());
    }

    // Loads the settings and changes one field, so the others are saved back as they were.
    static void setFloorZero(bool on)
    {
        PointSettings settings = PointStore::shared().settings();
        settings.floorZero = on;
        PointStore::shared().saveSettings(settings);
    }
};

TEST_F(GradeClassRankScreenTest, TotalsRankLikeACompetitionAndARowOpensTheStudent)
{
    const QStringList ids = addStudents(5);
    const ScoreExam math = addExam("期中", Subject::math(), "2024-03-05", 150);
    const ScoreExam chinese = addExam("期中", Subject::chinese(), "2024-03-05", 150);
    // With 语文 added the totals are 280 for 学生4, 120+145 = 265 for 学生3, 115+150 = 265 for 学生2 and
    // 250 for 学生1. The tie shares rank 2 and the next rank is 4. 学生5 has no score and gets a dash,
    // not a last place.
    setScores(math, {{ids[3], 130}, {ids[2], 120}, {ids[1], 115}, {ids[0], 100}});
    setScores(chinese, {{ids[3], 150}, {ids[2], 145}, {ids[1], 150}, {ids[0], 150}});
    StudentRosterSort::setCurrent(StudentRosterSort::Case::TotalScore);
    QString opened;
    // Puts a plain page in place of the student's detail screen and records which id was asked
    // for. The lambda refers to a local variable, so it must not be called once this test has
    // ended.
    ScreenRegistry::shared().studentDetail = [&opened](const QString& localId) {
        opened = localId;
        auto* page = new ViewController;
        page->setTitle(QStringLiteral("档案"));
        return page;
    };

    GradeClassRankViewController* screen = open();
    EXPECT_EQ(screen->title(), "班级排名 · 总分");
    EXPECT_EQ(shown(screen), QList<ShownRank>({{"1", "学生4", "总分 280"},
                                               {"2", "学生2", "总分 265"},
                                               {"2", "学生3", "总分 265"},
                                               {"4", "学生1", "总分 250"},
                                               {"—", "学生5", "—"}}));

    QListView* table = screen->tableView();
    // Row 1 is 学生2, the first of the tied pair. The click goes to the viewport because visualRect
    // is given in its coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_EQ(opened, ids[1]);
    EXPECT_EQ(top()->title(), "档案");
    // Opening a student must leave no row selected in the list underneath.
    EXPECT_TRUE(table->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(GradeClassRankScreenTest, PointsOrderIsSharedWithTheRosterAndFollowsPointChanges)
{
    const QStringList ids = addStudents(3);
    // Comes before the points are given, because the test expects 学生1 to stand at -3.
    setFloorZero(false);
    PointStore::shared().apply(ids[1], "发言", 5);
    PointStore::shared().apply(ids[0], "迟到", -3);

    // The roster's number order: no ranks, no values, the general caption.
    GradeClassRankViewController* screen = open();
    EXPECT_EQ(screen->title(), "班级排名");
    EXPECT_EQ(screen->captionLabel()->text(), "高分在前，左侧为名次；无分数学生排在后面。");
    EXPECT_EQ(shown(screen), QList<ShownRank>({{"—", "学生1", ""}, {"—", "学生2", ""}, {"—", "学生3", ""}}));

    QTest::mouseClick(screen->sortButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(popoverHeader(), QStringList({"班级排名", "切换排序方式，左侧显示名次。"}));
    EXPECT_EQ(popoverRows(), QStringList({"成绩·总分", "成绩·单科", "积分", "取消"}));
    pickPopoverRow("积分");
    EXPECT_EQ(screen->title(), "班级排名 · 积分");
    // 学生3 has no point entries, so the row shows 0 but has no rank and stands below -3: having no
    // record is not the same as a score of zero.
    EXPECT_EQ(shown(screen), QList<ShownRank>({{"1", "学生2", "5 分"}, {"2", "学生1", "-3 分"}, {"—", "学生3", "0 分"}}));
    EXPECT_EQ(storedSetting("rosterSort"), "points");

    // A point given elsewhere re-ranks at once.
    PointStore::shared().apply(ids[2], "值日", 8);
    QApplication::processEvents();
    // value(0) returns an empty row if the list is empty, so the check fails with a readable
    // difference instead of reading out of range.
    EXPECT_EQ(shown(screen).value(0), (ShownRank{"1", "学生3", "8 分"}));

    QTest::mouseClick(screen->sortButton(), Qt::LeftButton);
    EXPECT_EQ(popoverRows(), QStringList({"成绩·总分", "成绩·单科", "积分 ✓", "取消"}));
    pickPopoverRow("取消");
}

TEST_F(GradeClassRankScreenTest, ScoreOrdersWithoutExamsAreRefusedAndTheOrderStays)
{
    addStudents(2);
    GradeClassRankViewController* screen = open();
    for (const QString& choice : {QStringLiteral("成绩·总分"), QStringLiteral("成绩·单科")}) {
        SCOPED_TRACE(choice.toStdString());
        chooseSort(screen, choice);
        EXPECT_EQ(answerAlert(), QStringList({"还没有成绩", "先录入或导入考试。"}));
        EXPECT_EQ(screen->title(), "班级排名");
        // Checks the stored order as well as the title, since the roster would follow a refused
        // choice that had been saved.
        EXPECT_EQ(StudentRosterSort::current(), StudentRosterSort(StudentRosterSort::Case::StudentNo));
    }
}

TEST_F(GradeClassRankScreenTest, TheSubjectOrderStoresItsSubjectAndShowsOnlyThatSubject)
{
    const QStringList ids = addStudents(3);
    const ScoreExam math = addExam("周测", Subject::math(), "2024-03-08");
    const ScoreExam english = addExam("周测", Subject::english(), "2024-03-01");
    // 学生2 has only an English score, so under 数学 that student must show a dash although 99 is the
    // highest mark in the class.
    setScores(math, {{ids[0], 88.5}, {ids[2], 92}});
    setScores(english, {{ids[1], 99}});
    GradeClassRankViewController* screen = open();

    chooseSort(screen, "成绩·单科");
    EXPECT_EQ(popoverHeader().value(0), "按哪一科排");
    // Only the two subjects that have exams are offered.
    EXPECT_EQ(popoverRows(), QStringList({"数学", "英语", "取消"}));
    pickPopoverRow("数学");
    EXPECT_EQ(screen->title(), "班级排名 · 数学");
    EXPECT_EQ(storedSetting("rosterSortSubject"), Subject::math().code());
    EXPECT_EQ(storedSetting("rosterSort"), "subjectScore");
    EXPECT_EQ(shown(screen), QList<ShownRank>({{"1", "学生3", "92"}, {"2", "学生1", "88.5"}, {"—", "学生2", "—"}}));

    chooseSort(screen, "成绩·单科 ✓");
    EXPECT_EQ(popoverRows(), QStringList({"数学 ✓", "英语", "取消"}));
    pickPopoverRow("取消");
}

// The value a row ranks by is drawn whole beside the name, at the window
// sizes a teacher works at, for a total and for one subject over 100.
TEST_F(GradeClassRankScreenTest, TheValueIsDrawnWholeAtTheWindowSizesTeachersUse)
{
    const QStringList ids = addStudents(2);
    const struct {
        Subject subject;
        double score;
    } papers[] = {{Subject::math(), 120},
                  {Subject::chinese(), 142},
                  {Subject::english(), 135},
                  {Subject::other(), 130}};
    for (const auto& paper : papers) {
        // Only the first student gets scores, 120+142+135+130 = 527, and so is row 0, the one
        // whose painting is read below.
        setScores(addExam("期中", paper.subject, "2024-03-05", 150), {{ids[0], paper.score}});
    }
    StudentRosterSort::setCurrentSubject(Subject::math());
    const struct {
        StudentRosterSort::Case order;
        QString value;
    } orders[] = {{StudentRosterSort::Case::TotalScore, "总分 527"},
                  {StudentRosterSort::Case::SubjectScore, "120"}};
    for (const auto& [order, value] : orders) {
        StudentRosterSort::setCurrent(order);
        GradeClassRankViewController* screen = open();
        for (const QSize& size : {QSize(1100, 760), QSize(1440, 900)}) {
            nav->resize(size);
            QApplication::processEvents();
            // The painted pieces are joined before searching, so a value drawn in several parts
            // still counts, while one shortened to fit does not.
            const QString drawn = PaintedList::drawnTexts(screen->tableView(), 0).join(QString());
            EXPECT_TRUE(drawn.contains(value)) << drawn.toStdString() << " at " << size.width();
        }
        nav->pop();
        QApplication::processEvents();
    }
}

// The ranking's sort button and the exam list's filter stay at the foot of
// their list, 16 px from the right and 20 px from the bottom, as the window
// is made larger and smaller; scrolled to its end, the list shows its last
// row clear above the button.
TEST_F(GradeClassRankScreenTest, FloatingButtonsKeepTheirPlaceAsTheWindowResizes)
{
    addStudents(30);
    for (int day = 1; day <= 20; ++day) {
        // The day is padded to two digits, so day 3 gives 2025-03-03.
        addExam(QStringLiteral("单元测验%1").arg(day), Subject::math(),
                QStringLiteral("2025-03-%1").arg(day, 2, 10, QChar('0')));
    }
    const struct {
        const char* button;
        std::function<ViewController*()> open;
    } screens[] = {{"rankSortButton", [this] { return open(); }},
                   {"gradeExamFilterButton", [this] { return push(new GradeExamListViewController); }}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.button);
        ViewController* shown = screen.open();
        auto* button = shown->findChild<QWidget*>(QString::fromLatin1(screen.button));
        ASSERT_NE(button, nullptr);
        // Large, small, then medium, so the button has to follow the window both as it shrinks and
        // as it grows.
        for (const QSize& size : {QSize(1440, 900), QSize(800, 520), QSize(1100, 700)}) {
            nav->resize(size);
            QApplication::processEvents();
            ASSERT_EQ(shown->width(), size.width());
            EXPECT_TRUE(button->isVisible());
            // QRect::right() is the last pixel inside the rectangle, hence the + 1. At a width of
            // 800 the button must end at 784. The bottom is measured the same way, against the
            // screen's own height and not the window's.
            EXPECT_EQ(button->geometry().right() + 1, shown->width() - 16) << size.width();
            EXPECT_EQ(button->geometry().bottom() + 1, shown->height() - 20) << size.height();

            auto* list = shown->findChild<QAbstractItemView*>();
            ASSERT_NE(list, nullptr);
            list->scrollToBottom();
            QApplication::processEvents();
            const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
            // The row's rectangle is in viewport coordinates and the button's in the screen's, so
            // the row is mapped before the two are compared.
            EXPECT_LT(list->viewport()->mapTo(shown, last.bottomLeft()).y(), button->geometry().top())
                << size.height();
        }
        nav->pop();
        QApplication::processEvents();
    }
}
