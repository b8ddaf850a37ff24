/*
 * Drives the statistics screen by clicks inside a real navigation stack: choosing a time range,
 * opening a student from the ranking, and exporting or copying a report. SetUp saves pending
 * mistakes in falling numbers per student, so the ranking is known before a test starts. Tests
 * then push the screen, press widgets found by object name and check the screen on top, the
 * clipboard or the share sheet.
 */
#include "MistakeScreenFixture.h"
#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakeStatsViewController.h"
#include "platform/AppPaths.h"
#include "ui_kit/ChipRow.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>

class MistakeStatsScreenTest : public MistakeScreenFixture {
protected:
    void SetUp() override
    {
        MistakeScreenFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            ids << addStudent(QStringLiteral("学生%1").arg(i + 1), QString::number(i + 1));
        }
        // Student i has 3 - i pending mistakes, so the ranking is 1, 2, 3.
        for (int i = 0; i < 3; ++i) {
            for (int n = 0; n < 3 - i; ++n) {
                saved(record(QStringLiteral("题%1-%2").arg(i).arg(n), ids[i]));
            }
        }
    }

    // Relies on the title being the first label found in the card, so a label added before it
    // would break the callers.
    static QString cardTitle(QWidget* card) { return card->findChildren<QLabel*>().first()->text(); }

    void chooseRange(MistakeStatsViewController* stats, MistakeStats::RangeKind range)
    {
        // The enum value is used as the chip's position, so chips and RangeKind must keep the same
        // order; Days7 is chip 0.
        QTest::mouseClick(stats->findChild<ChipRow*>("mistakeRangeChips")->chip(int(range)), Qt::LeftButton);
    }

    // Local ids in the order of creation, which is also the order of the ranking: ids[0] has three
    // pending mistakes and ids[2] has one.
    QStringList ids;
};

TEST_F(MistakeStatsScreenTest, ARankingRowOpensThatStudentsListAndTheRangeSurvivesReloads)
{
    // Without a student the screen covers the whole class and ranks students; given one, it ranks
    // that student's subjects.
    auto* stats = push(new MistakeStatsViewController(std::nullopt, std::nullopt));
    EXPECT_EQ(stats->title(), "错题统计");
    EXPECT_EQ(stats->range(), MistakeStats::RangeKind::Days30);
    EXPECT_EQ(cardTitle(stats->findChild<QWidget*>("mistakeRankCard")), "需关注学生");
    // Rows are numbered from 1, so this is the student with a single pending mistake.
    press(stats, "mistakeRankRow3");
    auto* list = qobject_cast<MistakeListViewController*>(top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "学生3的错题");
    goBack();
    EXPECT_EQ(top(), stats);
    EXPECT_EQ(stats->range(), MistakeStats::RangeKind::Days30);

    chooseRange(stats, MistakeStats::RangeKind::Days7);
    // The text is copied and the label looked up again after the save, so the check holds even if
    // reloading replaces the label.
    const QString before = stats->findChild<QLabel*>("mistakeOverview")->text();
    saved(record("又一题", ids[2]));
    EXPECT_EQ(stats->range(), MistakeStats::RangeKind::Days7);
    EXPECT_EQ(stats->findChild<ChipRow*>("mistakeRangeChips")->selectedIndex(), 0);
    EXPECT_NE(stats->findChild<QLabel*>("mistakeOverview")->text(), before) << "the save elsewhere reloaded it";
}

TEST_F(MistakeStatsScreenTest, AStudentsStatisticsEndWithSubjectsThatOpenNothing)
{
    auto* stats = push(new MistakeStatsViewController(ids[0], QStringLiteral("学生1")));
    EXPECT_EQ(stats->title(), "学生1的错题统计");
    EXPECT_EQ(cardTitle(stats->findChild<QWidget*>("mistakeRankCard")), "待订正科目");
    // A subject row has no list to open, so the click must leave the same screen on top.
    press(stats, "mistakeRankRow1");
    EXPECT_EQ(top(), stats);
}

