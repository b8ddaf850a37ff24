/*
 * Draws a pet picture into a fresh transparent image from ellipses, gradients and short strokes.
 * render sets up the canvas and picks the route: a species with a PointPetLook goes through
 * drawChibi, one of category Other without a look goes to drawOwnFigure, and both routes share
 * drawKawaiiFace. Parts are painted back to front, so the order of calls decides what covers what.
 * Positions are fractions of the side or the radius, while stroke widths and the curl dots are
 * fixed in points.
 */
#include "points/PointPetIllustrationRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QColor rgb(QRgb value, qreal alpha = 1.0)
{
    // fromRgb ignores the alpha bits, so a plain six-digit value is opaque and transparency comes
    // from alpha alone.
    return withAlpha(QColor::fromRgb(value), alpha);
}

void fillEllipse(QPainter& painter, const QRectF& rect, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(rect);
    painter.fillPath(path, color);
}

// A vertical gradient from the top to the bottom of the shape's bounds.
void fillGradient(QPainter& painter, const QPainterPath& path, const QColor& top, const QColor& bottom)
{
    const QRectF bounds = path.boundingRect();
    QLinearGradient gradient(bounds.center().x(), bounds.top(), bounds.center().x(), bounds.bottom());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillPath(path, gradient);
}

void gradientEllipse(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QPainterPath path;
    path.addEllipse(rect);
    fillGradient(painter, path, top, bottom);
}

