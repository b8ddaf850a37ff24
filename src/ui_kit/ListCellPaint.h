#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <Qt>

class QColor;
class QPainter;
class QStyleOptionViewItem;

// The parts a record list's cell paints, so that every list's rows look alike:
// the card behind the row, the tinted badge, the texts, the chevron and the
// separator. Cells lay the parts out their own way.
namespace ListCellPaint {

// The fonts of a cell: the title (17 px semibold), the meta line (13 px) and
// the badge (12 px medium).
QFont titleFont();
QFont metaFont();
QFont badgeFont();

// Every text goes through these, cut first to what `width` can show, so that
// a text of any length (an older database may hold names tens of thousands
// of characters long) is measured and laid out in bounded time.
//
// `text` cut to at most `characters` characters, ending in "…" when cut.
QString bounded(const QString& text, qsizetype characters = 500);
// `text` on one line of `width`, ending in "…" when it does not fit.
QString elided(const QString& text, const QFont& font, qreal width);
// Whether `text` does not fit one line of `width`.
bool isCut(const QString& text, const QFont& font, qreal width);
// The width of the line that shows `text` whole: whole pixels, never the
// fraction short of it that cuts its last character.
int wholeWidth(const QString& text, const QFont& font);

// The height of one line in `font` as a label showing it takes, with room for
// Chinese, which falls back to a font taller than the cell's own.
int lineHeight(const QFont& font);

// The card, darker under the pointer and darker still when selected.
void background(QPainter* painter, const QStyleOptionViewItem& option);

// A pill in `tint` at 12 % with `text` centred in `tint`.
void badge(QPainter* painter, const QRectF& rect, const QString& text, const QColor& tint, const QFont& font,
           qreal radius);

// One line of `text`, ending in "…" when it does not fit the rect's width.
void line(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// The height `text` takes wrapped to `width`, at most `lines` lines, each as
// high as its tallest glyph.
qreal wrappedHeight(const QFont& font, qreal width, const QString& text, int lines = 2);
// `text` wrapped from the top of `rect` across its width, at most `lines`
// lines; when it needs more, the last one ends in "…".
void wrapped(QPainter* painter, const QRectF& rect, const QString& text, const QFont& font,
             const QColor& color, int lines = 2);

// The disclosure chevron with its tip at `tip`.
void chevron(QPainter* painter, const QPointF& tip, const QColor& color);

// The separator along the bottom of `row`, from `left` to `right`.
void separator(QPainter* painter, const QRect& row, qreal left, qreal right);

} // namespace ListCellPaint
