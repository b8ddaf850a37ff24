#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// Where the float ball and its in-window stand-in go, kept free of windows so
// it can be checked directly.
//
// Stored desktop positions use a bottom-left origin at the primary screen
// (y grows upwards) so that a saved value means the same point everywhere the
// program has run; Qt's top-left rectangles are converted at the edge.
class FloatBallGeometry {
public:
    static constexpr double ballSize = 40.0;

    // Flips a rectangle between Qt's top-left desktop coordinates and the
    // bottom-left ones measured from the primary screen `primary` (given in Qt
    // coordinates). The flip is its own inverse.
    static QRectF toBottomLeft(const QRectF& topLeftRect, const QRectF& primary);
    static QRectF toTopLeft(const QRectF& bottomLeftRect, const QRectF& primary);

    // Desktop ball, all in bottom-left coordinates; `area` is the visible screen area.
    static QPointF defaultPanelOrigin(const QRectF& area);
    static QPointF clampPanelOrigin(QPointF origin, const QRectF& area);
    // A non-empty text of exactly two comma-separated parts, each read by its leading number.
    static std::optional<QPointF> parsePanelOrigin(const QString& text);
    static QString formatPanelOrigin(QPointF origin);
    static QRectF panelFrame(const QRectF& area, const QString& savedText);

    // A release closer than 6 px to the press is a click; anything further is a drag.
    static bool isClick(QPointF down, QPointF up);

    // In-window button, in window coordinates (top-left origin).
    static QPointF defaultOverlayOrigin(const QSizeF& window);
    static QPointF clampOverlayOrigin(QPointF origin, const QSizeF& window);
    // The numbers among the non-empty comma-separated fields; exactly two are needed.
    static std::optional<QPointF> parseOverlayOrigin(const QString& text);
    static QString formatOverlayOrigin(QPointF origin);
    static QRectF overlayFrame(const QSizeF& window, const QString& savedText);
};
