#pragma once

#include <QSize>

class QAction;
class QString;
class QMenu;
class QPainter;
class QRect;
class QStyleOptionMenuItem;
class QWidget;

// The kit's look of every menu (row menus, action sheets, the text fields'
// own menu), drawn by AppStyle: a card with a hairline border like the
// popovers, 14-px rows 34 px high, the row under the pointer on the input
// fill, an action that deletes or overwrites in the danger colour.
namespace MenuLook {

constexpr int rowHeight = 34;
constexpr int padding = 6;
constexpr int minimumWidth = 160;

// Marks `action` as one that deletes or overwrites: its title is red.
void setDestructive(QAction* action, bool destructive = true);
// Marked, or titled as a deletion (namesDeletion).
bool isDestructive(const QAction* action);
// Whether a menu's or action sheet's entry titled `title` deletes ("删除",
// "删除「…」"): every such entry is drawn destructive without being marked.
bool namesDeletion(const QString& title);

// For AppStyle: the menu's own font, and its panel, frame and rows.
void polish(QMenu* menu);
void drawPanel(QPainter* painter, const QRect& rect);
void drawFrame(QPainter* painter, const QRect& rect);
void drawItem(QPainter* painter, const QStyleOptionMenuItem& item, const QWidget* menu);
QSize itemSize(const QStyleOptionMenuItem& item, const QSize& contentsSize);

} // namespace MenuLook
