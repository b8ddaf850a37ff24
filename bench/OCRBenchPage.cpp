/*
 * Draws a page of printed questions, has it recognized and scores the result against the known
 * text. Image and expected text both come from line(), so they cannot drift apart.
 */
#include "OCRBenchPage.h"

#include "mistakes/MistakeOCR.h"

#include <QEventLoop>
#include <QFont>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int kRows = 40;

QString line(int row)
{
    return QStringLiteral("%1. 小明买了三支铅笔，每支两元，他一共付了多少钱？请写出算式。").arg(row + 1);
}

} // namespace

namespace OCRBenchPage {

QImage image()
{
    QImage page(1448, 2048, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int row = 0; row < kRows; ++row) {
        // The last baseline lies at 120 + 39 * 46 = 1914, inside the 2048-pixel height.
        painter.drawText(QPoint(80, 120 + row * 46), line(row));
    }
    return page;
}

QString text()
{
    QStringList lines;
    for (int row = 0; row < kRows; ++row) {
        lines.append(line(row));
    }
    return lines.join(QLatin1Char('\n'));
}

int charactersReadRight(const QString& read)
{
    QString rest = read;
    int found = 0;
    for (const QChar ch : text()) {
        if (ch.isSpace()) {
            continue;
        }
        const qsizetype at = rest.indexOf(ch);
        if (at >= 0) {
            ++found;
            // A matched character is taken out so that it counts once. Position plays no part:
            // misplaced characters still count.
            rest.remove(at, 1);
        }
    }
    return found;
}

QString recognizeAsTheScreensDo(const QImage& image)
{
    QEventLoop loop;
    QString read;
    MistakeOCR::recognize(image, [&](const MistakeOCR::Result& result) {
        read = result.text.value_or(QString());
        loop.quit();
    });
    // Waits for the callback to quit the loop, which also keeps the captured locals alive until
    // then.
    loop.exec();
    return read;
}

} // namespace OCRBenchPage
