#include "ui_kit/ListCellPaint.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage paintedBadge(const QString& text, qreal width)
{
    QImage image(160, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ListCellPaint::badge(&painter, QRectF(4, 4, width, 22), text, Qt::darkBlue, ListCellPaint::badgeFont(),
                         10);
    return image;
}

} // namespace

// The to-do list pads its kind with spaces and sizes the pill by whole pixels;
// the kind still shows whole ("批改作..." was drawn for 批改作业).
TEST(ListCellPaintTest, APaddedBadgeShowsItsWholeWords)
{
    for (const QString& kind :
         {QStringLiteral("批改作业"), QStringLiteral("其他"), QStringLiteral("家访/谈话")}) {
        const QString padded = QStringLiteral("  ") + kind + QStringLiteral("  ");
        const int width = QFontMetrics(ListCellPaint::badgeFont()).horizontalAdvance(padded);
        EXPECT_EQ(paintedBadge(padded, width), paintedBadge(kind, width)) << kind.toStdString();
    }
}

// An older database may hold names tens of thousands of characters long: a
// line shows what fits and ends in "…", and what is handed to measuring is
// cut first, never splitting a character in two.
TEST(ListCellPaintTest, TextsOfAnyLengthAreCutToWhatALineShows)
{
    const QFont font = ListCellPaint::metaFont();
    const QFontMetricsF metrics(font);
    const qreal twoLines = 2 * ListCellPaint::wrappedHeight(font, 300, QStringLiteral("张i"), 1) + 0.5;
    for (const QString& text : {QString(32767, QChar(0x5F20)), QString(32767, QLatin1Char('i')),
                                QString(20000, QChar(0x200B)) + QStringLiteral("张三")}) {
        const QString shown = ListCellPaint::elided(text, font, 300);
        EXPECT_LE(metrics.horizontalAdvance(shown), 300.5) << text.size();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << text.size();
        EXPECT_TRUE(ListCellPaint::isCut(text, font, 300));
        EXPECT_LE(ListCellPaint::wrappedHeight(font, 300, text, 2), twoLines) << text.size();
    }
    EXPECT_FALSE(ListCellPaint::isCut(QStringLiteral("张三"), font, 300));
    EXPECT_EQ(ListCellPaint::elided(QStringLiteral("张三"), font, 300), QStringLiteral("张三"));

    const QString face = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString text;
        qsizetype characters;
        QString bounded;
    } cases[] = {
        {QStringLiteral("张三"), 2, QStringLiteral("张三")},
        {QStringLiteral("张三丰"), 2, QStringLiteral("张三…")},
        {QStringLiteral("张") + face + face, 2, QStringLiteral("张…")},
        {face + face, 3, face + QStringLiteral("…")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListCellPaint::bounded(c.text, c.characters), c.bounded) << c.text.toStdString();
    }
}
