#include "ui_kit/KeysInView.h"

#include "UiKitTest.h"
#include "ui_kit/RowListView.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Whether `rect` of `area`'s viewport shows whole.
bool shownWhole(const QAbstractScrollArea* area, const QRect& rect)
{
    return area->viewport()->rect().contains(rect);
}

QRect placeIn(const QAbstractScrollArea* area, const QWidget* widget)
{
    return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()};
}

} // namespace

// A window whose foot a band takes, over a page of fields and a list of rows.
class KeysInViewTest : public UiKitTest {
protected:
    void SetUp() override
    {
        UiKitTest::SetUp();
        auto* layout = new QVBoxLayout(window());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new QScrollArea(window());
        page->setWidgetResizable(true);
        auto* column = new QWidget;
        auto* fieldsLayout = new QVBoxLayout(column);
        for (int i = 0; i < 30; ++i) {
            fields.append(new QLineEdit(column));
            fieldsLayout->addWidget(fields.last());
        }
        page->setWidget(column);
        layout->addWidget(page);
        for (int row = 0; row < 40; ++row) {
            model.appendRow(new QStandardItem(QStringLiteral("学生%1").arg(row + 1)));
        }
        list = new RowListView(window());
        list->setModel(&model);
        layout->addWidget(list);
        window()->resize(400, 600);
        showWindow();
    }

    // The band at the window's foot, made the way the reminder card makes it.
    void takeTheFoot()
    {
        KeysInView::keepThrough(window(), [this] { window()->setContentsMargins(0, 0, 0, 120); });
    }

    // The last field of the page that shows whole.
    QLineEdit* lowestShownField() const
    {
        QLineEdit* lowest = nullptr;
        for (QLineEdit* field : fields) {
            if (shownWhole(page, placeIn(page, field))) {
                lowest = field;
            }
        }
        return lowest;
    }

    QScrollArea* page = nullptr;
    QList<QLineEdit*> fields;
    QStandardItemModel model;
    RowListView* list = nullptr;
};

// A field with the keys at the foot of a page, or a list's current row at
// its foot, shows whole again once the band takes its room; the other list
// or page does not move.
TEST_F(KeysInViewTest, TheControlWithTheKeysStaysInViewWhenTheFootIsTaken)
{
    // Given the keys in the lowest field in view
    QLineEdit* field = lowestShownField();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    takeTheFoot();
    EXPECT_TRUE(shownWhole(page, placeIn(page, field)));
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);

    // Given the keys on the list, its current row the lowest in view
    window()->setContentsMargins(0, 0, 0, 0);
    window()->layout()->activate();
    const int pageAt = page->verticalScrollBar()->value();
    const QModelIndex lowest = list->indexAt(QPoint(10, list->viewport()->height() - 1));
    list->setCurrentIndex(lowest.siblingAtRow(lowest.row() - 1));
    list->setFocus();
    ASSERT_TRUE(shownWhole(list, list->visualRect(list->currentIndex())));
    takeTheFoot();
    EXPECT_TRUE(shownWhole(list, list->visualRect(list->currentIndex())));
    EXPECT_EQ(page->verticalScrollBar()->value(), pageAt);
}

// The window made smaller: the lowest field in view with the keys, then the
// list's current row with the keys, show whole again at the new size.
TEST_F(KeysInViewTest, TheControlWithTheKeysStaysInViewWhenTheWindowGetsSmaller)
{
    KeysInView::follow(page);
    KeysInView::keepThroughResizes(list);
    const auto shrink = [this](int height) {
        window()->resize(400, height);
        QApplication::processEvents();
    };

    QLineEdit* field = lowestShownField();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    shrink(420);
    EXPECT_TRUE(shownWhole(page, placeIn(page, field)));

    const QModelIndex lowest = list->indexAt(QPoint(10, list->viewport()->height() - 1));
    list->setCurrentIndex(lowest.siblingAtRow(lowest.row() - 1));
    list->setFocus();
    ASSERT_TRUE(shownWhole(list, list->visualRect(list->currentIndex())));
    shrink(300);
    EXPECT_TRUE(shownWhole(list, list->visualRect(list->currentIndex())));
}

// Keys already out of sight, or on nothing that scrolls, move nothing.
TEST_F(KeysInViewTest, NothingScrollsForKeysThatWereNotInView)
{
    page->verticalScrollBar()->setValue(0);
    fields.last()->setFocus();
    page->verticalScrollBar()->setValue(0);
    ASSERT_FALSE(shownWhole(page, placeIn(page, fields.last())));
    takeTheFoot();
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}
