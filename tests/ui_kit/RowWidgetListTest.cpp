/*
 * Sends keys, clicks and resizes to a shown RowWidgetList and checks which of its signals come and
 * with which number. Each test takes a new three-row list from the fixture and sets up its
 * QSignalSpy objects after that, so signals from building and showing the list are not counted.
 */
#include "ui_kit/RowWidgetList.h"

#include "UiKitTest.h"
#include "ui_kit/AppTheme.h"

#include <QLabel>
#include <QSignalSpy>

class RowWidgetListTest : public UiKitTest {
protected:
    // A shown list of three labelled rows.
    RowWidgetList* makeList()
    {
        auto* list = new RowWidgetList(QStringLiteral("rows"), AppTheme::Colors::background(), window());
        for (int row = 0; row < 3; ++row) {
            auto* item = new QListWidgetItem(list);
            // Three rows of 40 px take 120 px, less than the 300 px height here and the 200 px a
            // test later sets, so row 2 can be clicked without scrolling.
            item->setSizeHint(QSize(0, 40));
            list->setItemWidget(item, new QLabel(QStringLiteral("第%1行").arg(row + 1)));
        }
        list->setGeometry(0, 0, 400, 300);
        showWindow();
        return list;
    }
};

TEST_F(RowWidgetListTest, KeysOpenOrDeleteTheCurrentRowOnly)
{
    struct Case {
        Qt::Key key;
        int current;
        int opened;
        int deleted;
    };
    // -1 stands for none, be it no current row or no signal: {Key_Delete, 0, -1, 0} expects
    // deleteRequested with 0 and no rowOpened.
    const QList<Case> cases{
        {Qt::Key_Return, 1, 1, -1},    {Qt::Key_Enter, 2, 2, -1},    {Qt::Key_Delete, 0, -1, 0},
        {Qt::Key_Backspace, 1, -1, 1}, {Qt::Key_Return, -1, -1, -1}, {Qt::Key_Delete, -1, -1, -1},
    };
    RowWidgetList* list = makeList();
    for (const Case& c : cases) {
        list->setCurrentRow(c.current);
        QSignalSpy opened(list, &RowWidgetList::rowOpened);
        QSignalSpy deleted(list, &RowWidgetList::deleteRequested);
        QTest::keyClick(list, c.key);
        EXPECT_EQ(opened.isEmpty() ? -1 : opened.first().first().toInt(), c.opened)
            << c.key << " on " << c.current;
        EXPECT_EQ(deleted.isEmpty() ? -1 : deleted.first().first().toInt(), c.deleted)
            << c.key << " on " << c.current;
    }
}

TEST_F(RowWidgetListTest, AClickOpensItsRowAndOnlyAWidthChangeAsksForRefitting)
{
    RowWidgetList* list = makeList();
    QSignalSpy opened(list, &RowWidgetList::rowOpened);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().toInt(), 2);

    QSignalSpy widths(list, &RowWidgetList::widthChanged);
    list->resize(400, 200);
    QApplication::processEvents();
    EXPECT_TRUE(widths.isEmpty());
    list->resize(300, 200);
    QApplication::processEvents();
    ASSERT_EQ(widths.size(), 1);
    // The number sent is the viewport's width, which a frame can make less than the list's 300.
    EXPECT_EQ(widths.first().first().toInt(), list->viewport()->width());
}
