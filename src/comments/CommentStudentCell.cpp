/*
 * Supplies ListCellDelegate with a height function and a paint function for one student row. Both
 * take the text column from textsLeft() and textsWidth(), so the preview is measured at the width
 * at which it is drawn. The meta line and the preview come through the model's roles, while the
 * name and gender are read from the CommentStudentRows record itself.
 */
#include "comments/CommentStudentCell.h"

#include "comments/CommentStudentRows.h"
#include "storage/StudentListItem.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/StudentRow.h"
#include "ui_kit/SymbolIcon.h"
#include "ui_kit/WrappedHeights.h"

#include <QFontMetrics>
#include <QPainter>
#include <memory>

namespace {

constexpr int kAvatarSize = 40;
constexpr int kPreviewLines = 2;
constexpr int kLeft = 16;
constexpr int kRight = 8;
constexpr int kVertical = 12;
constexpr int kGap = 12;
constexpr int kChevronSize = 14;
constexpr int kNameGap = 2;
constexpr int kPreviewGap = 6;

QFont previewFont()
{
    return FormStyle::font(14);
}

int textsLeft(const QRect& row)
{
    return row.left() + kLeft + kAvatarSize + kGap;
}

// QRect::right() is the last pixel inside the row, hence the + 1. A row 360 wide starting at 0
// gives 360 - 8 - 14 - 12 - 68 = 258. The lower bound of 1 keeps the width positive in a very
// narrow view.
int textsWidth(const QRect& row)
{
    return std::max(1, row.right() + 1 - kRight - kChevronSize - kGap - textsLeft(row));
}

// Adds up the same steps by which paintCommentRow() moves down to the preview; a change of spacing
// there has to be made here too.
int headHeight()
{
    return ListCellPaint::lineHeight(ListCellPaint::titleFont()) + kNameGap +
           ListCellPaint::lineHeight(ListCellPaint::metaFont()) + kPreviewGap;
}

int commentRowHeight(WrappedHeights& previews, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const qreal preview =
        previews.height(textsWidth(option.rect), index.data(CommentStudentRows::PreviewRole).toString());
    // The taller of avatar and texts decides: a head of 50 and a preview of 35.2 give 24 + max(40,
    // 86) = 110, and no row is lower than 64.
    return 2 * kVertical + std::max(kAvatarSize, headHeight() + int(std::ceil(preview)));
}

void paintCommentRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;
    const int middle = row.top() + row.height() / 2;
    // The cast is unchecked, so the view must use CommentStudentRows directly; with a proxy model
    // in between, the pointer would be of the wrong type.
    const auto* rows = static_cast<const CommentStudentRows*>(index.model());
    const StudentListItem& student = rows->student(index.row());

    const QRectF avatar(row.left() + kLeft, middle - kAvatarSize / 2.0, kAvatarSize, kAvatarSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(StudentRow::avatarColor(student.gender));
    painter->drawEllipse(avatar);
    painter->setPen(Qt::white);
    painter->setFont(FormStyle::font(19, QFont::Bold));
    painter->drawText(avatar, Qt::AlignCenter, TextCleanup::firstCharacters(student.name.left(32), 1));

    const qreal left = textsLeft(row);
    const qreal width = textsWidth(row);
    qreal top = row.top() + kVertical;
    const qreal nameHeight = ListCellPaint::lineHeight(ListCellPaint::titleFont());
    ListCellPaint::line(painter, QRectF(left, top, width, nameHeight), student.name,
                        ListCellPaint::titleFont(), AppTheme::Colors::title());
    top += nameHeight + kNameGap;
    const qreal metaHeight = ListCellPaint::lineHeight(ListCellPaint::metaFont());
    ListCellPaint::line(painter, QRectF(left, top, width, metaHeight),
                        index.data(CommentStudentRows::MetaTextRole).toString(), ListCellPaint::metaFont(),
                        AppTheme::Colors::subtitle());
    top += metaHeight + kPreviewGap;
    const bool hint = index.data(CommentStudentRows::HintRole).toBool();
    ListCellPaint::wrapped(painter, QRectF(left, top, width, row.bottom() - kVertical - top),
                           index.data(CommentStudentRows::PreviewRole).toString(), previewFont(),
                           hint ? AppTheme::Colors::subtitle() : AppTheme::Colors::label(), kPreviewLines);

    painter->drawPixmap(row.right() + 1 - kRight - kChevronSize, middle - kChevronSize / 2,
                        SymbolIcon::pixmap(QStringLiteral("chevron.right"), kChevronSize,
                                           AppTheme::Colors::placeholder(),
                                           painter->device()->devicePixelRatioF()));
}

} // namespace

// The height function keeps one WrappedHeights between calls, and copies of the lambda share it.
// The pointer also lets the lambda's const call operator pass it on as a non-const reference. Its
// font and line limit must be those paintCommentRow() draws with.
CommentStudentCell::CommentStudentCell(QObject* parent)
    : ListCellDelegate([previews = std::make_shared<WrappedHeights>(previewFont(), kPreviewLines)](
                           const QStyleOptionViewItem& option,
                           const QModelIndex& index) { return commentRowHeight(*previews, option, index); },
                       paintCommentRow, parent)
{
}