void strokePath(QPainter& painter, const QPainterPath& path, const QColor& color, qreal width)
{
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// One closed outline, mirrored about x: from the notch at cy - 0.15 r down the left cheek to the
// bottom centre, then up the right. A control point changed on one side needs the same change on
// the other.
void drawMask(QPainter& painter, qreal x, qreal cy, qreal r, const QColor& color)
{
    QPainterPath path(QPointF(x, cy - 0.15 * r));
    path.cubicTo(x - 0.95 * r, cy - 0.05 * r, x - 0.95 * r, cy + 0.10 * r, x - 0.88 * r, cy + 0.30 * r);
    path.cubicTo(x - 0.45 * r, cy + 0.72 * r, x - 0.20 * r, cy + 0.65 * r, x, cy + 0.55 * r);
    path.cubicTo(x + 0.20 * r, cy + 0.65 * r, x + 0.45 * r, cy + 0.72 * r, x + 0.88 * r, cy + 0.30 * r);
    path.cubicTo(x + 0.95 * r, cy + 0.10 * r, x + 0.95 * r, cy - 0.05 * r, x, cy - 0.15 * r);
    path.closeSubpath();
    painter.fillPath(path, color);
}

void drawStripes(QPainter& painter, qreal x, qreal cy, qreal r, const QColor& color)
{
    // Three strokes at -0.20 r, 0 and 0.20 r from the centre, all bowing to the right because the
    // control point lies 0.18 r that way.
    for (int k = -1; k <= 1; ++k) {
        const qreal x0 = x + 0.20 * k * r;
        QPainterPath stroke(QPointF(x0, cy - 0.55 * r));
        stroke.quadTo(x0 + 0.18 * r, cy, x0 + 0.06 * r, cy + 0.35 * r);
        strokePath(painter, stroke, color, 2.5);
    }
}

void drawCurls(QPainter& painter, qreal x, qreal cy, qreal r)
{
    // Six dots, 60 degrees apart on a flattened ellipse. With y pointing down, k = 1 lands below
    // and to the right of the centre.
    for (int k = 0; k < 6; ++k) {
        const qreal angle = qDegreesToRadians(60.0 * k);
        const QPointF center(x + 0.52 * r * std::cos(angle), cy + 0.42 * r * std::sin(angle));
        fillEllipse(painter, QRectF(center.x() - 4, center.y() - 4, 8, 8), withAlpha(Qt::white, 0.45));
    }
}

// Paints the markings the look asks for, later ones covering earlier ones. Those that take their
// colour from the look are skipped when it is absent; calico and curls bring fixed colours.
void drawMarkings(QPainter& painter, const PointPetLook& look, const PointPetFigureGeometry& g)
{
    const qreal x = g.centerX;
    const qreal cy = g.centerY;
    const qreal r = g.radius;
    if (look.mask && look.accent) {
        drawMask(painter, x, cy, r, *look.accent);
    }
    if (look.siamese && look.accent) {
        fillEllipse(painter, QRectF(x - 0.95 * r, cy - 0.05 * r, 0.38 * r, 0.55 * r), *look.accent);
        fillEllipse(painter, QRectF(x + 0.57 * r, cy - 0.05 * r, 0.38 * r, 0.55 * r), *look.accent);
    }
    if (look.tuxedo && look.belly) {
        fillEllipse(painter, QRectF(x - 0.72 * r, cy - 0.02 * r, 1.44 * r, 1.05 * r), *look.belly);
    }
    if (look.calico) {
        fillEllipse(painter, QRectF(x - 0.52 * r, cy - 0.22 * r, 0.45 * r, 0.38 * r), rgb(0xFB923C));
        fillEllipse(painter, QRectF(x + 0.05 * r, cy - 0.08 * r, 0.42 * r, 0.35 * r), rgb(0x1E293B));
        fillEllipse(painter, QRectF(x - 0.10 * r, cy + 0.05 * r, 0.35 * r, 0.30 * r), rgb(0xF472B6));
    }
    if (look.stripes) {
        drawStripes(painter, x, cy, r, *look.stripes);
    }
    if (look.curly) {
        drawCurls(painter, x, cy, r);
    }
}

// e is half the width of the white. The order matters: the iris covers the middle of the white,
// and the two highlights go on last because the iris would hide most of them.
void drawEye(QPainter& painter, const QPointF& eye, qreal e, const QColor& iris)
{
    const qreal ex = eye.x();
    const qreal ey = eye.y();
    fillEllipse(painter, QRectF(ex - e, ey - 1.05 * e, 2 * e, 2.15 * e), Qt::white);
    gradientEllipse(painter, QRectF(ex - 0.68 * e, ey - 0.68 * e, 1.36 * e, 1.394 * e),
                    PointPetIllustrationRenderer::brighter(iris, 0.15), iris);
    fillEllipse(painter, QRectF(ex - 0.15 * e, ey - 0.75 * e, 0.35 * e, 0.35 * e), withAlpha(Qt::white, 0.90));
    fillEllipse(painter, QRectF(ex + 0.15 * e, ey - 0.35 * e, 0.18 * e, 0.18 * e), withAlpha(Qt::white, 0.55));
}

void drawWhiskers(QPainter& painter, qreal cx, qreal cy, qreal r)
{
    const QColor color = withAlpha(Qt::white, 0.55);
    for (const qreal d : {-0.05 * r, 0.03 * r, 0.11 * r}) {
        QPainterPath left(QPointF(cx - 0.22 * r, cy + d));
        left.lineTo(cx - 0.88 * r, cy + d - 0.035 * r);
        strokePath(painter, left, color, 1.5);
        QPainterPath right(QPointF(cx + 0.22 * r, cy + d));
        right.lineTo(cx + 0.88 * r, cy + d + 0.035 * r);
        strokePath(painter, right, color, 1.5);
    }
}

// Draws a species that has no PointPetLook, with x and y as the centre and s as the side of the
// square. Each case picks its own face radius, and whatever follows the face is painted over it.
void drawOwnFigure(QPainter& painter, PointPetSpecies::Case species, qreal x, qreal y, qreal s)
{
    using PointPetIllustrationRenderer::drawKawaiiFace;
    switch (species) {
    case PointPetSpecies::Dragon:
        gradientEllipse(painter, QRectF(x - 0.30 * s, y - 0.28 * s, 0.60 * s, 0.56 * s), rgb(0xFCA5A5), rgb(0xE11D48));
        drawKawaiiFace(painter, QPointF(x, y + 0.02 * s), 0.22 * s, rgb(0xFACC15), false);
        fillEllipse(painter, QRectF(x - 0.08 * s, y - 0.38 * s, 0.16 * s, 0.20 * s), rgb(0xF97316));
        break;
    case PointPetSpecies::Bird:
        gradientEllipse(painter, QRectF(x - 0.28 * s, y - 0.10 * s, 0.56 * s, 0.45 * s), rgb(0x7DD3FC), rgb(0x0284C7));
        drawKawaiiFace(painter, QPointF(x, y + 0.05 * s), 0.16 * s, rgb(0x1D4ED8), false);
        fillEllipse(painter, QRectF(x + 0.12 * s, y - 0.22 * s, 0.10 * s, 0.14 * s), rgb(0xFACC15));
        break;
    case PointPetSpecies::Panda:
        fillEllipse(painter, QRectF(x - 0.30 * s, y - 0.20 * s, 0.60 * s, 0.55 * s), Qt::white);
        fillEllipse(painter, QRectF(x - 0.22 * s, y - 0.12 * s, 0.16 * s, 0.18 * s), Qt::black);
        fillEllipse(painter, QRectF(x + 0.06 * s, y - 0.12 * s, 0.16 * s, 0.18 * s), Qt::black);
        drawKawaiiFace(painter, QPointF(x, y + 0.08 * s), 0.20 * s, rgb(0x1F2937), false);
        break;
    case PointPetSpecies::Owl:
        gradientEllipse(painter, QRectF(x - 0.30 * s, y - 0.22 * s, 0.60 * s, 0.58 * s), rgb(0x99F6E4), rgb(0x0D9488));
        // White discs behind the eyes: the left one spans 0.18 s to 0.02 s left of centre, and a
        // face of radius 0.18 s puts its left eye at 0.30 * 0.18 = 0.054 s.
        fillEllipse(painter, QRectF(x - 0.18 * s, y - 0.05 * s, 0.16 * s, 0.20 * s), Qt::white);
        fillEllipse(painter, QRectF(x + 0.02 * s, y - 0.05 * s, 0.16 * s, 0.20 * s), Qt::white);
        drawKawaiiFace(painter, QPointF(x, y + 0.06 * s), 0.18 * s, rgb(0xFACC15), false);
        break;
    // The braces scope horn; without them the jump to the labels below would cross its
    // initialisation and not compile.
    case PointPetSpecies::Unicorn: {
        gradientEllipse(painter, QRectF(x - 0.28 * s, y - 0.15 * s, 0.56 * s, 0.50 * s), rgb(0xFBCFE8), rgb(0xF472B6));
        QPainterPath horn(QPointF(x, y - 0.38 * s));
        horn.lineTo(x - 0.06 * s, y - 0.18 * s);
        horn.lineTo(x + 0.021 * s, y - 0.216 * s);
        horn.closeSubpath();
        painter.fillPath(horn, rgb(0xFDE047));
        drawKawaiiFace(painter, QPointF(x, y + 0.05 * s), 0.20 * s, rgb(0xA855F7), false);
        break;
    }
    // Also the fallback: a species with neither a look nor a case above is drawn as the penguin.
    case PointPetSpecies::Penguin:
    default:
        fillEllipse(painter, QRectF(x - 0.26 * s, y - 0.20 * s, 0.52 * s, 0.58 * s), rgb(0x1E293B));
        fillEllipse(painter, QRectF(x - 0.16 * s, y - 0.02 * s, 0.32 * s, 0.38 * s), Qt::white);
        drawKawaiiFace(painter, QPointF(x, y + 0.02 * s), 0.14 * s, rgb(0x1D4ED8), false);
        fillEllipse(painter, QRectF(x - 0.04 * s, y + 0.12 * s, 0.08 * s, 0.06 * s), rgb(0xF97316));
        break;
    }
}

} // namespace

