#include "ui_kit/ListCellPaint.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage paintedBadge(const QString& text, qreal width)
{
    QImage image(160, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ListCellPaint::badge(&painter, QRectF(4, 4, width, 22), text, Qt::darkBlue, ListCellPaint::badgeFont(), 10);
    return image;
}

} // namespace

// The to-do list pads its kind with spaces and sizes the pill by whole pixels;
// the kind still shows whole ("批改作..." was drawn for 批改作业).
TEST(ListCellPaintTest, APaddedBadgeShowsItsWholeWords)
{
    for (const QString& kind : {QStringLiteral("批改作业"), QStringLiteral("其他"), QStringLiteral("家访/谈话")}) {
        const QString padded = QStringLiteral("  ") + kind + QStringLiteral("  ");
        const int width = QFontMetrics(ListCellPaint::badgeFont()).horizontalAdvance(padded);
        EXPECT_EQ(paintedBadge(padded, width), paintedBadge(kind, width)) << kind.toStdString();
    }
}
