#include "ui_kit/RowListView.h"

#include "PaintedListDriver.h"
#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ListCellDelegate.h"
#include "ui_kit/RecordListModel.h"
#include "ui_kit/RecordListView.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// Sizes a row as the feature cells do: as wide as the option says.
class OptionWideCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), 60};
    }
};

} // namespace

class RowListViewTest : public UiKitTest {};

TEST_F(RowListViewTest, RowsAreNeverWiderThanTheListWhateverItsWidthAndRows)
{
    // Given a list of rows sized by their option, a few rows at first
    QStandardItemModel model;
    auto* list = new RowListView(window());
    list->setModel(&model);
    list->setItemDelegate(new OptionWideCell(list));
    for (int row = 0; row < 3; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("待办")));
    }
    list->setGeometry(0, 0, 600, 400);
    showWindow();

    const auto rowsFit = [&] {
        QApplication::processEvents();
        const QRect first = list->visualRect(model.index(0, 0));
        return list->horizontalScrollBar()->maximum() == 0 && first.right() < list->viewport()->width() &&
               first.width() >= list->viewport()->width() - list->verticalScrollBar()->sizeHint().width();
    };
    EXPECT_TRUE(rowsFit());

    // When rows are added until the vertical bar shows, the window narrows, rows go and it widens again
    for (int row = 0; row < 20; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("待办")));
    }
    EXPECT_TRUE(UiTest::waitUntil(rowsFit, 500)) << "more rows";
    list->resize(320, 400);
    EXPECT_TRUE(UiTest::waitUntil(rowsFit, 500)) << "narrower";
    model.removeRows(3, 20);
    EXPECT_TRUE(UiTest::waitUntil(rowsFit, 500)) << "fewer rows";
    list->resize(900, 400);
    EXPECT_TRUE(UiTest::waitUntil(rowsFit, 500)) << "wider";
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(RowListViewTest, APaintedPartTakesItsOwnClicksAndTheRowTheOthers)
{
    // Given rows with a painted button in their last 40 px
    QStandardItemModel model;
    for (int row = 0; row < 3; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("学生")));
    }
    auto* list = new RowListView(window());
    list->setModel(&model);
    auto* cell =
        new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 50; },
                             [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, list);
    QStringList clicks;
    cell->setParts(
        [](const QStyleOptionViewItem& option, const QModelIndex&) {
            return QList<QRect>{option.rect.adjusted(option.rect.width() - 40, 0, 0, 0)};
        },
        [&clicks](const QModelIndex& index, int part) {
            clicks << QStringLiteral("part %1 of %2").arg(part).arg(index.row());
        });
    list->setItemDelegate(cell);
    QObject::connect(list, &QAbstractItemView::clicked, list, [&clicks](const QModelIndex& index) {
        clicks << QStringLiteral("row %1").arg(index.row());
    });
    list->setGeometry(0, 0, 400, 300);
    showWindow();
    const auto rect = [&](int row) { return list->visualRect(model.index(row, 0)); };
    const QPoint button = QPoint(rect(1).right() - 10, rect(1).center().y());

    // When the button is clicked, then the row body, then the button twice quickly
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(list->partAt(button), 0);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect(2).center());
    EXPECT_EQ(list->currentIndex().row(), 2);
    // A quick double click comes as a press, a release, a double click and a release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, button);

    // Then the part hears its clicks, the row its own, and the current row is the one last clicked
    EXPECT_EQ(clicks, QStringList({"part 0 of 1", "row 2", "part 0 of 1", "part 0 of 1"}));
    EXPECT_EQ(list->currentIndex().row(), 1);

    // A press on the button released elsewhere clicks nothing
    clicks.clear();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect(0).center());
    EXPECT_TRUE(clicks.isEmpty());
}

// A part whose click takes its row off the list (已交 under 未交) answers
// one click of a double or triple click: the later presses land on the row
// that moved up under the pointer and do nothing there. Where the rows stay,
// each click of a double click is a click of its own.
TEST_F(RowListViewTest, ABurstOfClicksOnAPartThatRemovesItsRowRemovesOneRow)
{
    QStandardItemModel model;
    auto* list = new RowListView(window());
    list->setModel(&model);
    auto* cell =
        new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 50; },
                             [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, list);
    QStringList clicked;
    bool removes = true;
    cell->setParts(
        [](const QStyleOptionViewItem& option, const QModelIndex&) {
            return QList<QRect>{option.rect.adjusted(option.rect.width() - 40, 0, 0, 0)};
        },
        [&](const QModelIndex& index, int) {
            clicked << index.data().toString();
            if (removes) {
                model.removeRow(index.row());
            }
        });
    list->setItemDelegate(cell);
    list->setGeometry(0, 0, 400, 300);
    showWindow();
    const auto fill = [&model] {
        model.clear();
        for (const char* name : {"王子涵", "李欣怡", "张梓轩"}) {
            model.appendRow(new QStandardItem(QString::fromUtf8(name)));
        }
    };

    for (int clicks : {2, 3}) {
        SCOPED_TRACE(clicks);
        fill();
        clicked.clear();
        const QRect first = list->visualRect(model.index(0, 0));
        UiTest::clicksInPlace(list->viewport(), QPoint(first.right() - 10, first.center().y()), clicks);
        EXPECT_EQ(clicked, QStringList{"王子涵"});
        EXPECT_EQ(model.rowCount(), 2);
    }

    removes = false;
    fill();
    clicked.clear();
    const QRect first = list->visualRect(model.index(0, 0));
    UiTest::clicksInPlace(list->viewport(), QPoint(first.right() - 10, first.center().y()), 2);
    EXPECT_EQ(clicked, QStringList({"王子涵", "王子涵"}));
}

