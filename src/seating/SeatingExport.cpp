/*
 * Turns a seating chart into workbook rows with merge ranges, or into a painted PDF page, and
 * writes the result to a dated file. Both forms share the caption and the wording for the side.
 * For the workbook, columnLayout places the aisles, layoutInUse mirrors them for the students'
 * side, and that one layout then drives both the cell texts and the merges, so these two must keep
 * counting rows and columns alike. The PDF takes its cells ready placed from SeatingPageLayout and
 * paints them below the caption.
 */
#include "seating/SeatingExport.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "platform/ExportFont.h"
#include "platform/PdfPageWriter.h"
#include "seating/SeatingPageLayout.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/ClassStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentShownName.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

// The grid import searches the caption for these exact words to decide whether to turn the sheet
// back, so a change here needs the same change in drawnFromStudentsSide.
QString sideTitle(bool studentView)
{
    return studentView ? QStringLiteral("学生视角") : QStringLiteral("教师视角");
}

QString className()
{
    try {
        const QString classId = ClassStore::shared().currentClassId();
        if (const auto found = ClassStore::shared().load(classId)) {
            return found->displayName();
        }
    } catch (const std::exception&) {
        // A class that cannot be read still gets its export, named generically.
    }
    // Reached both when load finds no class and when the store throws.
    return QStringLiteral("未命名班级");
}

QFont pageFont(int size, bool bold)
{
    return ExportFont::make(size, bold ? QFont::Bold : QFont::Normal);
}

// Text is placed by its baseline, hence the added ascent. Name and number are centred as one
// block: with heights of 14 and 10 around a centre at y = 100, the name's line starts at 88 and
// the number's at 102.
void drawGridCell(QPainter& painter, const SeatingPageLayout::Cell& cell)
{
    painter.fillRect(cell.rect, Qt::white);
    painter.setPen(QPen(QColor::fromRgbF(0.6f, 0.6f, 0.6f), 0.75));
    painter.drawRect(cell.rect);
    if (cell.text.isEmpty()) {
        return;
    }
    const QFont font = pageFont(11, cell.bold);
    // Measured for the painter's own device: widths taken at screen resolution could put the text
    // off centre on the page.
    const QFontMetricsF metrics(font, painter.device());
    // A number that tells two students of one name apart goes under the name:
    // the cell has no room for both on one line.
    const QFont detailFont = pageFont(8, false);
    const QFontMetricsF detailMetrics(detailFont, painter.device());
    const double detailHeight = cell.detail.isEmpty() ? 0 : detailMetrics.height();
    const double top = cell.rect.center().y() - (metrics.height() + detailHeight) / 2;
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(
        QPointF(cell.rect.center().x() - metrics.horizontalAdvance(cell.text) / 2, top + metrics.ascent()),
        cell.text);
    if (!cell.detail.isEmpty()) {
        painter.setFont(detailFont);
        painter.drawText(QPointF(cell.rect.center().x() - detailMetrics.horizontalAdvance(cell.detail) / 2,
                                 top + metrics.height() + detailMetrics.ascent()),
                         cell.detail);
    }
}

// Only the first cell is filled, which lets the import tell this row from seats: isSeatRow reads a
// podium row with two or more filled cells as seats. The minimum of one cell keeps row[0] valid
// for an empty layout.
QStringList podiumRow(qsizetype visualCols)
{
    QStringList row(std::max<qsizetype>(visualCols, 1));
    row[0] = QStringLiteral("讲台");
    return row;
}

// A seat of the workbook: a name two students bear carries the student's
// number, "刘洋（2024007）", so that the grid import seats each on their own
// seat again.
QString workbookSeatText(const SeatingChart& chart, qint64 row, qint64 col,
                         const SeatingExport::StudentMap& students, const StudentShownName& names)
{
    if (const StudentListItem* student = SeatingExport::seatedStudent(chart, row, col, students)) {
        return names.of(*student);
    }
    // "空" as on the screen: an empty row or column must not vanish when the
    // sheet is read back.
    return SeatingExport::seatText(chart, row, col, students, QStringLiteral("空"));
}

QList<QStringList> visualSeatRows(const SeatingChart& chart, const SeatingExport::StudentMap& students,
                                  bool studentView, const QList<SeatingExport::ColumnKind>& layout)
{
    const StudentShownName names(students.values());
    QList<QStringList> rows;
    for (qint64 i = 0; i < chart.rows; ++i) {
        QStringList cells;
        qint64 j = 0;
        for (const SeatingExport::ColumnKind kind : layout) {
            if (kind == SeatingExport::ColumnKind::Aisle) {
                // The word goes only into the first seat row, the top cell of the range
                // excelMerges joins, because a merged range shows just that cell. The import does
                // not count "过道" as a seat, so the column reads back as a gap between seat
                // columns.
                cells.append(i == 0 ? QStringLiteral("过道") : QString());
                continue;
            }
            // j counts seat columns only, so aisles do not shift the chart column. On the
            // students' side of a 6 by 8 chart the first cell drawn is chart row 5, column 7.
            const qint64 row = studentView ? chart.rows - 1 - i : i;
            const qint64 col = studentView ? chart.cols - 1 - j : j;
            cells.append(workbookSeatText(chart, row, col, students, names));
            ++j;
        }
        rows.append(cells);
    }
    return rows;
}

