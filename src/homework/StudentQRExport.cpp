/*
 * Builds a student's card or the class sheets from QR images and writes them as JPEG or PDF.
 * Sheets go through rosterPageModels, which checks the students and their codes and splits them
 * into pages; drawRosterPage then paints a page in points, whether rosterPageImage or the PDF
 * writer supplies the painter. Cards take a separate path through cardImage and drawCard. Page
 * models point into the caller's student list, so that list must outlive them.
 */
#include "homework/StudentQRExport.h"

#include "homework/CurrentClassName.h"
#include "homework/StudentQRCode.h"
#include "homework/StudentQRExportError.h"
#include "homework/StudentQRPayload.h"
#include "homework/StudentQRSheetLayout.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "platform/ExportFont.h"
#include "platform/ExportRenderError.h"
#include "platform/JpegExport.h"
#include "platform/PdfPageWriter.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kJpegQuality = 90;
constexpr double kCardWidth = 720;
constexpr double kCardHeight = 980;

const QColor accent(37, 99, 235);
const QColor dark(17, 24, 39);
const QColor grey(107, 114, 128);
const QColor caption(156, 163, 175);
const QColor cellFill(248, 250, 252);
const QColor cellBorder(209, 213, 219);

// The student is borrowed from the list given to rosterPageModels, not copied, so a cell must not
// outlive that list.
struct RosterCell {
    const StudentListItem* student = nullptr;
    QImage qr;
};

struct RosterPage {
    QList<RosterCell> cells;
    QString className;
    qsizetype page = 1;
    qsizetype total = 1;
};

// Text that comes back empty from the replacement gets a fixed fallback, so a file base is never
// empty.
QString sanitize(const QString& text)
{
    const QString safe = ExportFile::replaceReservedCharacters(text);
    return safe.isEmpty() ? QStringLiteral("二维码") : safe;
}

QString numberLine(const StudentListItem& student)
{
    return student.studentNo.isEmpty() ? QStringLiteral("未填写学号") : QStringLiteral("学号 ") + student.studentNo;
}

// QPainter places text by its baseline, so the font's ascent is added to let callers give the top
// edge.
void drawTextAt(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(font).ascent()), text);
}

void drawCentredLine(QPainter& painter, const QString& text, const QFont& font, const QColor& color, double top)
{
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    drawTextAt(painter, text, font, color, QPointF((kCardWidth - width) / 2, top));
}

// The code's modules stay sharp: every module keeps whole device pixels or, in
// a PDF, stays a 1-bit image.
void drawCode(QPainter& painter, const QImage& qr, const QRectF& square)
{
    // The hints and pen set below are undone by restore, so labels and borders drawn afterwards
    // stay smooth.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // A PDF paints a 1-bit image's dark modules with the pen. Raster pages
    // scale a 32-bit image many times faster than a 1-bit one.
    painter.setPen(Qt::black);
    const bool raster = painter.device() && painter.device()->devType() == QInternal::Image;
    painter.drawImage(square, raster ? qr.convertToFormat(QImage::Format_RGB32) : qr);
    painter.restore();
}

// Works in a 720 × 980 space that cardImage maps to pixels. The code spans 120 to 600 both ways,
// so the name starts at 636 and the number at 680, while the footer is placed from the bottom
// edge, at 924.
void drawCard(QPainter& painter, const StudentListItem& student, const QString& className, const QImage& qr)
{
    painter.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), Qt::white);
    painter.fillRect(QRectF(0, 0, 8, kCardHeight), accent);
    drawTextAt(painter, QStringLiteral("学生二维码"), ExportFont::make(14, QFont::Medium), grey, {40, 36});
    drawTextAt(painter, className, ExportFont::make(19, QFont::DemiBold), dark, {40, 58});
    const QRectF code((kCardWidth - 480) / 2, 120, 480, 480);
    painter.fillRect(code.adjusted(-16, -16, 16, 16), Qt::white);
    drawCode(painter, qr, code);
    drawCentredLine(painter, student.name, ExportFont::make(33, QFont::Bold), dark, code.bottom() + 36);
    drawCentredLine(painter, numberLine(student), ExportFont::make(17), grey, code.bottom() + 36 + 44);
    drawCentredLine(painter, QStringLiteral("贴在作业本封面，老师扫码记已交"), ExportFont::make(14), caption,
                    kCardHeight - 56);
}

