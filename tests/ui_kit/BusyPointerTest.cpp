#include "ui_kit/BusyPointer.h"

#include "UiTestHelpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

bool busy()
{
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::BusyCursor;
}

} // namespace

// Two waits at once: the one answered ends its own busy pointer only, however
// often it is ended; the one whose answer never comes ends by itself.
TEST(BusyPointerTest, EachEndsOnceOnItsAnswerOrAfterItsLimit)
{
    const std::function<void()> answered = BusyPointer::start(60000);
    BusyPointer::start(50);
    EXPECT_TRUE(busy());

    answered();
    answered();
    EXPECT_TRUE(busy()) << "the other wait goes on";

    EXPECT_TRUE(UiTest::waitUntil([] { return QGuiApplication::overrideCursor() == nullptr; }));
}