QStringList excelMerges(const SeatingChart& chart, bool studentView, const QList<SeatingExport::ColumnKind>& layout)
{
    const int lastCol = int(layout.size()) - 1;
    const int rows = int(chart.rows);
    // 0-based sheet rows: the seat rows start below the caption (and the podium).
    const int firstSeatRow = studentView ? 1 : 2;
    QStringList merges;
    if (!studentView) {
        merges.append(ExcelIO::cellRef(0, 1) + u':' + ExcelIO::cellRef(lastCol, 1));
    }
    // Counted from 0, six seat rows make an aisle span sheet rows 2 to 7 on the teacher's side and
    // 1 to 6 on the students' side, where the podium follows at row 7.
    for (int k = 0; k <= lastCol; ++k) {
        if (layout.at(k) == SeatingExport::ColumnKind::Aisle) {
            merges.append(ExcelIO::cellRef(k, firstSeatRow) + u':' + ExcelIO::cellRef(k, firstSeatRow + rows - 1));
        }
    }
    if (studentView) {
        merges.append(ExcelIO::cellRef(0, rows + 1) + u':' + ExcelIO::cellRef(lastCol, rows + 1));
    }
    return merges;
}

} // namespace

namespace SeatingExport {

QList<ColumnKind> columnLayout(const SeatingChart& chart)
{
    QList<ColumnKind> layout;
    for (qint64 c = 0; c < chart.cols; ++c) {
        layout.append(ColumnKind::Seat);
        // Aisle c lies between columns c and c + 1: four columns with aisle 1 give seat, seat,
        // aisle, seat, seat.
        if (c + 1 < chart.cols && chart.aisles.contains(c)) {
            layout.append(ColumnKind::Aisle);
        }
    }
    return layout;
}

QList<ColumnKind> layoutInUse(const SeatingChart& chart, bool studentView)
{
    QList<ColumnKind> layout = columnLayout(chart);
    if (studentView) {
        // Seat, aisle, seat, seat becomes seat, seat, aisle, seat. This mirrors the kinds only;
        // visualSeatRows turns the chart columns itself.
        std::reverse(layout.begin(), layout.end());
    }
    return layout;
}

const StudentListItem* seatedStudent(const SeatingChart& chart, qint64 row, qint64 col,
                                     const StudentMap& students)
{
    const SeatingSeat* seat = chart.seat(row, col);
    if (seat == nullptr || seat->isBlocked || !seat->studentLocalId) {
        return nullptr;
    }
    const auto found = students.constFind(*seat->studentLocalId);
    // The pointer leads into `students`, so it must not be used after that map is changed or
    // destroyed.
    return found != students.constEnd() ? &*found : nullptr;
}

QString seatText(const SeatingChart& chart, qint64 row, qint64 col, const StudentMap& students,
                 const QString& emptyText)
{
    const SeatingSeat* seat = chart.seat(row, col);
    // Tested before the student, so a blocked seat shows as blocked even if it still holds a
    // student id. An id missing from `students` ends up as `emptyText`.
    if (seat != nullptr && seat->isBlocked) {
        return QStringLiteral("不排");
    }
    const StudentListItem* student = seatedStudent(chart, row, col, students);
    return student ? student->name : emptyText;
}

QString classSeatingTitle(const SeatingChart& chart, bool studentView)
{
    // parseSize takes the first size it finds, so the size must stay ahead of the class name.
    // Passing all four values in one arg call keeps a "%1" inside a class name from being
    // replaced.
    return QStringLiteral("%1 %2排×%3列 %4座位表")
        .arg(sideTitle(studentView), QString::number(chart.rows), QString::number(chart.cols), className());
}

Workbook workbook(const SeatingChart& chart, const StudentMap& students, bool studentView)
{
    const QList<ColumnKind> layout = layoutInUse(chart, studentView);
    Workbook book;
    // The order of caption, podium and seats must match the row offsets in excelMerges, or the
    // merges would cover the wrong cells.
    book.rows.append(QStringList{classSeatingTitle(chart, studentView)});
    if (!studentView) {
        book.rows.append(podiumRow(layout.size()));
    }
    book.rows.append(visualSeatRows(chart, students, studentView, layout));
    if (studentView) {
        book.rows.append(podiumRow(layout.size()));
    }
    book.merges = excelMerges(chart, studentView, layout);
    return book;
}

QString fileName(bool studentView, const QString& extension)
{
    return QStringLiteral("座位表_") + sideTitle(studentView) + u'_' + StudentDateFormat::day(Clock::today()) +
           extension;
}

QString pdf(const SeatingChart& chart, const StudentMap& students, bool studentView)
{
    const SeatingPageLayout page = SeatingPageLayout::of(chart, students, studentView);
    PdfPageWriter writer(fileName(studentView, QStringLiteral(".pdf")));
    const QString caption = classSeatingTitle(chart, studentView);
    writer.addPage(SeatingPageLayout::pageSize, [&](QPainter& painter) {
        const QFont captionFont = pageFont(18, true);
        const QFontMetricsF metrics(captionFont, painter.device());
        painter.setFont(captionFont);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(SeatingPageLayout::captionCentre - metrics.horizontalAdvance(caption) / 2,
                                 SeatingPageLayout::captionTop + metrics.ascent()),
                         caption);
        for (const SeatingPageLayout::Cell& cell : page.cells) {
            drawGridCell(painter, cell);
        }
    });
    return writer.finish();
}

QString excel(const SeatingChart& chart, const StudentMap& students, bool studentView)
{
    const Workbook book = workbook(chart, students, studentView);
    return ExportFile::write(fileName(studentView, QStringLiteral(".xlsx")),
                             ExcelIO::writeXLSX(QStringLiteral("座位表"), book.rows, book.merges));
}

} // namespace SeatingExport