void drawCellLabel(QPainter& painter, const QString& text, const QFont& font, const QColor& color, const QRectF& box)
{
    painter.setFont(font);
    painter.setPen(color);
    // A name wider than the box is shortened with an ellipsis first, since single-line text does
    // not wrap.
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void drawRosterCell(QPainter& painter, const QRectF& cell, const RosterCell& content,
                    const StudentQRSheetLayout& layout)
{
    QPen cutLine(cellBorder, 0.6);
    // Dash lengths are in pen widths: 3 points on, 2 off.
    cutLine.setDashPattern({3 / 0.6, 2 / 0.6});
    painter.setPen(cutLine);
    painter.setBrush(cellFill);
    painter.drawRoundedRect(cell, 4, 4);

    // Centred across the cell but hung from its top by the pad, which leaves the space below for
    // the two labels.
    const QRectF code(cell.center().x() - layout.qrSide / 2, cell.top() + layout.pad, layout.qrSide, layout.qrSide);
    painter.fillRect(code.adjusted(-1, -1, 1, 1), Qt::white);
    drawCode(painter, content.qr, code);

    const double labelLeft = cell.left() + 3;
    const double labelWidth = layout.cellW - 6;
    drawCellLabel(painter, content.student->name, ExportFont::make(10, QFont::Bold), dark,
                  QRectF(labelLeft, code.bottom() + 4, labelWidth, 16));
    drawCellLabel(painter, numberLine(*content.student), ExportFont::make(8), grey,
                  QRectF(labelLeft, code.bottom() + 20, labelWidth, 14));
}

void drawRosterPage(QPainter& painter, const RosterPage& page, const StudentQRSheetLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), layout.pageSize), Qt::white);
    drawTextAt(painter, QStringLiteral("班级二维码"), ExportFont::make(16, QFont::Bold), dark, {layout.inset, 22});
    const QString subtitle = QStringLiteral("%1  ·  码 %2 cm  ·  剪开贴本子  ·  %3/%4")
                                 .arg(page.className, QString::asprintf("%.1f", layout.sideCM))
                                 .arg(page.page)
                                 .arg(page.total);
    drawTextAt(painter, subtitle, ExportFont::make(9), grey, {layout.inset, 42});
    for (qsizetype i = 0; i < page.cells.size(); ++i) {
        // Cells fill row by row: with 4 columns, index 6 lands in column 2 of row 1, both counted
        // from 0.
        const qint64 column = i % layout.cols;
        const qint64 row = i / layout.cols;
        const QRectF cell(layout.originX + double(column) * (layout.cellW + layout.gap),
                          layout.originY + double(row) * (layout.cellH + layout.gap), layout.cellW, layout.cellH);
        drawRosterCell(painter, cell, page.cells[i], layout);
    }
    painter.restore();
}

// Checks and pages the whole roster before any drawing starts. An empty list is refused first,
// ahead of the class name and the codes. Then each student must have a code that is not null, or
// the run stops rather than print a sheet with a gap.
QList<RosterPage> rosterPageModels(const QList<StudentListItem>& students,
                                   const std::optional<StudentQRExport::QRImages>& given,
                                   const StudentQRSheetLayout& layout)
{
    if (students.isEmpty()) {
        throw StudentQRExportError(StudentQRExportError::Case::NoStudents);
    }
    const QString className = CurrentClassName::printed();
    // Given codes are used as they are, even when the map is empty; only an absent map makes new
    // ones.
    const StudentQRExport::QRImages qrImages = given ? *given : StudentQRExport::makeQRImages(students);
    QList<RosterCell> cells;
    for (const StudentListItem& student : students) {
        const auto image = qrImages.constFind(student.localId);
        if (image == qrImages.cend() || image->isNull()) {
            throw StudentQRExportError(StudentQRExportError::Case::RenderFailed);
        }
        cells.append({&student, *image});
    }
    const qsizetype perPage = qsizetype(layout.perPage());
    // Rounds up: 45 students at 20 a page make 3 pages of 20, 20 and 5.
    const qsizetype total = (cells.size() + perPage - 1) / perPage;
    QList<RosterPage> pages;
    for (qsizetype start = 0; start < cells.size(); start += perPage) {
        // The number comes from the pages already in the list, so the first gets 1; mid stops at
        // the end of the cells, which makes a short last page.
        pages.append({cells.mid(start, perPage), className, pages.size() + 1, total});
    }
    return pages;
}

QImage rosterPageImage(const RosterPage& page, const StudentQRSheetLayout& layout)
{
    // The factor 2 must match the painter's scale below, so that drawRosterPage can stay in points
    // and still fill the image.
    QImage image((layout.pageSize * 2).toSize(), QImage::Format_RGB32);
    if (image.isNull()) {
        throw StudentQRExportError(StudentQRExportError::Case::RenderFailed);
    }
    QPainter painter(&image);
    painter.scale(2, 2);
    drawRosterPage(painter, page, layout);
    return image;
}

