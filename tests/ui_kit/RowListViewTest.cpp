#include "ui_kit/RowListView.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"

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
