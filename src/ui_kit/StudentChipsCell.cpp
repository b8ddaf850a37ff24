/*
 * Binds a list's rows and their chips to a delegate that measures, paints and handles clicks. The
 * row's height, the painted chips and the clickable parts all derive from the same chip layout, so
 * they agree at a given row width. The student, chips and lit state are read from the rows object
 * at each call, so nothing here has to be refreshed when they change.
 */
#include "ui_kit/StudentChipsCell.h"

#include "storage/StudentListItem.h"
#include "ui_kit/ChipPaint.h"
#include "ui_kit/RecordListModel.h"
#include "ui_kit/StudentCellPaint.h"

namespace {

// The chips stand between the row's side margins.
constexpr int kSides = 32;

// The height of the chips depends on the width they may wrap in: a row 320 wide leaves 288 for
// them, the same width layout() gives the area below the texts.
StudentCellPaint::Geometry chipsRowGeometry(const StudentChipsRows& rows, const ChipRowStyle& style,
                                            const QRect& row)
{
    return StudentCellPaint::layout(row, StudentCellPaint::avatarSize, 0,
                                    ChipPaint::height(style, rows.chips(), row.width() - kSides));
}

QList<QRect> chipRects(const StudentChipsRows& rows, const ChipRowStyle& style, const QRect& row)
{
    const QRect below = chipsRowGeometry(rows, style, row).below;
    QList<QRect> rects;
    // The chips are laid out from a zero origin and then moved to the area's corner, which puts
    // them in the same coordinates as the row.
    for (const QRectF& chip : ChipPaint::layout(style, rows.chips(), below.width())) {
        rects.append(chip.translated(below.topLeft()).toRect());
    }
    return rects;
}

} // namespace

// The rows object is captured by reference and must outlive this delegate; the style is copied.
StudentChipsCell::StudentChipsCell(const StudentChipsRows& rows, const ChipRowStyle& style,
                                   std::function<void(int row, int chip)> chipClicked, QObject* parent)
    : ListCellDelegate(
          [&rows, style](const QStyleOptionViewItem& option) {
              return StudentCellPaint::height(
                  ChipPaint::height(style, rows.chips(), option.rect.width() - kSides));
          },
          [&rows, style](QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
              const StudentListItem& student = rows.student(index.row());
              const StudentCellPaint::Geometry geometry = chipsRowGeometry(rows, style, option.rect);
              StudentCellPaint::separator(painter, option.rect);
              StudentCellPaint::avatar(painter, geometry.leading, student.name, student.gender);
              StudentCellPaint::texts(painter, geometry, student.name,
                                      index.data(RecordListModel::MetaTextRole).toString());
              const QList<QRect> chips = chipRects(rows, style, option.rect);
              for (int chip = 0; chip < chips.size(); ++chip) {
                  // Rectangles and chips are matched by position, so the layout has to keep the
                  // order of rows.chips().
                  const ChipItem& item = rows.chips().at(chip);
                  ChipPaint::paint(painter, chips.at(chip), item.title,
                                   ChipPaint::colors(style, item, rows.chipLit(index.row(), chip)), style);
              }
          },
          parent)
{
    // The part number is the position in this list, which makes it the chip number handed to the
    // callback.
    setParts([&rows, style](const QStyleOptionViewItem& option,
                            const QModelIndex&) { return chipRects(rows, style, option.rect); },
             [chipClicked = std::move(chipClicked)](const QModelIndex& index, int chip) {
                 chipClicked(index.row(), chip);
             });
}
