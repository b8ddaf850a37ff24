/*
 * Drives a student's point ledger screen through its widgets and checks the text it shows after
 * scores are added, undone or refused. The fixture builds the screen from a freshly filled screen
 * registry, and the helpers read the visible rows back as strings from top to bottom. Scores enter
 * either directly through the points service or through the add button, its action list and the
 * custom prompt. The registry is shared state, so it is reset around each test.
 */
#include "PointScreenFixture.h"
#include "points/PointEntryRow.h"
#include "points/PointStudentViewController.h"
#include "shell/FeatureWiring.h"
#include "shell/WorkbenchStatusSources.h"
#include "ui_kit/AppTheme.h"
#include "points/PointPetIconView.h"
#include "ui_kit/ScreenRegistry.h"

#include <QContextMenuEvent>
#include <QMenu>

class PointLedgerScreenTest : public PointScreenFixture {
protected:
    void SetUp() override
    {
        PointScreenFixture::SetUp();
        ScreenRegistry::shared() = ScreenRegistry();
        FeatureWiring::install();
        zhang = addStudent("张三", "1");
    }

    void TearDown() override
    {
        ScreenRegistry::shared() = ScreenRegistry();
        PointScreenFixture::TearDown();
    }

    PointStudentViewController* openLedger()
    {
        return open(static_cast<PointStudentViewController*>(ScreenRegistry::shared().pointLedger(zhang)));
    }

    // Returns the visible rows in screen order. The search also finds hidden rows, and its order
    // need not match the layout, hence the filter and the sort by y. Call it again after a change,
    // because an earlier list can hold pointers to removed rows.
    static QList<PointEntryRow*> rows(PointStudentViewController* ledger)
    {
        // Rows added to a shown screen appear once the events are processed.
        QApplication::processEvents();
        QList<PointEntryRow*> shown;
        for (PointEntryRow* row : ledger->findChildren<PointEntryRow*>("pointEntryRow")) {
            if (row->isVisible()) {
                shown << row;
            }
        }
        std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return shown;
    }

    static QStringList rowTexts(PointStudentViewController* ledger)
    {
        QStringList texts;
        for (PointEntryRow* row : rows(ledger)) {
            texts << row->mainText() + " | " + row->detailText();
        }
        return texts;
    }

    // Sends the event synchronously, so the menu must exist as a child of the row on return. The
    // first action is then triggered without a mouse click. ASSERT_NE needs a void function, and
    // its failure leaves only this helper, not the calling test.
    static void undoByContextMenu(PointEntryRow* row)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), row->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(row, &event);
        auto* menu = row->findChild<QMenu*>("pointEntryMenu");
        ASSERT_NE(menu, nullptr);
        menu->actions().first()->trigger();
        QApplication::processEvents();
    }

    QString zhang;
};

