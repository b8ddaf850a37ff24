#include "ui_kit/ClickBurst.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Whether a press at `time` on `at` continues the burst of the presses before.
bool pressContinues(ClickBurst& burst, quint64 time, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    press.setTimestamp(time);
    return burst.continues(&press);
}

// Given a press, the next one continues its burst only on the same spot (the
// pointer may shake within the drag distance) and within a double click's
// time: a quick click on another row's button is a click of its own.
TEST(ClickBurstTest, OnlyAPressOnTheSameSpotSoonAfterContinues)
{
    const quint64 start = 10000;
    const quint64 soon = start + quint64(QApplication::doubleClickInterval()) / 4;
    const QPoint spot(200, 200);
    const int shake = QApplication::startDragDistance();
    const struct {
        const char* name;
        quint64 time;
        QPoint at;
        bool continues;
    } cases[] = {
        {"the same spot, soon after", soon, spot, true},
        {"a shake of the pointer", soon, spot + QPoint(shake, 0), true},
        {"the next row's button", soon, spot + QPoint(0, 44), false},
        {"the same spot, a double click's time later", start + quint64(QApplication::doubleClickInterval()),
         spot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickBurst burst;
        EXPECT_FALSE(pressContinues(burst, start, spot));
        EXPECT_EQ(pressContinues(burst, c.time, c.at), c.continues);
    }
}

} // namespace
