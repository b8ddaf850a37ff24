/*
 * Turns a chart into positioned text cells for one page, without drawing anything. Columns come
 * from SeatingExport::layoutInUse(), where aisles take up a column of their own, and the podium
 * takes one extra row. The student view turns the room by 180 degrees: the podium moves below the
 * seats, and rows and columns are both read backwards.
 */
#include "seating/SeatingPageLayout.h"

#include "storage/StudentShownName.h"

#include <algorithm>

SeatingPageLayout SeatingPageLayout::of(const SeatingChart& chart, const SeatingExport::StudentMap& students,
                                        bool studentView)
{
    const QList<SeatingExport::ColumnKind> layout = SeatingExport::layoutInUse(chart, studentView);
    const qint64 rows = chart.rows;
    const qint64 cols = chart.cols;
    SeatingPageLayout page;
    // 770 is the page width of 842 less two margins of 36. Eleven columns get 70 each; eight would
    // get 96.25 and are held to 72. The max() avoids dividing by zero.
    page.cellWidth = std::min(770.0 / double(std::max<qsizetype>(layout.size(), 1)), 72.0);
    page.cellHeight = std::min(499.0 / double(rows + 1), 48.0);
    page.gridWidth = double(layout.size()) * page.cellWidth;
    page.x0 = 36 + (770 - page.gridWidth) / 2;
    const double podiumTop = studentView ? page.y0 + double(rows) * page.cellHeight : page.y0;
    const double seatsTop = studentView ? page.y0 : page.y0 + page.cellHeight;
    page.podium = QRectF(page.x0, podiumTop, page.gridWidth, page.cellHeight);
    page.cells.append(Cell{page.podium, QStringLiteral("讲台"), QString(), true});
    const StudentShownName names(students.values());
    for (qint64 i = 0; i < rows; ++i) {
        // j counts seats while k counts drawn columns, so an aisle moves k on but not j.
        qint64 j = 0;
        for (qsizetype k = 0; k < layout.size(); ++k) {
            if (layout.at(k) != SeatingExport::ColumnKind::Seat) {
                continue;
            }
            // In a 6×8 room the student view's first cell, i = 0 and j = 0, shows row 5, column 7.
            const qint64 row = studentView ? rows - 1 - i : i;
            const qint64 col = studentView ? cols - 1 - j : j;
            const QRectF rect(page.x0 + double(k) * page.cellWidth, seatsTop + double(i) * page.cellHeight,
                              page.cellWidth, page.cellHeight);
            const StudentListItem* student = SeatingExport::seatedStudent(chart, row, col, students);
            page.cells.append(Cell{rect, SeatingExport::seatText(chart, row, col, students, QString()),
                                   student ? names.numberMark(student->localId) : QString(), false});
            ++j;
        }
    }
    // An aisle is one tall cell over the seat rows, not a cell per row.
    for (qsizetype k = 0; k < layout.size(); ++k) {
        if (layout.at(k) == SeatingExport::ColumnKind::Aisle) {
            const QRectF rect(page.x0 + double(k) * page.cellWidth, seatsTop, page.cellWidth,
                              double(rows) * page.cellHeight);
            page.cells.append(Cell{rect, QStringLiteral("过道"), QString(), false});
        }
    }
    return page;
}
