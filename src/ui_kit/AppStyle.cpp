/*
 * Puts the program's own scroll bars, menus and focus metrics in place of the platform's and
 * passes other requests on to QProxyStyle. Scroll bar geometry comes from one function,
 * sliderRect(), which serves both the sub-control rectangles Qt uses for mouse hits and the
 * painting, so the thumb on screen and the thumb that can be grabbed stay together. Menu items,
 * panels and sizes are delegated to MenuLook, and the focus margins come from FocusRing. A change
 * to the thumb's shape belongs in sliderRect(), not in one of its callers.
 */
#include "ui_kit/AppStyle.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FocusRing.h"
#include "ui_kit/MenuLook.h"
#include "ui_kit/PopupPlacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>

namespace {

constexpr int kSliderMinimum = 28;
constexpr qreal kThumbInset = 2;

// The thumb's share of the track equals the visible share of the content. With a track of 200 px,
// values 0 to 300 and a page step of 100, the length is 200 * 100 / 400 = 50 px, which leaves 150
// px of travel; position 150 then puts the start at 75.
QRect sliderRect(const QStyleOptionSlider& bar)
{
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    const int range = bar.maximum - bar.minimum;
    // With nothing to scroll the thumb keeps the full length of the track.
    int sliderLength = length;
    if (range > 0) {
        // The product is taken in 64 bits, because track length times page step can exceed an int
        // for long content.
        const qint64 scaled = qint64(length) * bar.pageStep / (qint64(range) + bar.pageStep);
        // qBound needs its lower limit to be no greater than the upper one. On a track of 20 px
        // the inner qMin lowers the minimum from 28 to 20, so the thumb just fills the track.
        sliderLength = qBound(qMin(kSliderMinimum, length), int(scaled), length);
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - sliderLength, bar.upsideDown);
    return horizontal ? QRect(bar.rect.x() + start, bar.rect.y(), sliderLength, bar.rect.height())
                      : QRect(bar.rect.x(), bar.rect.y() + start, bar.rect.width(), sliderLength);
}

} // namespace

AppStyle::AppStyle() = default;

void AppStyle::install()
{
    // The application takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new AppStyle);
    FocusRing::install();
    PopupPlacement::install();
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    // The same constant that sliderRect() clamps to, so code that asks for the metric agrees with
    // the drawn thumb.
    case PM_ScrollBarSliderMin:
        return kSliderMinimum;
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
        return FocusRing::outset;
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return MenuLook::padding;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonLayout:
        return QDialogButtonBox::GnomeLayout;
    case SH_FocusFrame_AboveWidget:
        return 1;
    case SH_FocusFrame_Mask:
        // The ring paints only its outline; the control shows through.
        return 0;
    case SH_ScrollBar_Transient:
        // Non-transient bars stay visible and take up layout space instead of floating over the
        // content and fading out.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// The page areas are what the thumb leaves free on either side. QRect's right() and bottom() are
// inclusive, hence the steps of one: a thumb at x 75 that is 50 wide covers 75 to 124, so the area
// before it ends at 74 and the one after it starts at 125. With the thumb at the very start, the
// area before it is empty.
QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl subControl, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // The cast gives null for an option of another type, so such a call also goes to the base
    // style.
    if (control != CC_ScrollBar || !bar) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QRect slider = sliderRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (subControl) {
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(bar->rect.topLeft(), QPoint(slider.left() - 1, bar->rect.bottom()))
                          : QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), slider.top() - 1));
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(QPoint(slider.right() + 1, bar->rect.top()), bar->rect.bottomRight())
                          : QRect(QPoint(bar->rect.left(), slider.bottom() + 1), bar->rect.bottomRight());
    default:
        // No arrow buttons: the line steps come from the wheel and the keys.
        return QRect();
    }
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Without a range nothing is painted, neither groove nor thumb.
    if (bar->maximum <= bar->minimum) {
        return;
    }
    // A press is enough by itself, while hovering counts only over the thumb and not over the rest
    // of the track.
    const bool active = (bar->state & State_Sunken) ||
                        ((bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider));
    const QColor thumb = (active ? AppTheme::Colors::subtitle() : AppTheme::Colors::placeholder()).color();
    // The inset affects the painting only: a bar 10 px thick shows a thumb 6 px thick with a
    // radius of 3, yet the full thickness can still be grabbed.
    const QRectF shape =
        QRectF(sliderRect(*bar)).adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset);
    const qreal radius = qMin(shape.width(), shape.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter->fillPath(path, thumb);
    painter->restore();
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        return;
    case PE_PanelMenu:
        MenuLook::drawPanel(painter, option->rect);
        return;
    case PE_FrameMenu:
        MenuLook::drawFrame(painter, option->rect);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && element == CE_MenuItem) {
        MenuLook::drawItem(painter, *item, widget);
        return;
    }
    // The part of a menu that no item covers gets the same panel as the rest, so no patch in the
    // base style's look shows.
    if (element == CE_MenuEmptyArea) {
        MenuLook::drawPanel(painter, option->rect);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                 const QWidget* widget) const
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && type == CT_MenuItem) {
        return MenuLook::itemSize(*item, contentsSize);
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

void AppStyle::polish(QWidget* widget)
{
    // The base style goes first, so that its polishing cannot overwrite what MenuLook sets on a
    // menu.
    QProxyStyle::polish(widget);
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        MenuLook::polish(menu);
    }
}