// Shared by the JPEG and PDF exports, so both carry the same base on a given day. The joined text
// is cleaned in one go because the class name may hold characters a file name cannot.
QString sheetBaseName()
{
    return sanitize(QStringLiteral("班级二维码_") + CurrentClassName::printed() + QLatin1Char('_') +
                    StudentDateFormat::day(Clock::today()));
}

// Turns the JPEG writer's render error into RenderFailed, so callers meet the same error as for a
// missing code; other exceptions pass through.
QString writeJpeg(const QString& fileName, const QImage& image)
{
    try {
        return JpegExport::write(fileName, image, kJpegQuality);
    } catch (const ExportRenderError&) {
        throw StudentQRExportError(StudentQRExportError::Case::RenderFailed);
    }
}

} // namespace

namespace StudentQRExport {

QString payload(const QString& studentLocalId)
{
    return StudentQRPayload::encode(ClassStore::shared().requireCurrentClassId(), studentLocalId);
}

QImage cardImage(const StudentListItem& student)
{
    // Made at 560, then drawn into 480 units, which is 960 pixels on the card, without smoothing.
    const QImage qr = StudentQRImage::make(payload(student.localId), 560);
    if (qr.isNull()) {
        throw StudentQRExportError(StudentQRExportError::Case::RenderFailed);
    }
    QImage card(int(kCardWidth) * 2, int(kCardHeight) * 2, QImage::Format_RGB32);
    if (card.isNull()) {
        throw StudentQRExportError(StudentQRExportError::Case::RenderFailed);
    }
    // With a ratio of 2 the painter counts in card units, so drawCard needs no scaling of its own.
    card.setDevicePixelRatio(2);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawCard(painter, student, CurrentClassName::printed(), qr);
    return card;
}

QString cardURL(const StudentListItem& student)
{
    const QImage card = cardImage(student);
    const QString base = sanitize(QStringLiteral("二维码_") + student.studentNo + QLatin1Char('_') + student.name);
    return writeJpeg(ExportFile::fitName(base, QStringLiteral(".jpg")), card);
}

// Looks the class up once, so the whole batch carries one class id. A code that cannot be drawn is
// stored as a null image and fails later in rosterPageModels; a repeated local id replaces its
// earlier entry.
QRImages makeQRImages(const QList<StudentListItem>& students)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QRImages images;
    for (const StudentListItem& student : students) {
        images.insert(student.localId,
                      StudentQRImage::make(StudentQRPayload::encode(classId, student.localId), 360));
    }
    return images;
}

// Holds the images of all pages in memory together, unlike rosterImageURLs, which renders and
// writes one page at a time.
QList<QImage> rosterImages(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                           double sideCM)
{
    const StudentQRSheetLayout layout = StudentQRSheetLayout::make(sideCM);
    QList<QImage> images;
    for (const RosterPage& page : rosterPageModels(students, qrImages, layout)) {
        images.append(rosterPageImage(page, layout));
    }
    return images;
}

QStringList rosterImageURLs(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                            double sideCM)
{
    const StudentQRSheetLayout layout = StudentQRSheetLayout::make(sideCM);
    // The models come first, so an empty roster or a missing code throws before removePages runs.
    const QList<RosterPage> pages = rosterPageModels(students, qrImages, layout);
    const QString base = sheetBaseName();
    ExportFile::removePages(base, QStringLiteral(".jpg"));
    QStringList paths;
    for (const RosterPage& page : pages) {
        const QString name = ExportFile::pageName(base, page.page, int(pages.size()), QStringLiteral(".jpg"));
        paths.append(writeJpeg(name, rosterPageImage(page, layout)));
    }
    return paths;
}

QString rosterPDFURL(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                     double sideCM)
{
    const StudentQRSheetLayout layout = StudentQRSheetLayout::make(sideCM);
    // Built ahead of the writer, so a refused roster throws before a PdfPageWriter is created.
    const QList<RosterPage> pages = rosterPageModels(students, qrImages, layout);
    PdfPageWriter pdf(ExportFile::fitName(sheetBaseName(), QStringLiteral(".pdf")));
    for (const RosterPage& page : pages) {
        // The drawing is in points with no scaling here, and drawCode finds a device that is not
        // an image, so it passes the 1-bit code on unconverted.
        pdf.addPage(layout.pageSize, [&](QPainter& painter) { drawRosterPage(painter, page, layout); });
    }
    return pdf.finish();
}

} // namespace StudentQRExport
