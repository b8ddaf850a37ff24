#pragma once

#include "ui_kit/FocusRing.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>

// Tabs through a screen as the teacher does and looks at each stop.
namespace TabStops {

struct Walk {
    // Each stop reached, as "Class#objectName".
    QStringList stops;
    // Each stop the teacher cannot see, or whose focus ring is missing or cut off.
    QStringList faults;
    // Each stop Tab reaches out of the order she reads the screen in.
    QStringList outOfOrder;
};

// Whether any part of `widget` shows: its own unobscured part, or that of a
// child (a list is all viewport).
inline bool seen(const QWidget* widget)
{
    if (!widget->visibleRegion().isEmpty()) {
        return true;
    }
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QWidget* child) { return child->isVisible() && seen(child); });
}

// The part of `widget` its window and every widget around it let show.
inline QRegion shownPart(const QWidget* widget)
{
    QRect shown = widget->rect();
    for (const QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        shown &= QRect(widget->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
        if (ancestor->isWindow()) {
            break;
        }
    }
    return shown;
}

// The band the ring's two-pixel line covers.
inline QRegion strokeBand(const FocusRing* ring)
{
    const QRectF line = ring->strokeRect();
    return QRegion(line.adjusted(-1, -1, 1, 1).toAlignedRect()) -
           QRegion(line.adjusted(1, 1, -1, -1).toRect());
}

inline QString nameOf(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName();
}

// Where `to`, reached by Tab from `from`, breaks the order the teacher reads
// the screen in: standing wholly above it, or wholly to its left on its line.
// Empty when it follows on, or holds `from` (a scroller after its content).
inline QString orderFault(const QWidget* from, const QWidget* to)
{
    if (to->isAncestorOf(from)) {
        return QString();
    }
    const QRect was(from->mapToGlobal(QPoint(0, 0)), from->size());
    const QRect now(to->mapToGlobal(QPoint(0, 0)), to->size());
    const bool onOneLine = now.top() < was.bottom() && was.top() < now.bottom();
    if (now.bottom() < was.top()) {
        return nameOf(to) + QStringLiteral(" after ") + nameOf(from) + QStringLiteral(" stands above it");
    }
    if (onOneLine && now.right() < was.left()) {
        return nameOf(to) + QStringLiteral(" after ") + nameOf(from) + QStringLiteral(" stands left of it");
    }
    return QString();
}

// Presses Tab from `start` until the keys leave `screen`, come back to a stop
// already seen, or `maxStops` were reached. Each stop must show inside
// `window`, with the focus ring's line whole on all four sides.
inline Walk walk(QWidget* screen, QWidget* window, QWidget* start, int maxStops = 16)
{
    FocusRing::install();
    Walk result;
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    start->setFocus(Qt::TabFocusReason);
    QList<const QWidget*> visited;
    for (int press = 0; press < maxStops; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !screen->isAncestorOf(focused) || visited.contains(focused)) {
            break;
        }
        const QString name = nameOf(focused);
        if (const QString fault = visited.isEmpty() ? QString() : orderFault(visited.last(), focused);
            !fault.isEmpty()) {
            result.outOfOrder.append(fault);
        }
        visited.append(focused);
        result.stops.append(name);
        const QRect shown(focused->mapToGlobal(QPoint(0, 0)), focused->size());
        if (!focused->isVisible() || !area.intersects(shown) || !seen(focused)) {
            result.faults.append(name + QStringLiteral(" not seen"));
            continue;
        }
        const FocusRing* ring = FocusRing::current();
        if (!ring) {
            result.faults.append(name + QStringLiteral(" without a ring"));
            continue;
        }
        if (!(strokeBand(ring) - shownPart(ring)).isEmpty()) {
            result.faults.append(name + QStringLiteral(" with its ring cut off"));
        }
    }
    return result;
}

} // namespace TabStops
