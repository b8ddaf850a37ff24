#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

// Text drawing shared by the charts, placed by the top-left corner of the text's line box.
namespace ChartText {

QSizeF measure(const QString& text, const QFont& font);
void drawAt(QPainter& painter, const QString& text, const QPointF& topLeft);
// The note a chart without data shows, centred in `area`; sets the painter's font and pen.
void drawEmptyNote(QPainter& painter, const QString& text, const QRectF& area);

} // namespace ChartText
