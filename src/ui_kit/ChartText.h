#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// Text drawing shared by the charts, placed by the top-left corner of the text's line box.
namespace ChartText {

QSizeF measure(const QString& text, const QFont& font);
void drawAt(QPainter& painter, const QString& text, const QPointF& topLeft);

} // namespace ChartText
