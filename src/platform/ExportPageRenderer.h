#pragma once

#include "platform/ExportPageBlock.h"
#include "platform/ExportPageStyle.h"
#include "platform/ExportPagination.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <memory>

class QPainter;

// Exported text pages: blocks measured into styled lines, cut into pages of
// 720 points (ExportPagination) and drawn one page at a time: white, an 8-point
// accent bar down the left edge, the lines from (36, 36), and "p / P" at the
// foot when there is more than one page. Picture blocks are centred in the
// text column with their caption below in 12-point grey. Pages go out as JPEG files (1440 px
// wide) or as one PDF of the same pages in points.
//
//     ExportPageRenderer pages(ExportPageStyle::standard(accent), blocks);
//     const QStringList files = pages.writeJpegFiles(baseName);
class ExportPageRenderer {
public:
    // One measured line as laid out; spacers hold a single space.
    struct MeasuredLine {
        ExportPageBlock::Kind kind = ExportPageBlock::Kind::Line;
        bool isSpacer = false;
        QString text;
        qreal height = 0;
        qreal spacing = 0;
    };

    ExportPageRenderer(const ExportPageStyle& style, const QList<ExportPageBlock>& blocks);
    ~ExportPageRenderer();
    ExportPageRenderer(const ExportPageRenderer&) = delete;
    ExportPageRenderer& operator=(const ExportPageRenderer&) = delete;

    QList<MeasuredLine> measuredLines() const;
    const QList<ExportPagination::Page>& pages() const { return pages_; }
    qsizetype pageCount() const { return pages_.size(); }
    QSizeF pageSize(qsizetype index) const;

    // Draws page `index` with one unit per point.
    void drawPage(QPainter& painter, qsizetype index) const;
    // Page `index` as an opaque image at two pixels per point.
    QImage pageImage(qsizetype index) const;

    // base + ".jpg" for a single page, else base + "_1.jpg", "_2.jpg" …; the
    // base is shortened to keep each name within 255 bytes. Pages are drawn,
    // encoded and written one at a time; files written before a failure stay.
    // Throws ExportRenderError when there is no page or one cannot be encoded,
    // ExportFileError when a file cannot be written.
    QStringList writeJpegFiles(const QString& baseName) const;
    // base + ".pdf", one PDF page per page at its size in points.
    QString writePdfFile(const QString& baseName) const;

    // The measured height of `text` in `font` wrapped at the text width:
    // rounded up to whole points, at least 18.
    static qreal lineHeight(const QString& text, const QFont& font);

    // A picture of `size` shrunk (never enlarged) to fit maxWidth by maxHeight,
    // each side at least 1.
    static QSizeF aspectFitSize(const QSizeF& size, qreal maxWidth, qreal maxHeight);
    // The height a picture block takes in the layout, its caption not included.
    static qreal pictureLayoutHeight(const ExportPageBlock& block);
    // The size a picture block is drawn at: fitted to the text width and its
    // layout height, less the caption's room when it has one (at least 24).
    static QSizeF drawnPictureSize(const ExportPageBlock& block);

private:
    struct Line;

    void measure(const QList<ExportPageBlock>& blocks);
    void measurePicture(Line& line, const ExportPageBlock& block) const;
    void drawPicture(QPainter& painter, const Line& line, qreal y) const;
    void drawFooter(QPainter& painter, qsizetype index) const;

    ExportPageStyle style_;
    std::vector<std::unique_ptr<Line>> lines_;
    QList<ExportPagination::Page> pages_;
};
