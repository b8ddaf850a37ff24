/*
 * Paints one roster row and answers hits and tool tips on it from a copy of what the row shows.
 * bind must come first: it takes the texts, colour, flags and rank out of the student, and
 * painting and hit testing then read that copy rather than the student. Both are handed the row's
 * rectangle afresh and measure it with the same functions, so a click or hover lands where the
 * thing was drawn. Widths are fixed from both edges, and the texts get whatever remains between.
 */
#include "students/StudentListCell.h"

#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentListItem.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>

namespace {

// The row's measures, leading to trailing.
constexpr int kMargin = 12;
constexpr int kRankWidth = 40;
// Without a rank the empty rank column keeps the width of an empty label.
constexpr int kNoRankWidth = 10;
constexpr int kAvatarSize = 44;
constexpr int kAvatarGap = 12;
constexpr int kTextsGap = 8;
constexpr int kPhoneWidth = 28;
constexpr int kPhoneIcon = 16;
constexpr int kPhoneGap = 10;
constexpr int kDotSize = 8;
constexpr int kDotGap = 10;
constexpr int kChevronSize = 14;
constexpr int kLineGap = 3;
constexpr int kSeparatorEnd = 16;
const QColor kFemaleAvatarColor(0xEC, 0x48, 0x99);
const QColor kSyncedDot(0x22, 0xC5, 0x5E);
const QColor kPendingDot(0xF5, 0x9E, 0x0B);

QFont nameFont()
{
    return FormStyle::font(17, QFont::DemiBold);
}

QFont lineFont()
{
    return FormStyle::font(13);
}

// The name over two smaller lines, with a gap above each of the two. Both height() and linesIn()
// use it, so the block stays centred in the row whatever the fonts measure.
int textsHeight()
{
    return ListCellPaint::lineHeight(nameFont()) + 2 * (kLineGap + ListCellPaint::lineHeight(lineFont()));
}

// From the right edge of the row to the right edge of the texts.
int trailingWidth(bool callable)
{
    // With the phone button this comes to 12 + 14 + 10 + 8 + 10 + 28 + 8 = 90, without it to 62,
    // so a row that cannot be called gives its texts 28 more pixels.
    return kMargin + kChevronSize + kDotGap + kDotSize + kPhoneGap + (callable ? kPhoneWidth : 0) + kTextsGap;
}

// The kit's shared drawing of a symbol, for the ratio of the screen painted on.
QPixmap symbolPixmap(const QPainter* painter, const QString& symbol, int size, const QColor& color)
{
    return SymbolIcon::pixmap(symbol, size, color, painter->device()->devicePixelRatioF());
}

// Leaves the painter without a pen, so text drawn afterwards needs a pen set first, as paint does
// for the avatar's character.
void paintDisc(QPainter* painter, const QRectF& rect, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawEllipse(rect);
}

} // namespace

// Replaces everything taken from a student, so one cell can be bound to student after student;
// only the separator inset survives a new binding.
void StudentListCell::bind(const StudentListItem& item, const std::optional<QString>& scoreText,
                           std::optional<int> rank)
{
    // The avatar needs the first character only, whatever the name's length.
    avatar_ = TextCleanup::firstCharacters(item.name.left(32), 1);
    avatarColor_ = item.gender == Gender::Female ? kFemaleAvatarColor : AppTheme::Colors::primary().color();
    name_ = item.name;
    meta_ = metaLine(item, scoreText);
    guardian_ = guardianLine(item);
    callable_ = canCall(item);
    synced_ = item.syncStatus == SyncStatus::Synced;
    rank_ = rank;
}

