#include "ui_kit/ChipRow.h"

#include "ui_kit/ChipPaint.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

#include <QAbstractButton>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<ChipItem> subjectChips()
{
    return {ChipItem{QStringLiteral("全部"), QStringLiteral("all")},
            ChipItem{QStringLiteral("语文"), QStringLiteral("chinese")},
            ChipItem{QStringLiteral("数学"), QStringLiteral("math")},
            ChipItem{QStringLiteral("＋ 英语"), QStringLiteral("add-english"), std::nullopt, false}};
}

QList<ChipItem> manyChips(int count)
{
    QList<ChipItem> items;
    for (int index = 0; index < count; ++index) {
        items.append(ChipItem{QStringLiteral("课堂发言 +%1").arg(index), QString::number(index)});
    }
    return items;
}

// How far apart two colours are, channel by channel.
int distance(const QColor& a, const QColor& b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

QColor blended(const QColor& under, const QColor& over, qreal alpha)
{
    return QColor::fromRgbF(under.redF() * (1 - alpha) + over.redF() * alpha,
                            under.greenF() * (1 - alpha) + over.greenF() * alpha,
                            under.blueF() * (1 - alpha) + over.blueF() * alpha);
}

} // namespace

class ChipRowTest : public UiKitTest {
protected:
    ChipRow* addRow(const ChipRowStyle& style = ChipRowStyle())
    {
        auto* layout = new QVBoxLayout(window());
        auto* row = new ChipRow(style, window());
        row->setObjectName(QStringLiteral("subjectChips"));
        layout->addWidget(row);
        layout->addStretch();
        return row;
    }
};

TEST_F(ChipRowTest, ClicksSelectAndReportWhileSettingReportsNothing)
{
    ChipRow* row = addRow();
    QSignalSpy selections(row, &ChipRow::selectionChanged);
    QSignalSpy clicks(row, &ChipRow::chipClicked);
    row->setItems(subjectChips(), 0);
    showWindow();

    // The chips are found by name and read their titles without padding
    auto* math = row->findChild<QAbstractButton*>(QStringLiteral("chip_math"));
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->accessibleName(), QStringLiteral("数学"));
    EXPECT_EQ(row->selectedId(), QStringLiteral("all"));

    // Setting from code reports nothing
    row->setSelectedIndex(1);
    EXPECT_TRUE(row->selectId(QStringLiteral("all")));
    EXPECT_EQ(selections.count(), 0);

    // A click selects and reports the selection, then the click
    QTest::mouseClick(math, Qt::LeftButton);
    EXPECT_EQ(row->selectedIndex(), 2);
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(selections.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.count(), 1);

    // Clicking the selected chip again is a click, not a new selection
    QTest::mouseClick(math, Qt::LeftButton);
    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(clicks.count(), 2);

    // An action chip is clicked but never selected, and cannot be selected from code
    QTest::mouseClick(row->chip(3), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.last().at(0).toInt(), 3);
    EXPECT_EQ(row->selectedIndex(), 2);
    row->setSelectedIndex(3);
    EXPECT_EQ(row->selectedIndex(), -1);
    EXPECT_FALSE(row->selectId(QStringLiteral("add-english")));
}

TEST_F(ChipRowTest, KeyboardMovesBetweenChipsAndClicksWithEnterAndSpace)
{
    ChipRow* row = addRow();
    row->setItems(subjectChips(), 0);
    QSignalSpy selections(row, &ChipRow::selectionChanged);
    showWindow();

    // The row is one tab stop: the selected chip
    EXPECT_EQ(row->chip(0)->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(row->chip(1)->focusPolicy(), Qt::NoFocus);
    row->chip(0)->setFocus(Qt::TabFocusReason);

    // Right moves the focus without selecting; Enter selects
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), row->chip(1));
    EXPECT_EQ(row->selectedIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(row->selectedIndex(), 1);

    // Space on the next chip selects it too; Left at the first chip stays there
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(row->selectedIndex(), 2);
    EXPECT_EQ(selections.count(), 2);
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    }
    EXPECT_EQ(QApplication::focusWidget(), row->chip(0));
}