TEST_F(RowListViewTest, AClickLeavesTheRowsWhereTheyAreAndTheKeysBringTheirRowIntoView)
{
    // Given a list whose last shown row is cut by its foot
    QStandardItemModel model;
    for (int row = 0; row < 20; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("学生")));
    }
    auto* list = new RowListView(window());
    list->setModel(&model);
    list->setItemDelegate(
        new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 60; },
                             [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, list));
    list->setGeometry(0, 0, 400, 330);
    showWindow();
    const QPoint spot(200, list->viewport()->height() - 5);
    const QModelIndex cut = list->indexAt(spot);
    ASSERT_GT(list->visualRect(cut).bottom(), list->viewport()->height());

    // When the teacher clicks it and waits past a double click's time
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, spot);
    QTest::qWait(QApplication::doubleClickInterval() + 250);

    // Then nothing scrolled under the pointer and the row is current
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->currentIndex(), cut);
    EXPECT_EQ(list->indexAt(spot), cut);

    // And Down brings the row it reaches into view
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_LE(list->visualRect(list->currentIndex()).bottom(), list->viewport()->height());
}

TEST_F(RowListViewTest, AReloadKeepsTheCurrentRowWithoutScrollingTheRows)
{
    // Given a record list whose current row is cut by the list's foot
    QStandardItemModel model;
    const auto fill = [&model] {
        model.clear();
        for (int row = 0; row < 20; ++row) {
            model.appendRow(new QStandardItem(QStringLiteral("学生")));
        }
    };
    fill();
    auto* cell = new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 60; },
                                      [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, window());
    auto* records = new RecordListView(&model, cell, {"rows", "rowsEmpty", "rowsMenu"}, window());
    records->setGeometry(0, 0, 400, 330);
    showWindow();
    QAbstractItemView* view = records->view();
    const QPoint spot(200, view->viewport()->height() - 5);
    const int cut = view->indexAt(spot).row();
    ASSERT_GT(view->visualRect(model.index(cut, 0)).bottom(), view->viewport()->height());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, spot);
    ASSERT_EQ(view->currentIndex().row(), cut);

    // When a click's change lists the rows again
    records->keepCurrentRow(fill);

    // Then the same row is current and nothing moved under the pointer
    EXPECT_EQ(view->currentIndex().row(), cut);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->indexAt(spot).row(), cut);
}

// A change that lists the rows again in another order (a record pinned, or
// edited to the top) keeps the keys on the record, told by its key; where the
// record is gone, they stay at its place.
TEST_F(RowListViewTest, AReloadKeepsTheCurrentRowOnItsRecordWhereverItNowStands)
{
    QStandardItemModel model;
    const auto fill = [&model](const QStringList& names) {
        model.clear();
        for (const QString& name : names) {
            auto* item = new QStandardItem(name);
            item->setData(QStringLiteral("id-") + name, RecordListModel::RecordKeyRole);
            model.appendRow(item);
        }
    };
    auto* cell =
        new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 60; },
                             [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, window());
    auto* records = new RecordListView(&model, cell, {"rows", "rowsEmpty", "rowsMenu"}, window());
    records->setGeometry(0, 0, 400, 330);
    showWindow();
    QAbstractItemView* view = records->view();

    const struct {
        const char* change;
        QStringList before;
        int current;
        QStringList after;
        int kept;
    } cases[] = {
        {"pinned to the top", {"王芳", "刘洋", "孙强"}, 2, {"孙强", "王芳", "刘洋"}, 0},
        {"unpinned", {"孙强", "王芳", "刘洋"}, 0, {"王芳", "刘洋", "孙强"}, 2},
        {"deleted", {"王芳", "刘洋", "孙强"}, 1, {"王芳", "孙强"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fill(c.before);
        view->setCurrentIndex(model.index(c.current, 0));
        records->keepCurrentRow([&] { fill(c.after); });
        EXPECT_EQ(view->currentIndex().row(), c.kept);
        EXPECT_TRUE(view->selectionModel()->isSelected(view->currentIndex()));
    }
}

TEST_F(RowListViewTest, TheKeysGoFromPartToPartAndPressTheFocusedOne)
{
    // Given rows of two chips each, the list focused on the second row
    QStandardItemModel model;
    for (int row = 0; row < 3; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("学生")));
    }
    auto* list = new RowListView(window());
    list->setModel(&model);
    auto* cell = new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 50; },
                                      [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, list);
    QStringList clicks;
    cell->setParts(
        [](const QStyleOptionViewItem& option, const QModelIndex&) {
            return QList<QRect>{QRect(option.rect.left() + 10, option.rect.top() + 10, 40, 28),
                                QRect(option.rect.left() + 60, option.rect.top() + 10, 40, 28)};
        },
        [&clicks](const QModelIndex& index, int part) {
            clicks << QStringLiteral("part %1 of %2").arg(part).arg(index.row());
        });
    list->setItemDelegate(cell);
    list->setGeometry(0, 0, 400, 300);
    showWindow();
    list->setFocus();
    list->setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(list->focusedPart(), -1);

    // When Right, Right, Space, then Down and Space, then Left, Left and Space
    for (const int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space,
                          Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}) {
        QTest::keyClick(list, Qt::Key(key));
    }

    // Then the focus went to the last chip and stayed in that column a row down
    EXPECT_EQ(clicks, QStringList({"part 1 of 1", "part 1 of 2", "part 0 of 2"}));
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(list->partRects(model.index(2, 0)).size(), 2);
}

