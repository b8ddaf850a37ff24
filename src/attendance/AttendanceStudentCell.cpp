/*
 * Paints a student row of a roll-call list with a set of kind chips under the texts, and reports
 * clicks on the chips. Height, painting and click areas are separate callbacks given to the base
 * delegate, and they all measure the chips from the same row list, style and width, so a chip is
 * hit where it is drawn. The callbacks hold a reference to the row list, which must outlive the
 * delegate.
 */
#include "attendance/AttendanceStudentCell.h"

#include "attendance/AttendanceRollRows.h"
#include "ui_kit/ChipPaint.h"
#include "ui_kit/StudentCellPaint.h"

#include <QPainter>

namespace {

StudentCellPaint::Geometry rollCallGeometry(const AttendanceRollRows& rows, const QRect& row)
{
    const ChipRowStyle style = ChipRowStyle::studentMarks();
    // The 32 px taken off must match the height callback in the constructor, or the row's height
    // would be worked out for another chip width than the one used here.
    const int chips = ChipPaint::height(style, rows.chips(), row.width() - 32);
    return StudentCellPaint::layout(row, StudentCellPaint::avatarSize, 0, chips);
}

QList<QRect> chipRects(const AttendanceRollRows& rows, const QRect& row)
{
    const QRect below = rollCallGeometry(rows, row).below;
    QList<QRect> rects;
    for (const QRectF& chip : ChipPaint::layout(ChipRowStyle::studentMarks(), rows.chips(), below.width())) {
        // Chips are laid out from the origin and moved below the texts here. Painting and hit
        // testing both use these rounded rectangles, so they agree to the pixel.
        rects.append(chip.translated(below.topLeft()).toRect());
    }
    return rects;
}

} // namespace

AttendanceStudentCell::AttendanceStudentCell(const AttendanceRollRows& rows,
                                             std::function<void(int row, int chip)> chipClicked, QObject* parent)
    : ListCellDelegate(
          [&rows](const QStyleOptionViewItem& option, const QModelIndex&) {
              const ChipRowStyle style = ChipRowStyle::studentMarks();
              return StudentCellPaint::height(ChipPaint::height(style, rows.chips(), option.rect.width() - 32));
          },
          [&rows](QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
              const StudentListItem& student = rows.record(index.row());
              const StudentCellPaint::Geometry geometry = rollCallGeometry(rows, option.rect);
              StudentCellPaint::separator(painter, option.rect);
              StudentCellPaint::avatar(painter, geometry.leading, student.name, student.gender);
              StudentCellPaint::texts(painter, geometry, student.name,
                                      index.data(AttendanceRollRows::MetaTextRole).toString());
              const ChipRowStyle style = ChipRowStyle::studentMarks();
              const QList<QRect> chips = chipRects(rows, option.rect);
              // A value that matches no chip position leaves them all unlit.
              const int lit = rows.litChip(index.row());
              for (qsizetype chip = 0; chip < chips.size(); ++chip) {
                  ChipPaint::paint(painter, chips.at(chip), rows.chips().at(chip).title,
                                   ChipPaint::colors(style, rows.chips().at(chip), chip == lit), style);
              }
          },
          parent)
{
    // Parts come in chip order, so the part number in the click is an index into rows.chips().
    setParts([&rows](const QStyleOptionViewItem& option, const QModelIndex&) { return chipRects(rows, option.rect); },
             [chipClicked = std::move(chipClicked)](const QModelIndex& index, int chip) {
                 chipClicked(index.row(), chip);
             });
}
