/*
 * Computes where the ball goes and reads and writes its saved position, for the desktop and for
 * the in-window button. Both frame methods take the same path: parse the saved text, fall back to
 * a default, clamp to the space available, add the fixed ball size. The two sets of rules differ
 * in margins, in how they parse and in which limit wins when space is short.
 */
#include "shell/FloatBallGeometry.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double panelRightInset = 28.0;
constexpr double panelMargin = 8.0;
constexpr double overlayRightInset = 22.0;
constexpr double overlayMargin = 12.0;
constexpr double overlayMinimumTop = 80.0;
constexpr double clickRadiusSquared = 36.0;

// The number a text starts with (after blanks), or 0 when it starts with none.
double leadingNumber(const QString& text)
{
    // For example "12px" gives 12, "-3.5e2x" gives -350 and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

// The shortest text that reads back as the same double, with ".0" added to whole numbers: 12
// becomes 12.0, while 12.5 stays as it is.
QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

} // namespace

// With a primary screen of 1920 x 1080 at 0,0, a 40 px high rectangle at y 100 ends at 140 and
// gets y 940.
QRectF FloatBallGeometry::toBottomLeft(const QRectF& topLeftRect, const QRectF& primary)
{
    return {topLeftRect.x() - primary.x(), primary.bottom() - topLeftRect.bottom(), topLeftRect.width(),
            topLeftRect.height()};
}

QRectF FloatBallGeometry::toTopLeft(const QRectF& bottomLeftRect, const QRectF& primary)
{
    return {bottomLeftRect.x() + primary.x(), primary.bottom() - bottomLeftRect.bottom(),
            bottomLeftRect.width(), bottomLeftRect.height()};
}

QPointF FloatBallGeometry::defaultPanelOrigin(const QRectF& area)
{
    return {area.right() - ballSize - panelRightInset, area.center().y() - ballSize / 2};
}

// An area 1920 px wide from 0 allows x from 8 to 1872. In one 50 px wide the limits cross, 8
// against 2, and the result is 2.
QPointF FloatBallGeometry::clampPanelOrigin(QPointF origin, const QRectF& area)
{
    // In an area too small for the margins the upper limit wins.
    const double x =
        std::min(std::max(origin.x(), area.left() + panelMargin), area.right() - ballSize - panelMargin);
    const double y =
        std::min(std::max(origin.y(), area.top() + panelMargin), area.bottom() - ballSize - panelMargin);
    return {x, y};
}

std::optional<QPointF> FloatBallGeometry::parsePanelOrigin(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Empty parts are kept here, so "," gives 0,0 while "1,2,3" is refused.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) {
        return std::nullopt;
    }
    return QPointF(leadingNumber(parts.at(0)), leadingNumber(parts.at(1)));
}

QString FloatBallGeometry::formatPanelOrigin(QPointF origin)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", origin.x(), origin.y());
    return QString::fromLatin1(text);
}

// A saved position is clamped like the default, so one from a larger screen is pulled back: x 3000
// on an area 1920 px wide from 0 becomes 1872.
QRectF FloatBallGeometry::panelFrame(const QRectF& area, const QString& savedText)
{
    const QPointF origin = parsePanelOrigin(savedText).value_or(defaultPanelOrigin(area));
    return {clampPanelOrigin(origin, area), QSizeF(ballSize, ballSize)};
}

bool FloatBallGeometry::isClick(QPointF down, QPointF up)
{
    // Comparing squares avoids a root. An offset of 3,4 gives 25 and is a click; exactly 6 px
    // gives 36 and is already a drag.
    const QPointF delta = up - down;
    return delta.x() * delta.x() + delta.y() * delta.y() < clickRadiusSquared;
}

// A 1000 x 700 window gives 938,330. In one 150 px high the centred y of 55 is raised to 80.
QPointF FloatBallGeometry::defaultOverlayOrigin(const QSizeF& window)
{
    return {std::max(window.width() - ballSize - overlayRightInset, overlayMargin),
            std::max(window.height() / 2 - ballSize / 2, overlayMinimumTop)};
}

QPointF FloatBallGeometry::clampOverlayOrigin(QPointF origin, const QSizeF& window)
{
    // Neither maximum drops below the margin, so in a window that is too small the button stays at
    // 12; here the lower limit wins, unlike on the desktop.
    const double maxX = std::max(window.width() - ballSize - overlayMargin, overlayMargin);
    const double maxY = std::max(window.height() - ballSize - overlayMargin, overlayMargin);
    return {std::min(std::max(origin.x(), overlayMargin), maxX),
            std::min(std::max(origin.y(), overlayMargin), maxY)};
}

std::optional<QPointF> FloatBallGeometry::parseOverlayOrigin(const QString& text)
{
    QList<double> numbers;
    // Fields that are not finite numbers are skipped rather than refused: "10,,abc,20" gives
    // 10,20.
    for (const QString& field : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (ok && std::isfinite(value)) {
            numbers.append(value);
        }
    }
    if (numbers.size() != 2) {
        return std::nullopt;
    }
    return QPointF(numbers.at(0), numbers.at(1));
}

QString FloatBallGeometry::formatOverlayOrigin(QPointF origin)
{
    return shortestDecimal(origin.x()) + QLatin1Char(',') + shortestDecimal(origin.y());
}

QRectF FloatBallGeometry::overlayFrame(const QSizeF& window, const QString& savedText)
{
    const QPointF origin = parseOverlayOrigin(savedText).value_or(defaultOverlayOrigin(window));
    return {clampOverlayOrigin(origin, window), QSizeF(ballSize, ballSize)};
}
