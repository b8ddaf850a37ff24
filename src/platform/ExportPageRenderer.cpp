/*
 * Turns blocks into measured lines, has them cut into pages, and draws any page on request. The
 * constructor does all the measuring and cutting once; later calls only read the kept layouts, so
 * pages can be drawn in any order and repeatedly. Each piece of a page names its line by index
 * into lines_, and drawing uses that index and the piece's range to find what to paint. Images and
 * PDF both go through drawPage, which works in points, so the two outputs share one layout.
 */
#include "platform/ExportPageRenderer.h"

#include "platform/ExportFile.h"
#include "platform/ExportFont.h"
#include "platform/ExportRenderError.h"
#include "platform/JpegExport.h"
#include "platform/PdfPageWriter.h"
#include "platform/PdfTextRecorder.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

// Absorbs fractional noise: a height of 20.005 rounds to 20 and not 21, and a wrapped line still
// matches its piece when their edges differ by less than this.
constexpr qreal kBreakTolerance = 0.01;

// Pictures: the room below one, the caption's type and gap, and what a caption
// takes from the box the picture is drawn in.
constexpr qreal kPictureSpacing = 8;
constexpr int kCaptionSize = 12;
constexpr qreal kCaptionGap = 4;
// Taken off the picture's box whatever the caption's real height; the measured caption is added to
// the line's height separately.
constexpr qreal kCaptionRoom = 20;
constexpr qreal kMinimumPictureBox = 24;
// Pictures are decoded at the pixels of a page image (two per point).
constexpr qreal kPictureScale = 2;
const QColor kCaptionColor(0x9C, 0xA3, 0xAF);