// A click on a chip is the teacher acting on that row: the keys follow her
// there, so the next Space presses that chip of that row and the row is the
// one selected, wherever the keys were before.
TEST_F(RowListViewTest, AClickOnAPartMakesItsRowCurrentWithTheKeysOnThatPart)
{
    // Given rows of two chips each, the keys in a field beside the list on the first row
    QStandardItemModel model;
    for (int row = 0; row < 3; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("学生")));
    }
    auto* field = new QLineEdit(window());
    field->setGeometry(0, 310, 200, 30);
    auto* list = new RowListView(window());
    list->setModel(&model);
    auto* cell =
        new ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return 50; },
                             [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, list);
    QStringList clicks;
    cell->setParts(
        [](const QStyleOptionViewItem& option, const QModelIndex&) {
            return QList<QRect>{QRect(option.rect.left() + 10, option.rect.top() + 10, 40, 28),
                                QRect(option.rect.left() + 60, option.rect.top() + 10, 40, 28)};
        },
        [&clicks](const QModelIndex& index, int part) {
            clicks << QStringLiteral("part %1 of %2").arg(part).arg(index.row());
        });
    list->setItemDelegate(cell);
    list->setGeometry(0, 0, 400, 300);
    showWindow();
    list->setCurrentIndex(model.index(0, 0));
    field->setFocus();

    // When the second chip of the third row is clicked, then Space is pressed where the keys are
    ASSERT_TRUE(PaintedList::clickPart(list, 2, 1));
    ASSERT_EQ(window()->focusWidget(), list);
    QTest::keyClick(window()->focusWidget(), Qt::Key_Space);

    // Then that row is current and selected, and Space pressed the same chip again
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_TRUE(list->selectionModel()->isSelected(model.index(2, 0)));
    EXPECT_EQ(list->focusedPart(), 1);
    EXPECT_EQ(clicks, QStringList({"part 1 of 2", "part 1 of 2"}));
}

// Rows that share one height are laid out as such: listing a thousand of them
// again asks for their height once, not once a row, and a narrower list still
// gives every row the height it needs there.
TEST_F(RowListViewTest, RowsThatShareOneHeightAreMeasuredOnceAndFollowTheWidth)
{
    QStandardItemModel model;
    for (int row = 0; row < 1000; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("学生")));
    }
    int asked = 0;
    auto* cell = new ListCellDelegate(
        [&asked](const QStyleOptionViewItem& option) {
            ++asked;
            return option.rect.width() < 400 ? 90 : 50;
        },
        [](QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}, nullptr);
    auto* records = new RecordListView(&model, cell, {"rows", "rowsEmpty", "rowsMenu"}, window());
    records->setGeometry(0, 0, 600, 400);
    showWindow();
    auto* view = static_cast<QListView*>(records->view());
    const auto rowsHigh = [&](int height) {
        return view->visualRect(model.index(0, 0)).height() == height &&
               view->visualRect(model.index(999, 0)).height() == height;
    };
    ASSERT_TRUE(UiTest::waitUntil([&] { return rowsHigh(50); }));

    asked = 0;
    view->doItemsLayout();
    EXPECT_LE(asked, 3);

    records->resize(300, 400);
    EXPECT_TRUE(UiTest::waitUntil([&] { return rowsHigh(90); }));
}
