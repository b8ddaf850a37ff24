#pragma once

#include <QFont>
#include <Qt>

#include <initializer_list>

struct AdaptiveColor;
class QColor;
class QLabel;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// The look shared by the screens: fonts in pixels, themed labels, lines and text buttons.
namespace FormStyle {

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// A one-line label in `color` that follows the interface style.
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const AdaptiveColor& color,
              const QString& objectName, QWidget* parent = nullptr);

// The same as a label that ends in "…" when it does not fit (ElidedLabel).
QLabel* elidedLabel(const QString& text, int pixelSize, QFont::Weight weight, const AdaptiveColor& color,
                    const QString& objectName, QWidget* parent = nullptr);

// The title above a field's input: 15-px medium in the label colour.
QLabel* fieldTitle(const QString& text, QWidget* parent = nullptr);

// A flat text button ("+ 添加自定义类型", "删除该监护人") in `color`, keeping
// its natural width and aligning its title as asked.
QPushButton* textButton(const QString& text, int pixelSize, const AdaptiveColor& color,
                        Qt::Alignment alignment, const QString& objectName, QWidget* parent = nullptr);

// The note a list shows over itself while it has no rows: 16-px subtitle text,
// wrapped and centred, 32 px in from the sides, letting clicks through.
QLabel* emptyState(const QString& text, const QString& objectName, QWidget* parent = nullptr);

// A one-pixel separator line in the theme's separator colour, inset from the
// left and right edges of its row.
QWidget* separatorLine(int leftInset, int rightInset, QWidget* parent = nullptr);

// Sets the text colour of `widget` from `color` now and after every style change.
void followTextColor(QWidget* widget, const AdaptiveColor& color);

// A row's texts stacked `spacing` px apart, a title over its detail lines,
// for the row's layout to add.
QVBoxLayout* textColumn(std::initializer_list<QWidget*> texts, int spacing);

// `color` at `alpha` as a style sheet writes it: "rgba(r, g, b, alpha)".
QString rgba(const QColor& color, qreal alpha);

} // namespace FormStyle
