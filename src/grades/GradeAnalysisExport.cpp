/*
 * Draws a content widget into white page images and writes them as one PDF or as a set of JPEG
 * files. capturePages() settles the layout, measures the header, and has GradeAnalysisPaging cut
 * the height into pages, which drawPage() paints one by one. pdf() and images() both get their
 * pages through requirePages(), so an export with nothing to draw ends in an error before any file
 * work. Positions and sizes are in points; kScale enters through the image's pixel size and device
 * pixel ratio.
 */
#include "grades/GradeAnalysisExport.h"

#include "grades/GradeAnalysisPaging.h"
#include "platform/ExportFile.h"
#include "platform/JpegExport.h"
#include "platform/PdfPageWriter.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

constexpr qreal kScale = 2;
constexpr int kMargin = 16;
const QString exportFamily = QStringLiteral("Noto Sans CJK SC");

QFont exportFont(int pixelSize, bool bold)
{
    QFont font(exportFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Measures the wrapped text in a box 10000 high, so that the height isn't cut off, and rounds up
// to keep the last line whole. The width has to be the one drawHeader() draws with, or the lines
// would break differently from the measurement.
double textHeight(const QString& text, const QFont& font, double width)
{
    return std::ceil(QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height());
}

struct Header {
    QString title;
    QString subtitle;
    double titleHeight = 0;
    double subtitleHeight = 0;
};

void drawHeader(QPainter& painter, const Header& header, double textWidth)
{
    painter.setFont(exportFont(23, true));
    painter.setPen(QColor(0x11, 0x18, 0x27));
    painter.drawText(QRectF(kMargin, 20, textWidth, header.titleHeight), Qt::TextWordWrap, header.title);
    painter.setFont(exportFont(13, false));
    painter.setPen(QColor(0x6B, 0x72, 0x80));
    // The title starts at 20, so this leaves 6 between it and the subtitle. A title 34 high puts
    // the subtitle at 60.
    painter.drawText(QRectF(kMargin, header.titleHeight + 26, textWidth, header.subtitleHeight), Qt::TextWordWrap,
                     header.subtitle);
}

void drawPageMark(QPainter& painter, int number, const QSizeF& page)
{
    const QString mark = QStringLiteral("— %1 —").arg(number);
    const QFont font = exportFont(12, false);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(QColor(0x9C, 0xA3, 0xAF));
    // drawText() with a point takes the baseline, so the ascent is added to put the top of the
    // text 28 above the page's lower edge.
    painter.drawText(QPointF((page.width() - metrics.horizontalAdvance(mark)) / 2, page.height() - 28 + metrics.ascent()),
                     mark);
}

QImage drawPage(QWidget* content, const GradeAnalysisPaging::Page& page, const Header& header, double pageWidth)
{
    QImage image(QSize(int(std::ceil(pageWidth * kScale)), int(std::ceil(page.imageHeight * kScale))),
                 QImage::Format_RGB32);
    // Set before the painter is opened, so that painting is in points. A page 392 wide becomes 784
    // pixels.
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    double y = 20;
    if (page.offset == 0) {
        drawHeader(painter, header, pageWidth - 2 * kMargin);
        // Starts the content 12 below the subtitle. With a title of 34 and a subtitle of 19 that
        // is 34 + 26 + 19 + 12 = 91. Later pages have no header and start at 20.
        y = header.titleHeight + 26 + header.subtitleHeight + 12;
    }
    // Only this page's slice of the content is drawn; the margins stay white.
    content->render(&painter, QPoint(kMargin, int(y)),
                    QRegion(0, int(page.offset), content->width(), int(std::ceil(page.slice))),
                    QWidget::DrawChildren);
    if (page.mark) {
        drawPageMark(painter, *page.mark, QSizeF(pageWidth, page.imageHeight));
    }
    return image;
}

QList<QImage> requirePages(QWidget* content, const QString& title)
{
    // Turns an empty result into the Empty error, so callers can rely on at least one page.
    QList<QImage> pages = GradeAnalysisExport::capturePages(content, title);
    if (pages.isEmpty()) {
        throw GradeAnalysisExportError(GradeAnalysisExportError::Case::Empty);
    }
    return pages;
}

} // namespace

GradeAnalysisExportError::GradeAnalysisExportError(Case errorCase)
    : CaseError(errorCase,
                errorCase == Case::Empty ? QStringLiteral("没有可导出的内容") : QStringLiteral("无法生成文件，请稍后重试"))
{
}

namespace GradeAnalysisExport {

QList<QImage> capturePages(QWidget* content, const QString& title)
{
    if (!content) {
        return {};
    }
    // Pending style and layout changes are applied first, because the width and height read below
    // decide the page cuts.
    content->ensurePolished();
    if (content->layout()) {
        content->layout()->activate();
    }
    const double width = content->width();
    if (width <= 1) {
        return {};
    }
    // Pages are wider than the content so its right edge keeps a margin.
    const double pageWidth = width + 2 * kMargin;
    Header header{title, GradeAnalysisPaging::subtitleLine(), 0, 0};
    header.titleHeight = textHeight(header.title, exportFont(23, true), pageWidth - 2 * kMargin);
    header.subtitleHeight = textHeight(header.subtitle, exportFont(13, false), pageWidth - 2 * kMargin);
    QList<QImage> images;
    for (const GradeAnalysisPaging::Page& page :
         GradeAnalysisPaging::pages(content->height(), header.titleHeight + header.subtitleHeight + 16)) {
        images.append(drawPage(content, page, header, pageWidth));
    }
    return images;
}

QString pdf(QWidget* content, const QString& title)
{
    const QList<QImage> pages = requirePages(content, title);
    PdfPageWriter writer(ExportFile::fitName(GradeAnalysisPaging::baseName(title), QStringLiteral(".pdf")));
    for (const QImage& page : pages) {
        // The pixel size divided by the device pixel ratio, so the PDF page has the size in points
        // while the image keeps its doubled resolution.
        const QSizeF points = page.deviceIndependentSize();
        writer.addPage(points, [&](QPainter& painter) { painter.drawImage(QRectF(QPointF(0, 0), points), page); });
    }
    return writer.finish();
}

QStringList images(QWidget* content, const QString& title)
{
    const QList<QImage> pages = requirePages(content, title);
    const QString base = GradeAnalysisPaging::baseName(title);
    // Runs after requirePages(), so an Empty error stops the export before this step, and ahead of
    // the first write, so it can't affect the new pages.
    ExportFile::removePages(base, QStringLiteral(".jpg"));
    QStringList paths;
    for (int index = 0; index < pages.size(); ++index) {
        // Page numbers in the file names start at 1, and the name is built with the total as well.
        paths.append(JpegExport::write(GradeAnalysisPaging::imageName(base, index + 1, int(pages.size())),
                                       pages.at(index), 88));
    }
    return paths;
}

} // namespace GradeAnalysisExport
