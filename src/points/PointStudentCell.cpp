/*
 * Paints a point board row and tells clicks on its pet from clicks on its ledger label. Both jobs
 * go through pointRowLayout, which derives the rectangles afresh from the model's roles and the
 * row's rectangle, so what is drawn and what reacts to a click stay in step. Nothing is cached
 * between calls: a change in the badge or points text moves the parts at the next layout.
 */
#include "points/PointStudentCell.h"

#include "points/PointBoardRows.h"
#include "points/PointPetIconView.h"
#include "points/PointPetStage.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/StudentCellPaint.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kPetSize = 40;
constexpr QSize kBadgeLeast(44, 22);
constexpr int kBadgeRadius = 10;
constexpr int kPointsLeast = 48;
constexpr int kLedgerWidth = 44;
constexpr int kLedgerHeight = 32;
constexpr int kTrailingGap = 4;

// Shared by measuring and painting; a different font in either place would make the text miss the
// width reserved for it.
QFont badgeFont()
{
    return FormStyle::font(12, QFont::DemiBold);
}

QFont pointsFont()
{
    return FormStyle::font(19, QFont::Bold);
}

// The spaces give the badge its side padding. They count in the measured width too, so layout and
// painting must both use this text.
QString paddedBadge(const QString& title)
{
    return QStringLiteral("  ") + title + QStringLiteral("  ");
}

// Where a board row's parts stand.
struct PointRowLayout {
    StudentCellPaint::Geometry geometry;
    QRect badge;
    QRect pet;
    QRect points;
    QRect ledger;
};

// Sizes the leading and trailing blocks first, lets StudentCellPaint place them, then cuts the
// parts out of the result. The badge, pet and ledger are centred on the trailing block's middle
// line.
PointRowLayout pointRowLayout(const PointBoardRows& rows, const QModelIndex& index, const QRect& row)
{
    const QString badge = index.data(PointBoardRows::BadgeTextRole).toString();
    const bool pet = rows.petShown(index.row());
    // The badge grows with its text but keeps a minimum: a padded text of 30 pixels still gets 44,
    // one of 60 gets 60.
    const int badgeWidth =
        badge.isEmpty()
            ? 0
            : std::max(kBadgeLeast.width(), QFontMetrics(badgeFont()).horizontalAdvance(paddedBadge(badge)));
    // A badge takes the leading place before a pet does; with neither, the width is 0 and both
    // rectangles stay null, which the painter tests.
    const int leading = badge.isEmpty() ? (pet ? kPetSize : 0) : badgeWidth;
    const int points = std::max(
        kPointsLeast,
        ListCellPaint::wholeWidth(index.data(PointBoardRows::PointsTextRole).toString(), pointsFont()));
    PointRowLayout layout;
    layout.geometry = StudentCellPaint::layout(row, leading, points + kTrailingGap + kLedgerWidth, 0,
                                               QMargins(pet ? 14 : 16, 12, 12, 12));
    const QRect& trailing = layout.geometry.trailing;
    const int middle = trailing.center().y();
    const int left = layout.geometry.leading.left();
    if (!badge.isEmpty()) {
        layout.badge = QRect(left, middle - kBadgeLeast.height() / 2, badgeWidth, kBadgeLeast.height());
    } else if (pet) {
        layout.pet = QRect(left, middle - kPetSize / 2, kPetSize, kPetSize);
    }
    layout.points = QRect(trailing.left(), trailing.top(), points, trailing.height());
    // QRect::right() is the last pixel inside, hence the + 1. With the trailing block at 200 and
    // points 48 wide, right() is 247 and the ledger starts at 252.
    layout.ledger = QRect(layout.points.right() + 1 + kTrailingGap, middle - kLedgerHeight / 2, kLedgerWidth,
                          kLedgerHeight);
    return layout;
}

// The position in this list is the part number the click handler receives, so the order matters:
// the pet comes first when there is one, the ledger last.
QList<QRect> partRectsOf(const PointRowLayout& layout)
{
    return layout.pet.isNull() ? QList<QRect>{layout.ledger} : QList<QRect>{layout.pet, layout.ledger};
}

void paintPointRow(const PointBoardRows& rows, QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index)
{
    const PointRowLayout layout = pointRowLayout(rows, index, option.rect);
    const PointStudentSummary& summary = rows.record(index.row());
    StudentCellPaint::separator(painter, option.rect);
    if (!layout.badge.isNull()) {
        ListCellPaint::badge(
            painter, layout.badge, paddedBadge(index.data(PointBoardRows::BadgeTextRole).toString()),
            index.data(PointBoardRows::BadgeColorRole).value<QColor>(), badgeFont(), kBadgeRadius);
    }
    if (!layout.pet.isNull()) {
        const PointPetStage stage = PointPetStage::from(summary.points);
        PointPetIconView::paint(painter, layout.pet, summary.petSpecies, kPetSize, true,
                                PointPetIconView::progressOf(stage, summary.points));
    }
    StudentCellPaint::texts(painter, layout.geometry, summary.shownName,
                            index.data(PointBoardRows::MetaTextRole).toString());
    // An invalid variant means the model sets no colour for these points, and the title colour
    // stands in.
    const QVariant pointsColor = index.data(PointBoardRows::PointsColorRole);
    ListCellPaint::line(
        painter, layout.points, index.data(PointBoardRows::PointsTextRole).toString(), pointsFont(),
        pointsColor.isValid() ? pointsColor.value<QColor>() : AppTheme::Colors::title().color(),
        Qt::AlignRight | Qt::AlignVCenter);
    ListCellPaint::line(painter, layout.ledger, QStringLiteral("流水"), FormStyle::font(14, QFont::Medium),
                        AppTheme::Colors::primary());
}

} // namespace

// The lambdas hold `rows` by reference, so the board rows must outlive this delegate.
PointStudentCell::PointStudentCell(const PointBoardRows& rows, std::function<void(int row)> petTapped,
                                   std::function<void(int row)> ledgerTapped, QObject* parent)
    : ListCellDelegate([](const QStyleOptionViewItem&) { return StudentCellPaint::height(0); },
                       [&rows](QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) { paintPointRow(rows, painter, option, index); },
                       parent)
{
    setParts(
        [&rows](const QStyleOptionViewItem& option, const QModelIndex& index) {
            return partRectsOf(pointRowLayout(rows, index, option.rect));
        },
        [&rows, petTapped = std::move(petTapped),
         ledgerTapped = std::move(ledgerTapped)](const QModelIndex& index, int part) {
            // With a pet, part 0 is the pet and part 1 the ledger; without one the ledger moves up
            // to part 0. Keep this in step with partRectsOf.
            const bool ledger = part == (rows.petShown(index.row()) ? 1 : 0);
            (ledger ? ledgerTapped : petTapped)(index.row());
        },
        // The ledger and the pet picker open over the board; back from them
        // Enter scores the row again.
        ClickKeys::OnRow);
}