// Given two 刘洋 with pending mistakes, the notebook a ranking row opens and
// the statistics opened from it name which of the two they are about, up to
// the summary the teacher copies for a parent.
TEST_F(MistakeStatsScreenTest, ARankedStudentOfASharedNameKeepsTheNumberIntoTheCopiedSummary)
{
    const QString liuA = addStudent("刘洋", "2024004");
    const QString liuB = addStudent("刘洋", "2024017");
    for (int n = 0; n < 5; ++n) {
        saved(record(QStringLiteral("甲%1").arg(n), liuA));
        // The first four go to liuB and the fifth to liuA, giving liuA 6 and liuB 4. The students
        // from SetUp have at most 3, so liuB is certain to be row 2.
        saved(record(QStringLiteral("乙%1").arg(n), n < 4 ? liuB : liuA));
    }
    auto* stats = push(new MistakeStatsViewController(std::nullopt, std::nullopt));
    press(stats, "mistakeRankRow2");
    auto* list = qobject_cast<MistakeListViewController*>(top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "刘洋（2024017）的错题");

    press(nav->navigationBar(), "mistakeStatsButton");
    auto* his = qobject_cast<MistakeStatsViewController*>(top());
    ASSERT_NE(his, nullptr);
    EXPECT_EQ(his->title(), "刘洋（2024017）的错题统计");
    press(nav->navigationBar(), "mistakeReportButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("复制文字摘要"));
    // Answers the notice that follows copying, so it does not stay open over the screen.
    ScreenTest::answerAlert();
    // The number has to survive three steps, from ranking row to list to statistics, before it
    // reaches this heading.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("【错题统计】近 30 天 · 刘洋（2024017）\n"))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(MistakeStatsScreenTest, AnEmptyPeriodStillExportsAndAFailedWriteSharesNothing)
{
    // Set after SetUp has saved its records, so the seven-day window moves while the records stay
    // as they are.
    Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    auto* stats = push(new MistakeStatsViewController(std::nullopt, std::nullopt));
    chooseRange(stats, MistakeStats::RangeKind::Days7);
    for (const QString& action : {QStringLiteral("导出统计报表"), QStringLiteral("导出错题明细")}) {
        press(nav->navigationBar(), "mistakeReportButton");
        EXPECT_EQ(ScreenTest::popoverHeader(), QStringList({"错题报表", "按当前时间范围导出，可发给家长或存档。"}));
        ASSERT_TRUE(ScreenTest::choosePopoverRow(action));
        // The sheet may appear some time after the click, so the test waits for it instead of
        // checking at once.
        ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }));
        EXPECT_TRUE(QFile::exists(ShareSheet::openSheets().first()->filePaths().first()));
        // An old sheet left open would satisfy the wait of the next round at once, and would also
        // fail the final check that nothing is shared.
        ShareSheet::closeAll();
    }
    press(nav->navigationBar(), "mistakeReportButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("复制文字摘要"));
    const QStringList copied = ScreenTest::answerAlert();
    EXPECT_EQ(copied.value(0), "已复制");
    // The notice shows the very text that was placed on the clipboard.
    EXPECT_EQ(copied.value(1), QGuiApplication::clipboard()->text());

    // The export folder is taken by a file: nothing can be written there.
    const QString folder = AppPaths::temporaryDirectory();
    // The folder must go first, because a file cannot be created under the name of an existing
    // folder.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    press(nav->navigationBar(), "mistakeReportButton");
    ASSERT_TRUE(ScreenTest::choosePopoverRow("导出统计报表"));
    EXPECT_EQ(ScreenTest::answerAlert().value(0), "无法导出");
    EXPECT_TRUE(ShareSheet::openSheets().isEmpty());
    // Frees the path again, so that later exports can create their folder there.
    QFile::remove(folder);
}
