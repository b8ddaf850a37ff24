#include "ui_kit/AppStyle.h"

#include "UiKitTest.h"
#include "UiTestHelpers.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FocusRing.h"
#include "ui_kit/GradientButton.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace {

QRgb windowPixel(QWidget* window, QPoint point)
{
    return window->grab().toImage().pixel(point) & 0xFFFFFF;
}

QRgb rgb(const AdaptiveColor& color)
{
    return color.color().rgb() & 0xFFFFFF;
}

} // namespace

class AppStyleTest : public UiKitTest {
protected:
    AppStyle style;
};

TEST_F(AppStyleTest, ScrollBarsAreThinWithoutArrowsAndThemed)
{
    // Given a scroll bar of the program's style with a third of its range in view
    auto* bar = new QScrollBar(Qt::Vertical, window());
    bar->setStyle(&style);
    bar->setRange(0, 200);
    bar->setPageStep(100);
    bar->setGeometry(100, 20, bar->sizeHint().width(), 300);
    showWindow();

    // Then it is thin, has no arrow buttons and its thumb spans the page
    EXPECT_EQ(bar->width(), AppStyle::scrollBarExtent);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 200;
    option.pageStep = 100;
    option.sliderPosition = 0;
    option.rect = bar->rect();
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
        EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
    }
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar),
              QRect(0, 0, AppStyle::scrollBarExtent, 100));

    // And its thumb is drawn in the theme's colour, in light and in dark
    const QPoint thumb = bar->mapTo(window(), QPoint(bar->width() / 2, 50));
    EXPECT_EQ(windowPixel(window(), thumb), rgb(AppTheme::Colors::placeholder()));
    switchToDarkPalette();
    EXPECT_EQ(windowPixel(window(), thumb), 0x6B7280u);

    // And a click below the thumb pages down
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 250));
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(AppStyleTest, DialogButtonsPutCancelOnTheLeft)
{
    EXPECT_EQ(style.styleHint(QStyle::SH_DialogButtonLayout), int(QDialogButtonBox::GnomeLayout));
}

TEST_F(AppStyleTest, TheFocusRingFollowsTheKeyboardAroundEveryControl)
{
    // Given a form with a text field, a plain button and a painted button
    FocusRing::install();
    auto* layout = new QVBoxLayout(window());
    auto* field = new QLineEdit;
    auto* plain = new QPushButton(QStringLiteral("取消"));
    auto* primary = new GradientButton(QStringLiteral("保存"));
    for (QWidget* control :
         {static_cast<QWidget*>(field), static_cast<QWidget*>(plain), static_cast<QWidget*>(primary)}) {
        control->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(control);
    }
    showWindow();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));

    // When the teacher clicks the field, the ring shows around it (it takes typing)
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_NE(FocusRing::current(), nullptr);
    EXPECT_EQ(FocusRing::current()->widget(), field);

    // When Tab moves on, the ring follows to each control, just outside it, in the theme colour
    for (QWidget* control : {static_cast<QWidget*>(plain), static_cast<QWidget*>(primary)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
        FocusRing* ring = FocusRing::current();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->widget(), control);
        const QRect around = control->geometry().adjusted(-FocusRing::outset, -FocusRing::outset,
                                                          FocusRing::outset, FocusRing::outset);
        EXPECT_EQ(QRect(ring->mapTo(window(), QPoint(0, 0)), ring->size()), around);
        EXPECT_EQ(windowPixel(window(), QPoint(around.center().x(), around.top())),
                  rgb(AppTheme::Colors::primary()));
    }

    // When the teacher clicks a button with the mouse, the ring goes away
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(FocusRing::current(), nullptr);
}
