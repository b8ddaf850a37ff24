/*
 * Draws a pet as a round badge with an optional progress ring. configure reduces stage and points
 * to a ring flag and a fraction, resizes the widget and asks for a repaint; paintEvent passes that
 * state to the static paint, which keeps none of its own and so can serve painters outside the
 * widget. The accessors and paint take the ring's line width and inset from the same two helpers,
 * so they agree.
 */
#include "points/PointPetIconView.h"

#include "points/PointPetArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

PointPetIconView::PointPetIconView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

QSize PointPetIconView::sizeHint() const
{
    // Rounded up, so a fractional side such as 28.5 gets a 29-px widget.
    const int whole = qCeil(side_);
    return {whole, whole};
}

qreal PointPetIconView::progressOf(const PointPetStage& stage, qint64 points)
{
    const std::optional<PointPetStage> next = stage.next();
    if (!next) {
        return 1;
    }
    // Points below the stage count as no gain, and a span of at least 1 rules out a division by
    // zero. In a stage from 80 to 150, 115 points give 35 / 70 = 0.5.
    const qint64 gained = std::max<qint64>(points - stage.minPoints(), 0);
    const qint64 span = std::max<qint64>(next->minPoints() - stage.minPoints(), 1);
    return std::min(static_cast<qreal>(gained) / static_cast<qreal>(span), 1.0);
}

void PointPetIconView::configure(const PointPetSpecies& species, std::optional<PointPetStage> stage,
                                 std::optional<qint64> points, qreal size, bool showRing)
{
    species_ = species;
    side_ = size;
    // Stage and points must both be present, which makes the dereferences on the next line valid.
    ringShown_ = showRing && stage && points;
    ringProgress_ = ringShown_ ? progressOf(*stage, *points) : 0;
    setAccessibleName(stage ? species.title() + QStringLiteral(" · ") + stage->title() : species.title());
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

qreal PointPetIconView::shorterSide() const
{
    return std::min(width(), height());
}

namespace {

qreal ringLineWidthFor(qreal shorterSide)
{
    return std::max(0.07 * shorterSide, 2.0);
}

qreal ringInsetFor(qreal shorterSide)
{
    return std::max(0.06 * shorterSide, 2.0);
}

} // namespace

qreal PointPetIconView::ringLineWidth() const
{
    return ringLineWidthFor(shorterSide());
}

qreal PointPetIconView::ringInset() const
{
    return ringInsetFor(shorterSide());
}

void PointPetIconView::paintEvent(QPaintEvent*)
{
    const qreal s = shorterSide();
    if (s <= 0) {
        return;
    }
    QPainter painter(this);
    paint(&painter, QRectF(0, 0, s, s), species_, side_, ringShown_, ringProgress_);
}

void PointPetIconView::paint(QPainter* painter, const QRectF& disc, const PointPetSpecies& species, qreal side,
                             bool ringShown, qreal ringProgress)
{
    const qreal s = disc.width();
    // The painter may be the caller's own, so its pen and hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient gradient(disc.center().x(), disc.top(), disc.center().x(), disc.bottom());
    gradient.setColorAt(0, species.fillTop());
    gradient.setColorAt(1, species.fillBottom());
    QPainterPath circle;
    circle.addEllipse(disc);
    painter->fillPath(circle, gradient);

    if (ringShown) {
        const qreal line = ringLineWidthFor(s);
        const qreal radius = s / 2 - ringInsetFor(s) - line / 2;
        const QRectF ring(disc.center().x() - radius, disc.center().y() - radius, 2 * radius, 2 * radius);
        QColor track(Qt::white);
        track.setAlphaF(0.65f);
        painter->setPen(QPen(track, line, Qt::SolidLine, Qt::RoundCap));
        painter->drawEllipse(ring);
        if (ringProgress > 0) {
            painter->setPen(QPen(species.accent(), line, Qt::SolidLine, Qt::RoundCap));
            // From the top, clockwise (Qt's angles run counter-clockwise in 1/16 degrees).
            painter->drawArc(ring, 90 * 16, -qRound(ringProgress * 360 * 16));
        }
    }

    const QImage pet = PointPetArt::avatar(species, 0.72 * side);
    // The picture is requested at 0.72 of side but scaled into 0.76 of the disc: at 40, from 28.8
    // to 30.4.
    const qreal box = 0.76 * s;
    painter->drawImage(QRectF(disc.center().x() - box / 2, disc.center().y() - box / 2, box, box), pet);
    painter->restore();
}
