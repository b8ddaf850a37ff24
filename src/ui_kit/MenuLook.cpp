/*
 * Measures and paints the parts of a menu from the style option of each row. itemSize() reserves
 * the width that drawItem() later hands out to the check, the title, the shortcut and the arrow,
 * so a change to one needs the same change in the other. The colour of a title comes from the
 * action found under the row, either by its mark or by its text.
 */
#include "ui_kit/MenuLook.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

namespace {

constexpr int kTextInset = 12;
constexpr int kCheckRoom = 20;
constexpr int kArrowRoom = 16;
constexpr int kSeparatorHeight = 9;
constexpr qreal kRowRadius = 6;
const char* const kDestructiveProperty = "menuLookDestructive";

// One checkable entry gives every row of the menu the check column, so that all titles start at
// the same place.
bool isCheckable(const QStyleOptionMenuItem& item)
{
    return item.menuHasCheckableItems || item.checkType != QStyleOptionMenuItem::NotCheckable;
}

// The option carries no action, so it is looked up by the middle of the row. A widget that is no
// QMenu gives null, which isDestructive() takes as not destructive.
const QAction* actionOf(const QStyleOptionMenuItem& item, const QWidget* widget)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    return menu ? menu->actionAt(item.rect.center()) : nullptr;
}

QColor textColor(const QStyleOptionMenuItem& item, const QWidget* widget)
{
    // Disabled comes first: a deletion that can't be chosen is grey, not red.
    if (!(item.state & QStyle::State_Enabled)) {
        return AppTheme::Colors::placeholder().color();
    }
    return MenuLook::isDestructive(actionOf(item, widget)) ? AppTheme::Colors::danger().color()
                                                           : AppTheme::Colors::title().color();
}

void drawCheck(QPainter* painter, const QRect& room, const QColor& color)
{
    const QPointF middle(room.center());
    painter->setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(
        QList<QPointF>{middle + QPointF(-5, 0), middle + QPointF(-1.5, 3.5), middle + QPointF(5, -4)});
}

void drawArrow(QPainter* painter, const QRect& room, const QColor& color)
{
    const QPointF tip(room.center().x() + 2, room.center().y());
    painter->setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(QList<QPointF>{tip + QPointF(-4, -5), tip, tip + QPointF(-4, 5)});
}

} // namespace

namespace MenuLook {

void setDestructive(QAction* action, bool destructive)
{
    action->setProperty(kDestructiveProperty, destructive);
}

// The title counts even when the mark is false, so setDestructive(action, false) doesn't take the
// red from an entry that starts with "删除".
bool isDestructive(const QAction* action)
{
    return action && (action->property(kDestructiveProperty).toBool() || namesDeletion(action->text()));
}

bool namesDeletion(const QString& title)
{
    return title.startsWith(QStringLiteral("删除"));
}

void polish(QMenu* menu)
{
    // A font set on the menu itself is kept. Setting one here raises the same attribute, so a
    // second polish leaves the font alone.
    if (!menu->testAttribute(Qt::WA_SetFont)) {
        menu->setFont(FormStyle::font(14));
    }
    menu->setMinimumWidth(minimumWidth);
}

void drawPanel(QPainter* painter, const QRect& rect)
{
    painter->fillRect(rect, AppTheme::Colors::card().color());
}

void drawFrame(QPainter* painter, const QRect& rect)
{
    painter->save();
    painter->setPen(QPen(AppTheme::Colors::separator().color(), 1));
    painter->setBrush(Qt::NoBrush);
    // A 1 px outline of a QRect reaches one pixel past its right and bottom edges; without the
    // adjustment those two sides would fall outside the panel.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void drawItem(QPainter* painter, const QStyleOptionMenuItem& item, const QWidget* menu)
{
    painter->save();
    painter->fillRect(item.rect, AppTheme::Colors::card().color());
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(QRect(item.rect.left() + kTextInset / 2, item.rect.center().y(),
                                item.rect.width() - kTextInset, 1),
                          AppTheme::Colors::separator().color());
        // This early way out needs its own restore to match the save above.
        painter->restore();
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    if (enabled && (item.state & QStyle::State_Selected)) {
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath row;
        // One pixel is left free above and below, so the highlight doesn't touch the neighbouring
        // rows.
        row.addRoundedRect(QRectF(item.rect).adjusted(0, 1, 0, -1), kRowRadius, kRowRadius);
        painter->fillPath(row, AppTheme::Colors::inputFill().color());
    }
    const QColor color = textColor(item, menu);
    QRect text = item.rect.adjusted(kTextInset, 0, -kTextInset, 0);
    if (isCheckable(item)) {
        if (item.checked) {
            drawCheck(painter, QRect(text.left(), text.top(), kCheckRoom, text.height()),
                      AppTheme::Colors::primary());
        }
        // Moved whether or not the row is checked, so that toggling it doesn't shift the title.
        text.setLeft(text.left() + kCheckRoom);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        drawArrow(painter, QRect(text.right() - kArrowRoom, text.top(), kArrowRoom, text.height()),
                  AppTheme::Colors::placeholder());
        text.setRight(text.right() - kArrowRoom);
    }
    // Text after the first tab is the shortcut: "复制\tCtrl+C" splits at 2 into the label "复制" on
    // the left and "Ctrl+C" on the right, both in the same rectangle.
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? item.text : item.text.left(tab);
    painter->setFont(item.font);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (tab >= 0) {
        painter->setPen(AppTheme::Colors::subtitle().color());
        painter->drawText(text, flags | Qt::AlignRight, item.text.mid(tab + 1));
    }
    painter->setPen(color);
    painter->drawText(text, flags | Qt::AlignLeft, label);
    painter->restore();
}

// A checkable row with a submenu and contents 100 wide takes 100 + 24 + 20 + 16 = 160.
QSize itemSize(const QStyleOptionMenuItem& item, const QSize& contentsSize)
{
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        return {contentsSize.width(), kSeparatorHeight};
    }
    int width = contentsSize.width() + 2 * kTextInset;
    if (isCheckable(item)) {
        width += kCheckRoom;
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += kArrowRoom;
    }
    // Room between the title and a shortcut shown on its right.
    if (item.text.contains(QLatin1Char('\t'))) {
        width += 2 * kTextInset;
    }
    // Contents up to 16 high keep the common row height of 34; from there on the row grows, for
    // example to 38 for contents of 20.
    return {width, qMax(rowHeight, contentsSize.height() + 18)};
}

} // namespace MenuLook