TEST_F(PointLedgerScreenTest, EntriesNewestFirstAndUndoOfAnyOne)
{
    PointStudentViewController* ledger = openLedger();
    EXPECT_EQ(ledger->title(), "张三");
    // The empty state is itself a PointEntryRow, so an empty ledger still yields one row.
    EXPECT_EQ(rowTexts(ledger), QStringList({"还没有流水 | 点右上角「记分」开始"}));
    EXPECT_FALSE(ledger->findChild<PointPetIconView*>("pointLedgerPet")->isVisible());
    EXPECT_EQ(ledger->findChild<QLabel*>("pointLedgerHeader")->text(), "0 分");

    // One-minute steps give the entries distinct times on a single day, so today's sum covers all
    // three: 2 - 1 + 2 = 3.
    Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    points().apply(zhang, "课堂发言", 2, std::nullopt, QStringLiteral("回答精彩"));
    Clock::advance(60000);
    points().apply(zhang, "迟到", -1);
    Clock::advance(60000);
    points().apply(zhang, "作业优秀", 2);
    EXPECT_EQ(rowTexts(ledger), QStringList({"+2  作业优秀 | 2024-05-01", "-1  迟到 | 2024-05-01",
                                             "+2  课堂发言 | 2024-05-01  ·  回答精彩"}));
    const QList<PointEntryRow*> shown = rows(ledger);
    EXPECT_EQ(shown.at(0)->findChild<QLabel*>("pointEntryText")->palette().color(QPalette::WindowText),
              QColor(0x05, 0x96, 0x69));
    EXPECT_EQ(shown.at(1)->findChild<QLabel*>("pointEntryText")->palette().color(QPalette::WindowText),
              AppTheme::Colors::danger().color());
    EXPECT_EQ(ledger->findChild<QLabel*>("pointLedgerHeader")->text(), "3 分  ·  今日 +3");

    // Removes the oldest entry, taking the total from 3 to 1.
    undoByContextMenu(shown.at(2));
    EXPECT_EQ(rowTexts(ledger), QStringList({"+2  作业优秀 | 2024-05-01", "-1  迟到 | 2024-05-01"}));
    // The Delete key removes the focused entry.
    rows(ledger).first()->setFocus();
    QTest::keyClick(rows(ledger).first(), Qt::Key_Delete);
    EXPECT_EQ(rowTexts(ledger), QStringList({"-1  迟到 | 2024-05-01"}));
    // Undoing the other +2 leaves 1 - 2 = -1: an undo may take the total below zero, although a
    // new deduction at zero is refused.
    EXPECT_EQ(ledger->findChild<QLabel*>("pointLedgerHeader")->text(), "-1 分  ·  今日 -1");
}

TEST_F(PointLedgerScreenTest, ScoringFromTheLedger)
{
    setShowPet(true);
    PointStudentViewController* ledger = openLedger();
    auto* pet = ledger->findChild<PointPetIconView*>("pointLedgerPet");
    EXPECT_TRUE(pet->isVisible());
    EXPECT_EQ(pet->side(), 52);
    EXPECT_TRUE(pet->isRingShown());

    pressBar("pointLedgerAddButton");
    const QStringList offered = popoverActions();
    ASSERT_EQ(offered.size(), 9);
    EXPECT_EQ(offered.first(), "课堂发言 +2");
    // Seven scoring choices come first, so index 7 starts the two fixed actions.
    EXPECT_EQ(offered.mid(7), QStringList({"自定义…", "取消"}));
    pickAction("助人为乐 +3");
    EXPECT_EQ(points().points(zhang), 3);
    EXPECT_EQ(ledger->findChild<QLabel*>("pointLedgerHeader")->text(), "小龙·幼崽 · 距成长差 27  ·  默认  ·  3 分  ·  今日 +3");
    EXPECT_EQ(WorkbenchStatusSources::shared().pointBanner(), "当前榜首 张三 · 小龙·幼崽 3 分");

    for (const auto& [value, alert] :
         {std::pair<const char*, QStringList>{"2.5", {"分值无效", "请输入整数，如 2 或 -1。"}},
          {"1000001", {"分值无效", "请输入 -1000000 到 1000000 之间的整数。"}},
          {"-9", {"无法记分", "积分已为 0，无法再扣"}}}) {
        // The two earlier inputs were refused, so the total is still 3 and this entry brings it to
        // exactly 0, the state the last alert needs.
        if (QString(value) == "-9") {
            points().apply(zhang, "清零", -3);
        }
        pressBar("pointLedgerAddButton");
        pickAction("自定义…");
        answerPrompt("表现", QString::fromUtf8(value));
        EXPECT_EQ(answerAlert(), alert);
        // A refused value returns to the prompt with both fields intact; cancelling closes it
        // before the next round.
        EXPECT_EQ(cancelPrompt(), QStringList({"表现", QString::fromUtf8(value)})) << "kept until 取消";
    }
    pressBar("pointLedgerAddButton");
    pickAction("自定义…");
    answerPrompt("表现", " 4 ");
    // Spaces around the number are accepted, and the new entry lands on top.
    EXPECT_EQ(rowTexts(ledger).first(), "+4  表现 | 2025-03-05");
}
