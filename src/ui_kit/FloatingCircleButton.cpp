/*
 * A fixed-size button that paints itself in two layers: the shared chrome, then a tinted symbol
 * chosen by its kind. The setters only store a flag and ask for a repaint, and paintEvent() reads
 * both flags, so they may be set in any order. Keyboard and mouse presses both end in the usual
 * clicked() signal.
 */
#include "ui_kit/FloatingCircleButton.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FloatingButtonChrome.h"
#include "ui_kit/SymbolIcon.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

struct FloatingCircleLook {
    QString symbol;
    QString label;
};

// Symbol and spoken label of a kind, kept together; a value outside the enum gives two empty
// strings.
FloatingCircleLook kindLook(FloatingCircleButton::Kind kind)
{
    using Kind = FloatingCircleButton::Kind;
    switch (kind) {
    case Kind::Filter:
        return {QStringLiteral("line.3.horizontal.decrease.circle"), QStringLiteral("筛选")};
    case Kind::Sort:
        return {QStringLiteral("arrow.up.arrow.down.circle"), QStringLiteral("排序")};
    case Kind::Mic:
        return {QStringLiteral("mic.fill"), QStringLiteral("语音添加待办")};
    }
    return {};
}

} // namespace

FloatingCircleButton::FloatingCircleButton(Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , kind_(kind)
{
    setFixedSize(52, 52);
    // Tab focus only: a click does not take the focus from the widget being typed in.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleLabel(kind));
    setToolTip(accessibleLabel(kind));
    AppTheme::follow(this, [] {});
}

void FloatingCircleButton::setShowsActiveState(bool active)
{
    showsActiveState_ = active;
    update();
}

void FloatingCircleButton::setListening(bool listening)
{
    isListening_ = listening;
    update();
}

QString FloatingCircleButton::symbolName(Kind kind)
{
    return kindLook(kind).symbol;
}

QString FloatingCircleButton::accessibleLabel(Kind kind)
{
    return kindLook(kind).label;
}

void FloatingCircleButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter arrives with KeypadModifier set, so that one is ignored; with Ctrl, Shift
    // or another modifier the key goes to the base class.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // A held key clicks once; its repeats are swallowed here by the return below.
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FloatingCircleButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // Radius 26 is half of 52, which makes the rounded rectangle a circle.
    FloatingButtonChrome::paint(this, {showsActiveState_, isListening_, 26});
    QPainter painter(this);
    const QColor tint = isListening_ ? QColor(Qt::white) : AppTheme::Colors::title().color();
    // Centred: 15 + 22 + 15 = 52.
    const QRect symbolRect(QPoint(15, 15), QSize(22, 22));
    SymbolIcon::tinted(symbolName(kind_), tint).paint(&painter, symbolRect);
}