// Qt breaks a text at line separators only; a typed line feed must start a
// new line as on the page the teacher wrote.
QString withLineSeparators(QString text)
{
    // The pair goes first: replaced singly, "\r\n" would give two separators and an extra empty
    // line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

// Lays the text out at the text width, wrapping at word boundaries and inside
// a word too long for a line; returns the laid-out height.
qreal layOut(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Some fonts report negative leading, which would make wrapped lines overlap.
    const qreal leading = qMax(qreal(0), QFontMetricsF(layout.font()).leading());
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(ExportPagination::textWidth);
        // Leading goes between lines, never above the first. Three lines of height 20 with leading
        // 2 start at 0, 22 and 44, and the result is 64.
        if (line.lineNumber() > 0) {
            y += leading;
        }
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Whole points, at least 18: 20.3 becomes 21, and a text laid out at 15.2 still takes 18.
qreal roundedLineHeight(qreal laidOut)
{
    return qMax(qreal(ExportPagination::minimumLineHeight), qreal(qCeil(laidOut - kBreakTolerance)));
}

} // namespace

// A block ready for paging and drawing. The layout is null for a spacer and for a picture without
// a caption, so check before using it.
struct ExportPageRenderer::Line {
    ExportPageBlock::Kind kind = ExportPageBlock::Kind::Line;
    bool isSpacer = false;
    QString text;
    QColor color;
    std::unique_ptr<QTextLayout> layout;
    // The only part pagination sees: height, spacing and the allowed breaks.
    ExportPagination::Line flow;
    // A picture block as given; its caption is `layout`, when there is one.
    ExportPageBlock picture;
};

// Measuring must come first, and flow must keep the order of lines_: pages refer to lines by
// position, so skipping or reordering one here would draw the wrong text.
ExportPageRenderer::ExportPageRenderer(const ExportPageStyle& style, const QList<ExportPageBlock>& blocks)
    : style_(style)
{
    measure(blocks);
    QList<ExportPagination::Line> flow;
    flow.reserve(qsizetype(lines_.size()));
    for (const auto& line : lines_) {
        flow.append(line->flow);
    }
    pages_ = ExportPagination::paginate(flow);
}

// Defined here because Line is complete only in this file, and destroying the unique_ptrs needs
// the full type.
ExportPageRenderer::~ExportPageRenderer() = default;

// Takes the same path as a text block in measure(), so both give the same height for the same text
// and font.
qreal ExportPageRenderer::lineHeight(const QString& text, const QFont& font)
{
    QTextLayout layout(withLineSeparators(text), font);
    return roundedLineHeight(layOut(layout));
}

void ExportPageRenderer::measure(const QList<ExportPageBlock>& blocks)
{
    for (const ExportPageBlock& block : blocks) {
        // A heading that opens the document gets no spacer, so the first page starts at its normal
        // top.
        if (block.kind == ExportPageBlock::Kind::Heading && !lines_.empty()) {
            auto spacer = std::make_unique<Line>();
            spacer->kind = ExportPageBlock::Kind::Meta;
            spacer->isSpacer = true;
            spacer->text = QStringLiteral(" ");
            // No spacing and no breaks: a spacer adds just its height and is never split.
            spacer->flow = {qreal(style_.headingSpacerHeight), 0, {}};
            lines_.push_back(std::move(spacer));
        }
        auto line = std::make_unique<Line>();
        line->kind = block.kind;
        line->text = block.text;
        if (block.kind == ExportPageBlock::Kind::Picture) {
            measurePicture(*line, block);
            lines_.push_back(std::move(line));
            continue;
        }
        const ExportPageStyle::Text& textStyle = style_.text(block.kind);
        line->color = textStyle.color;
        line->layout = std::make_unique<QTextLayout>(withLineSeparators(block.text),
                                                     ExportFont::make(textStyle.size, textStyle.weight));
        // Keeps the shaped glyphs after layout, so drawing need not shape the text again for each
        // page or output.
        line->layout->setCacheEnabled(true);
        line->flow.height = roundedLineHeight(layOut(*line->layout));
        line->flow.spacing = textStyle.spacing;
        // A break is the bottom of each wrapped line but the last, whose bottom ends the block.
        // Lines at 0, 22 and 44 with height 20 give breaks 20 and 42; a single line gives none and
        // is kept whole.
        for (int i = 0; i + 1 < line->layout->lineCount(); ++i) {
            const QTextLine wrapped = line->layout->lineAt(i);
            line->flow.breaks.append(wrapped.y() + wrapped.height());
        }
        lines_.push_back(std::move(line));
    }
}

// The tighter side sets the scale: 1296 by 600 in a box of 648 by 400 takes min(0.5, 0.67) and
// becomes 648 by 300. Sides below 1 count as 1, so an empty size causes no division by zero.
QSizeF ExportPageRenderer::aspectFitSize(const QSizeF& size, qreal maxWidth, qreal maxHeight)
{
    const qreal width = qMax(qreal(1), size.width());
    const qreal height = qMax(qreal(1), size.height());
    const qreal scale = qMin(maxWidth / width, maxHeight / height);
    if (scale > 1) {
        return QSizeF(width, height);
    }
    return QSizeF(qMax(qreal(1), width * scale), qMax(qreal(1), height * scale));
}

qreal ExportPageRenderer::pictureLayoutHeight(const ExportPageBlock& block)
{
    return aspectFitSize(block.pictureSize, ExportPagination::textWidth, block.pictureBoxHeight).height();
}

// A 1000 by 1000 picture with a box height of 300 is laid out 300 high; with a caption it is drawn
// 280 by 280, without one 300 by 300. The floor of 24 limits the box only, so a picture 10 high
// stays 10.
QSizeF ExportPageRenderer::drawnPictureSize(const ExportPageBlock& block)
{
    const qreal room = block.text.isEmpty() ? 0 : kCaptionRoom;
    const qreal box = qMax(kMinimumPictureBox, pictureLayoutHeight(block) - room);
    return aspectFitSize(block.pictureSize, ExportPagination::textWidth, box);
}

// The height is the full layout height plus the caption and its gap, even though a captioned
// picture may be drawn smaller. No breaks are set, so pagination never splits a picture from its
// caption.
void ExportPageRenderer::measurePicture(Line& line, const ExportPageBlock& block) const
{
    line.picture = block;
    line.color = kCaptionColor;
    line.flow.height = pictureLayoutHeight(block);
    line.flow.spacing = kPictureSpacing;
    if (!block.text.isEmpty()) {
        line.layout = std::make_unique<QTextLayout>(withLineSeparators(block.text), ExportFont::make(kCaptionSize));
        line.flow.height += qCeil(layOut(*line.layout) - kBreakTolerance) + kCaptionGap;
    }
}

void ExportPageRenderer::drawPicture(QPainter& painter, const Line& line, qreal y) const
{
    using namespace ExportPagination;
    const QSizeF drawn = drawnPictureSize(line.picture);
    if (line.layout) {
        painter.setPen(line.color);
        // Placed below the size actually drawn, so the caption stays close to a picture that was
        // shrunk to make room.
        line.layout->draw(&painter, QPointF(inset, y + drawn.height() + kCaptionGap));
    }
    // Only a caption is text; the photo need not be decoded to learn it.
    if (PdfTextRecorder::records(painter)) {
        return;
    }
    QImageReader reader(line.picture.picturePath);
    reader.setAutoTransform(true);
    QSize pixels(qCeil(drawn.width() * kPictureScale), qCeil(drawn.height() * kPictureScale));
    // The scaled size applies before the file's rotation, so a quarter turn needs the sides
    // swapped: for 100 by 200 points, 400 by 200 pixels are asked for and turn into 200 by 400.
    // The bit is set for 270 degrees and the mirrored quarter turns too.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        pixels.transpose();
    }
    reader.setScaledSize(pixels);
    const QImage image = reader.read();
    // An unreadable file leaves its room blank; the caption and the rest of the page are still
    // drawn.
    if (!image.isNull()) {
        painter.drawImage(QRectF(QPointF(inset + (textWidth - drawn.width()) / 2, y), drawn), image);
    }
}