// A score text, even an empty one, takes the place of gender, ethnicity and family situations: 86
// with number 2024001 reads "86  ·  学号 2024001". Without one, any gender other than Female reads
// 男, and the family titles are added only when there are some.
QString StudentListCell::metaLine(const StudentListItem& item, const std::optional<QString>& scoreText)
{
    if (scoreText) {
        return *scoreText + QStringLiteral("  ·  学号 ") + item.studentNo;
    }
    QString line = (item.gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男")) +
                   QStringLiteral(" · ") + item.ethnicity + QStringLiteral(" · 学号 ") + item.studentNo;
    if (!item.familySituations.isEmpty()) {
        QStringList titles;
        for (FamilySituation situation : item.familySituations) {
            titles.append(storedTitle(situation));
        }
        line += QStringLiteral(" · ") + titles.join(QStringLiteral("、"));
    }
    return line;
}

bool StudentListCell::canCall(const StudentListItem& item)
{
    return item.guardianPhone && !item.guardianPhone->trimmed().isEmpty();
}

// Needs both a name and a phone that are more than blank. A student with a phone but no guardian
// name therefore reads as not filled in, yet keeps the phone button, because that goes by canCall
// alone. Trimming serves the test only: name and phone are shown as stored.
QString StudentListCell::guardianLine(const StudentListItem& item)
{
    if (!item.guardianName || item.guardianName->trimmed().isEmpty() || !canCall(item)) {
        return QStringLiteral("未填写监护人");
    }
    const QString relation = item.guardianRelation
                                 ? GuardianRelationCatalog::title(item.guardianRelation->rawValue())
                                 : QStringLiteral("家长");
    return relation + QLatin1Char(' ') + *item.guardianName + QStringLiteral("  ") + *item.guardianPhone;
}

int StudentListCell::height()
{
    return 2 * kMargin + std::max(kAvatarSize, textsHeight());
}

// Steps back from the texts' right edge over the gap and the button. With E as the row's outer
// right edge, E - 90 + 8 + 28 = E - 54, so the button spans E - 82 to E - 54. This is geometry
// only; whether the row has a button is for the caller to check.
QRect StudentListCell::phoneButtonRect(const QRect& row)
{
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the outer
    // edge.
    const int right = row.right() + 1 - trailingWidth(true) + kTextsGap + kPhoneWidth;
    return QRect(right - kPhoneWidth, row.center().y() - kPhoneWidth / 2, kPhoneWidth, kPhoneWidth);
}

bool StudentListCell::hitsPhoneButton(const QRect& row, const QPoint& at) const
{
    return callable_ && phoneButtonRect(row).contains(at);
}

StudentListCell::Lines StudentListCell::linesIn(const QRect& row) const
{
    // 12 + 40 + 44 + 12 = 108 in a ranked row, 78 in one without a rank. paint steps to the avatar
    // by the same widths, so the two must change together.
    const int left = row.left() + kMargin + (rank_ ? kRankWidth : kNoRankWidth) + kAvatarSize + kAvatarGap;
    // A row too narrow for its fixed parts gets texts of width 0 rather than a negative width.
    const int width = std::max(0, row.right() + 1 - trailingWidth(callable_) - left);
    const int nameHeight = ListCellPaint::lineHeight(nameFont());
    const int height = ListCellPaint::lineHeight(lineFont());
    const int top = row.top() + (row.height() - textsHeight()) / 2;
    Lines lines;
    lines.name = QRectF(left, top, width, nameHeight);
    lines.meta = QRectF(left, lines.name.bottom() + kLineGap, width, height);
    lines.guardian = QRectF(left, lines.meta.bottom() + kLineGap, width, height);
    return lines;
}

void StudentListCell::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QRect row = option.rect;
    const int middle = row.top() + row.height() / 2;
    int left = row.left() + kMargin;
    if (rank_) {
        painter->setFont(FormStyle::font(17, QFont::Bold));
        painter->setPen(AppTheme::Colors::primary().color());
        painter->drawText(QRect(left, row.top(), kRankWidth, row.height()), Qt::AlignCenter, rankText());
    }
    left += rank_ ? kRankWidth : kNoRankWidth;

    const QRectF avatar(left, middle - kAvatarSize / 2.0, kAvatarSize, kAvatarSize);
    paintDisc(painter, avatar, avatarColor_);
    painter->setPen(Qt::white);
    painter->setFont(FormStyle::font(18, QFont::DemiBold));
    painter->drawText(avatar, Qt::AlignCenter, avatar_);

    const Lines lines = linesIn(row);
    ListCellPaint::line(painter, lines.name, name_, nameFont(), AppTheme::Colors::title());
    ListCellPaint::line(painter, lines.meta, meta_, lineFont(), AppTheme::Colors::subtitle());
    ListCellPaint::line(painter, lines.guardian, guardian_, lineFont(), AppTheme::Colors::label());

    // From here the row is laid out leftwards in the order trailingWidth adds up: chevron, then
    // the dot from E - 44 to E - 36, then the button. Moving or resizing a part here without
    // changing that sum would run it into the texts.
    int right = row.right() + 1 - kMargin;
    painter->drawPixmap(
        right - kChevronSize, middle - kChevronSize / 2,
        symbolPixmap(painter, QStringLiteral("chevron.right"), kChevronSize, AppTheme::Colors::placeholder()));
    right -= kChevronSize + kDotGap;
    paintDisc(painter, QRectF(right - kDotSize, middle - kDotSize / 2.0, kDotSize, kDotSize),
              synced_ ? kSyncedDot : kPendingDot);
    if (callable_) {
        const QRect button = phoneButtonRect(row);
        // Where a tool button of this width draws its icon.
        painter->drawPixmap(
            button.center().x() - kPhoneIcon / 2 + 1, button.center().y() - kPhoneIcon / 2 + 1,
            symbolPixmap(painter, QStringLiteral("phone.fill"), kPhoneIcon, AppTheme::Colors::tabActive()));
    }
    ListCellPaint::separator(painter, row, row.left() + separatorInset_, row.right() + 1 - kSeparatorEnd);
}

// The phone button is asked before the lines. A line that fits its width gives an empty tip, as
// does a point outside the button and the lines.
QString StudentListCell::toolTipAt(const QRect& row, const QPoint& at) const
{
    if (hitsPhoneButton(row, at)) {
        return QStringLiteral("电话");
    }
    const Lines lines = linesIn(row);
    const struct {
        QRectF rect;
        // Refers to the cell's own strings, which outlive this local table, so no text is copied.
        const QString& text;
        QFont font;
    } shown[] = {{lines.name, name_, nameFont()},
                 {lines.meta, meta_, lineFont()},
                 {lines.guardian, guardian_, lineFont()}};
    for (const auto& line : shown) {
        if (line.rect.contains(at)) {
            return ListCellPaint::isCut(line.text, line.font, line.rect.width())
                       ? ListCellPaint::bounded(line.text)
                       : QString();
        }
    }
    return QString();
}