TEST_F(ChipRowTest, AHandlerThatRebuildsTheRowKeepsTheKeyboardFocusInIt)
{
    // Given a row whose owner rebuilds every chip on each click (as a reload does)
    ChipRow* row = addRow();
    row->setItems(subjectChips(), 0);
    QObject::connect(row, &ChipRow::chipClicked, row,
                     [row](int index) { row->setItems(subjectChips(), index == 3 ? 0 : index); });
    showWindow();
    row->chip(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);

    // When Enter clicks the focused chip
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QApplication::processEvents();

    // Then the new chip at the same place has the focus and the selection
    EXPECT_EQ(row->selectedIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), row->chip(1));
}

TEST_F(ChipRowTest, ChipsThatOverflowScrollInsteadOfWideningThePane)
{
    // Given twenty chips in a 320-px pane
    window()->setFixedWidth(320);
    ChipRow* row = addRow();
    row->setItems(manyChips(20), 0);
    showWindow();
    auto* scroll = row->findChild<QScrollArea*>(QStringLiteral("chipRowScroll"));
    QScrollBar* bar = scroll->horizontalScrollBar();

    // Then the row fits the pane and scrolls sideways
    EXPECT_LE(row->width(), 320);
    EXPECT_EQ(row->minimumSizeHint().width(), 0);
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);

    // When the wheel turns over it, the chips scroll
    QWheelEvent wheel(QPointF(50, 10), scroll->viewport()->mapToGlobal(QPointF(50, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);

    // When the code selects the last chip, it is scrolled into view
    row->setSelectedIndex(19);
    ASSERT_TRUE(UiTest::waitUntil([&] { return bar->value() == bar->maximum(); }));

    // And the keyboard walking back reveals the first chip again
    row->chip(19)->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 19; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    }
    EXPECT_EQ(QApplication::focusWidget(), row->chip(0));
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ChipRowTest, AnOverflowingRowShowsAnArrowAtTheEndWithMoreBeyondIt)
{
    // Given chips side by side, more than a 320-px pane holds
    window()->setFixedWidth(320);
    ChipRow* row = addRow();
    row->setItems(manyChips(12));
    showWindow();
    QScrollBar* bar = row->findChild<QScrollArea*>(QStringLiteral("chipRowScroll"))->horizontalScrollBar();
    auto* left = row->findChild<QToolButton*>(QStringLiteral("sidewaysMoreLeft"));
    auto* right = row->findChild<QToolButton*>(QStringLiteral("sidewaysMoreRight"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const auto shown = [row](QToolButton* arrow) { return arrow->isVisibleTo(row); };

    // Then an arrow stands over the right end, inside the row, and none at the left
    EXPECT_TRUE(shown(right));
    EXPECT_FALSE(shown(left));
    EXPECT_TRUE(row->rect().contains(QRect(right->mapTo(row, QPoint(0, 0)), right->size())));
    EXPECT_GE(right->mapTo(row, QPoint(0, 0)).x(), row->width() - 2 * right->width());

    // When the arrow is clicked, the row scrolls on and the left arrow appears
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(shown(left));

    // When the wheel turns over the row, it scrolls to its end, where only the left arrow shows
    QWidget* viewport = row->findChild<QScrollArea*>(QStringLiteral("chipRowScroll"))->viewport();
    for (int turn = 0; turn < 40 && bar->value() < bar->maximum(); ++turn) {
        QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(shown(left));
    EXPECT_FALSE(shown(right));

    // A row whose chips all fit shows no arrow
    row->setItems(subjectChips());
    QApplication::processEvents();
    EXPECT_FALSE(shown(left));
    EXPECT_FALSE(shown(right));
}

TEST_F(ChipRowTest, EqualWidthChipsShareTheRow)
{
    ChipRowStyle style;
    style.look = ChipRowStyle::Look::Outlined;
    style.rowHeight = 28;
    style.chipHeight = 28;
    style.spacing = 6;
    style.equalWidths = true;
    window()->setFixedWidth(500);
    ChipRow* row = addRow(style);
    row->setItems({ChipItem{QStringLiteral("已交")}, ChipItem{QStringLiteral("未交")},
                   ChipItem{QStringLiteral("迟交")}, ChipItem{QStringLiteral("订正")},
                   ChipItem{QStringLiteral("优秀")}},
                  0);
    showWindow();

    const int width = row->chip(0)->width();
    for (int index = 1; index < 5; ++index) {
        EXPECT_NEAR(row->chip(index)->width(), width, 1);
    }
    // The five chips and their gaps fill the row between its 16-px ends
    EXPECT_NEAR(5 * width + 4 * 6, row->width() - 32, 5);
    EXPECT_EQ(row->height(), 28);
}

// A list paints its rows' chips where a ChipRow would place its buttons, and
// goes on to a further line where a narrow list has no room for them.
TEST_F(ChipRowTest, PaintedChipsStandWhereTheRowPlacesItsChipsAndWrapWhenNarrow)
{
    const QList<ChipItem> items{ChipItem{QStringLiteral("迟到")}, ChipItem{QStringLiteral("早退")},
                                ChipItem{QStringLiteral("请假")}, ChipItem{QStringLiteral("旷课")}};
    for (const bool equal : {false, true}) {
        ChipRowStyle style = ChipRowStyle::studentMarks();
        style.equalWidths = equal;
        auto* row = new ChipRow(style, window());
        row->setGeometry(0, 0, 500, style.rowHeight);
        row->setItems(items, 0);
        showWindow();
        row->show();
        QApplication::processEvents();
        const QList<QRectF> painted = ChipPaint::layout(style, items, row->width());
        for (int index = 0; index < items.size(); ++index) {
            const QRect placed(row->chip(index)->mapTo(row, QPoint(0, 0)), row->chip(index)->size());
            EXPECT_NEAR(painted.at(index).left(), placed.left(), 2) << equal << index;
            EXPECT_NEAR(painted.at(index).width(), placed.width(), 2) << equal << index;
            EXPECT_NEAR(painted.at(index).top(), placed.top(), 1) << equal << index;
        }
        EXPECT_EQ(ChipPaint::height(style, items, row->width()), style.rowHeight);

        // Too narrow for four: the last ones go on a second line, left-aligned
        const int narrow =
            2 * ChipPaint::naturalWidth(style, QStringLiteral("迟到")) + style.spacing + 2 * style.edgeInset + 4;
        const QList<QRectF> wrapped = ChipPaint::layout(style, items, narrow);
        EXPECT_EQ(wrapped.at(2).left(), style.edgeInset) << equal;
        EXPECT_EQ(wrapped.at(2).top(), wrapped.at(0).top() + style.rowHeight + style.spacing) << equal;
        EXPECT_EQ(ChipPaint::height(style, items, narrow), 2 * style.rowHeight + style.spacing) << equal;
        delete row;
    }
}

TEST_F(ChipRowTest, EachLookPaintsTheSelectedAndThePlainChipInItsColours)
{
    const QColor kind = AppTheme::fixed(0xEF4444);
    struct Case {
        ChipRowStyle::Look look;
        qreal alpha;
        bool selected;
        // The fill over the window: nullopt means the theme's input fill.
        std::optional<qreal> fillAlpha;
    };
    const QList<Case> cases = {
        {ChipRowStyle::Look::Soft, 0.14, true, 0.14},
        {ChipRowStyle::Look::Soft, 0.14, false, std::nullopt},
        {ChipRowStyle::Look::Outlined, 0.16, true, 0.16},
        {ChipRowStyle::Look::Outlined, 0.16, false, std::nullopt},
        {ChipRowStyle::Look::Filled, 0.12, true, 1.0},
        {ChipRowStyle::Look::Filled, 0.12, false, 0.12},
        {ChipRowStyle::Look::Tinted, 0.10, false, 0.10},
    };
    ChipRow* row = addRow();
    showWindow();
    for (const Case& c : cases) {
        ChipRowStyle style;
        style.look = c.look;
        style.fillAlpha = c.alpha;
        row->setChipStyle(style);
        row->setItems(
            {ChipItem{QStringLiteral("迟到"), QStringLiteral("late"), AdaptiveColor{0xEF4444, 0xEF4444}},
             ChipItem{QStringLiteral("早退")}},
            c.selected ? 0 : 1);
        QApplication::processEvents();
        const QImage image = row->grab().toImage();
        const QAbstractButton* chip = row->chip(0);
        const QColor background = image.pixelColor(4, row->height() / 2);
        const QColor fill = image.pixelColor(chip->x() + 6, chip->y() + chip->height() / 2);
        const QColor expected =
            c.fillAlpha ? blended(background, kind, *c.fillAlpha) : AppTheme::Colors::inputFill().color();
        EXPECT_LE(distance(fill, expected), 4)
            << "look " << int(c.look) << (c.selected ? " selected " : " plain ") << fill.name().toStdString()
            << " expected " << expected.name().toStdString();
    }
}