QList<ExportPageRenderer::MeasuredLine> ExportPageRenderer::measuredLines() const
{
    QList<MeasuredLine> result;
    for (const auto& line : lines_) {
        result.append({line->kind, line->isSpacer, line->text, line->flow.height, line->flow.spacing});
    }
    return result;
}

// The index counts from 0 and must be below pageCount(); at() does not handle one out of range.
QSizeF ExportPageRenderer::pageSize(qsizetype index) const
{
    return QSizeF(ExportPagination::pageWidth, pages_.at(index).height);
}

void ExportPageRenderer::drawPage(QPainter& painter, qsizetype index) const
{
    using namespace ExportPagination;
    const Page& page = pages_.at(index);
    // Paired with restore() at the end, so the hints, pen and font set here do not leak to the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRectF(0, 0, pageWidth, page.height), Qt::white);
    painter.fillRect(QRectF(0, 0, barWidth, page.height), style_.barColor);
    qreal y = inset;
    for (const Piece& piece : page.pieces) {
        const Line& line = *lines_.at(std::size_t(piece.line));
        if (line.kind == ExportPageBlock::Kind::Picture) {
            drawPicture(painter, line, y);
        } else if (!line.isSpacer) {
            painter.setPen(line.color);
            for (int i = 0; i < line.layout->lineCount(); ++i) {
                const QTextLine wrapped = line.layout->lineAt(i);
                // A line may be spread over several pages, so only wrapped lines wholly inside
                // this piece are drawn. With a piece from 42 to 64, the wrapped line at 44 is
                // drawn 2 below y, and those at 0 and 22 are left to other pages.
                const bool inPiece = wrapped.y() >= piece.top - kBreakTolerance
                                     && wrapped.y() + wrapped.height() <= piece.bottom + kBreakTolerance;
                if (inPiece) {
                    wrapped.draw(&painter, QPointF(inset, y - piece.top));
                }
            }
        }
        // Advances for spacers and pictures too, by the same extent pagination counted; otherwise
        // later lines would drift from their measured places.
        y += piece.extent();
    }
    if (pages_.size() > 1) {
        drawFooter(painter, index);
    }
    painter.restore();
}

void ExportPageRenderer::drawFooter(QPainter& painter, qsizetype index) const
{
    using namespace ExportPagination;
    const QFont font = ExportFont::make(12);
    const QFontMetricsF metrics(font);
    const QString label = QStringLiteral("%1 / %2").arg(index + 1).arg(pages_.size());
    const qreal x = (pageWidth - metrics.horizontalAdvance(label)) / 2;
    const qreal top = pages_.at(index).height - footerOffset;
    painter.setFont(font);
    painter.setPen(QColor(0x9C, 0xA3, 0xAF));
    // drawText takes the baseline, so the ascent is added to put the label's top at the footer
    // offset.
    painter.drawText(QPointF(x, top + metrics.ascent()), label);
}

QImage ExportPageRenderer::pageImage(qsizetype index) const
{
    const QSizeF size = pageSize(index);
    QImage image(qCeil(size.width()) * 2, qCeil(size.height()) * 2, QImage::Format_RGB32);
    // A QImage whose memory cannot be had is null, and painting on it would do nothing.
    if (image.isNull()) {
        throw ExportRenderError();
    }
    // Set before the painter is opened, so it draws in points: 720 points fill the 1440 pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, index);
    return image;
}

QStringList ExportPageRenderer::writeJpegFiles(const QString& baseName) const
{
    // Checked before removePages, so a renderer without pages throws without touching existing
    // files.
    if (pages_.isEmpty()) {
        throw ExportRenderError();
    }
    ExportFile::removePages(baseName, QStringLiteral(".jpg"));
    QStringList paths;
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        const QString name =
            ExportFile::pageName(baseName, int(i + 1), int(pages_.size()), QStringLiteral(".jpg"));
        paths.append(JpegExport::write(name, pageImage(i), style_.jpegQuality));
    }
    return paths;
}

QString ExportPageRenderer::writePdfFile(const QString& baseName) const
{
    if (pages_.isEmpty()) {
        throw ExportRenderError();
    }
    PdfPageWriter pdf(ExportFile::fitName(baseName, QStringLiteral(".pdf")));
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        // The lambda holds the loop index by reference, so it must run before addPage returns.
        // Drawing changes nothing in the renderer, so running it more than once for a page gives
        // the same result.
        pdf.addPage(pageSize(i), [&](QPainter& painter) { drawPage(painter, i); });
    }
    return pdf.finish();
}
