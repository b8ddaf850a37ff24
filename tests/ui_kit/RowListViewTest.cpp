#include "ui_kit/RowListView.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/ListCellDelegate.h"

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
    cell->setParts([](const QStyleOptionViewItem& option, const QModelIndex&,
                      const QPoint& at) { return at.x() > option.rect.right() - 40 ? 7 : -1; },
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
    const QModelIndex current = list->currentIndex();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(list->partAt(button), 7);
    EXPECT_EQ(list->currentIndex(), current);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect(2).center());
    // A quick double click comes as a press, a release, a double click and a release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, button);

    // Then the part hears its clicks, the row its own, and the row stays where the row click put it
    EXPECT_EQ(clicks, QStringList({"part 7 of 1", "row 2", "part 7 of 1", "part 7 of 1"}));
    EXPECT_EQ(list->currentIndex().row(), 2);

    // A press on the button released elsewhere clicks nothing
    clicks.clear();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, button);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect(0).center());
    EXPECT_TRUE(clicks.isEmpty());
}