namespace PointPetIllustrationRenderer {

QColor brighter(const QColor& color, qreal amount)
{
    const QColor source = color.isValid() ? color.toRgb() : QColor(0, 0, 0);
    const auto raise = [amount](float component) { return std::min<float>(component + float(amount), 1.0f); };
    QColor result;
    result.setRgbF(raise(source.redF()), raise(source.greenF()), raise(source.blueF()),
                   color.isValid() ? source.alphaF() : 1.0f);
    return result;
}

// chibiGeometry and drawKawaiiFace both ask here, so the stored eye positions match the painted
// ones. A face at (50, 50) with radius 33 has its left eye at (40.1, 48.02).
QPointF leftEyeCenter(const QPointF& center, qreal radius)
{
    return {center.x() - 0.30 * radius, center.y() - 0.06 * radius};
}

QPointF rightEyeCenter(const QPointF& center, qreal radius)
{
    return {center.x() + 0.30 * radius, center.y() - 0.06 * radius};
}

// Derives each part from the shorter side. On a square of 100 the centre drops to y 53, the radius
// is 33 and a normal body is 44 by 34, starting at 53 + 0.18 * 33 = 58.94, so the head overlaps
// its top. tiny scales radius and body by 0.82 but not the drop of the centre.
PointPetFigureGeometry chibiGeometry(const PointPetLook& look, const QRectF& rect)
{
    PointPetFigureGeometry g;
    g.side = std::min(rect.width(), rect.height());
    g.centerX = rect.center().x();
    g.centerY = rect.center().y() + 0.03 * g.side;
    const qreal t = look.tiny ? 0.82 : 1.0;
    g.radius = 0.33 * g.side * t;
    const qreal bodyWidth = g.side * t * (look.wide ? 0.50 : 0.44);
    const qreal bodyHeight = 0.34 * g.side * t;
    const qreal x = g.centerX;
    const qreal cy = g.centerY;
    const qreal r = g.radius;
    g.shadow = QRectF(x - 0.40 * bodyWidth, cy + 0.42 * r, 0.80 * bodyWidth, 0.35 * bodyHeight);
    g.body = QRectF(x - 0.50 * bodyWidth, cy + 0.18 * r, bodyWidth, bodyHeight);
    g.head = QRectF(x - r, cy - r, 2 * r, (look.isCat ? 1.92 : 1.85) * r);
    g.faceCenter = QPointF(x, cy + (look.isCat ? 0.10 : 0.06) * r);
    g.leftEye = leftEyeCenter(g.faceCenter, r);
    g.rightEye = rightEyeCenter(g.faceCenter, r);
    return g;
}

void drawChibi(QPainter& painter, const PointPetLook& look, const QRectF& rect)
{
    const PointPetFigureGeometry g = chibiGeometry(look, rect);
    fillEllipse(painter, g.shadow, withAlpha(Qt::black, 0.08));
    gradientEllipse(painter, g.body, look.fur, withAlpha(look.belly.value_or(look.fur), 0.85));
    gradientEllipse(painter, g.head, brighter(look.fur, 0.08), look.fur);
    // Markings come after the head they lie on and before the face, so a mask or patch cannot
    // cover the eyes.
    drawMarkings(painter, look, g);
    drawKawaiiFace(painter, g.faceCenter, g.radius, look.eye, look.isCat);
}

void drawKawaiiFace(QPainter& painter, const QPointF& center, qreal radius, const QColor& iris, bool isCat)
{
    const qreal cx = center.x();
    const qreal cy = center.y();
    const qreal r = radius;
    // Half an eye's width. The eye centres lie 0.60 r apart, which leaves 0.34 r between the eyes.
    const qreal e = 0.13 * r;
    drawEye(painter, leftEyeCenter(center, r), e, iris);
    drawEye(painter, rightEyeCenter(center, r), e, iris);
    const QColor cheek = rgb(0xFDA4AF, 0.55);
    fillEllipse(painter, QRectF(cx - 0.50 * r, cy + 0.02 * r, 0.22 * r, 0.10 * r), cheek);
    fillEllipse(painter, QRectF(cx + 0.28 * r, cy + 0.02 * r, 0.22 * r, 0.10 * r), cheek);
    fillEllipse(painter, QRectF(cx - 0.07 * r, cy + 0.10 * r, 0.14 * r, 0.10 * r), rgb(0xFB7185));
    QPainterPath mouth(QPointF(cx, cy + 0.16 * r));
    mouth.quadTo(cx - 0.12 * r, cy + 0.26 * r, cx - 0.16 * r, cy + 0.28 * r);
    // Starts a second curve at the centre; without it the right half would begin at the mouth's
    // left corner.
    mouth.moveTo(cx, cy + 0.16 * r);
    mouth.quadTo(cx + 0.12 * r, cy + 0.26 * r, cx + 0.16 * r, cy + 0.28 * r);
    strokePath(painter, mouth, rgb(0x9F1239, 0.75), 2);
    if (isCat) {
        drawWhiskers(painter, cx, cy, r);
    }
}

void drawOther(QPainter& painter, const PointPetSpecies& species, const QRectF& rect)
{
    // The category alone does not decide the route: a look, where one exists, wins over the own
    // figure.
    if (const std::optional<PointPetLook> look = PointPetLook::of(species)) {
        drawChibi(painter, *look, rect);
        if (species == PointPetSpecies::Deer) {
            const qreal s = std::min(rect.width(), rect.height());
            const QPointF c = rect.center();
            fillEllipse(painter, QRectF(c.x() - 0.06 * s, c.y() - 0.42 * s, 0.12 * s, 0.10 * s), rgb(0xFDE68A));
        }
        return;
    }
    const qreal s = std::min(rect.width(), rect.height());
    drawOwnFigure(painter, species.value(), rect.center().x(), rect.center().y(), s);
}

QImage render(const PointPetSpecies& species, qreal size, qreal scale)
{
    // At least one pixel, since a zero-sized QImage is null and cannot be painted on.
    const int pixels = std::max(1, static_cast<int>(size * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so that drawing coordinates are points rather than pixels.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Recomputed from the whole pixels, so the figure fills the image exactly: 57 pixels at scale
    // 2 give 28.5. scale must be above 0.
    const qreal side = pixels / scale;
    const QRectF rect(0, 0, side, side);
    if (species.category() == PointPetCategory::Other) {
        drawOther(painter, species, rect);
    } else if (const std::optional<PointPetLook> look = PointPetLook::of(species)) {
        drawChibi(painter, *look, rect);
    }
    return image;
}

} // namespace PointPetIllustrationRenderer
