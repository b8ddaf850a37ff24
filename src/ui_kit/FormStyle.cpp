/*
 * Small factories for the labels, buttons, lines and columns that forms are built from. The label
 * functions all end in styled(), which sets text, name, font and colour in one place, while
 * textButton() colours itself through a style sheet. Colours are applied inside AppTheme::follow
 * callbacks, which read the adaptive colour each time they run.
 */
#include "ui_kit/FormStyle.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace FormStyle {

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont result;
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    return result;
}

void followTextColor(QWidget* widget, const AdaptiveColor& color)
{
    // The colour is captured by value because the callback can outlive the caller's reference.
    AppTheme::follow(widget, [widget, color] {
        // Starts from the widget's current palette so that its other roles keep their colours.
        // Labels draw with WindowText, inputs with Text and buttons with ButtonText, so one
        // function serves them all.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color.color());
        palette.setColor(QPalette::Text, color.color());
        palette.setColor(QPalette::ButtonText, color.color());
        widget->setPalette(palette);
    });
}

namespace {

QLabel* styled(QLabel* label, const QString& text, int pixelSize, QFont::Weight weight,
               const AdaptiveColor& color, const QString& objectName)
{
    label->setText(text);
    label->setObjectName(objectName);
    label->setFont(font(pixelSize, weight));
    followTextColor(label, color);
    return label;
}

} // namespace

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const AdaptiveColor& color,
              const QString& objectName, QWidget* parent)
{
    return styled(new QLabel(parent), text, pixelSize, weight, color, objectName);
}

QLabel* elidedLabel(const QString& text, int pixelSize, QFont::Weight weight, const AdaptiveColor& color,
                    const QString& objectName, QWidget* parent)
{
    return styled(new ElidedLabel(parent), text, pixelSize, weight, color, objectName);
}

QLabel* emptyState(const QString& text, const QString& objectName, QWidget* parent)
{
    QLabel* note = label(text, 16, QFont::Normal, AppTheme::Colors::subtitle(), objectName, parent);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setContentsMargins(32, 0, 32, 0);
    // Clicks and wheel turns go to what lies under the note, so a list it covers still gets them.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    return note;
}

QWidget* separatorLine(int leftInset, int rightInset, QWidget* parent)
{
    // The holder spans the full width and its margins shorten the coloured line: in a 300 px row,
    // insets of 16 and 0 leave a line of 284 px.
    auto* holder = new QWidget(parent);
    auto* line = new QWidget(holder);
    line->setFixedHeight(1);
    AppTheme::followBackground(line, AppTheme::Colors::separator());
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(leftInset, 0, rightInset, 0);
    layout->addWidget(line);
    return holder;
}

QLabel* fieldTitle(const QString& text, QWidget* parent)
{
    return label(text, 15, QFont::Medium, AppTheme::Colors::label(), QStringLiteral("fieldTitle"), parent);
}

QPushButton* textButton(const QString& text, int pixelSize, const AdaptiveColor& color,
                        Qt::Alignment alignment, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFont(font(pixelSize, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Only the AlignRight flag gives right; any other alignment, centred included, ends up left.
    const QString align =
        alignment.testFlag(Qt::AlignRight) ? QStringLiteral("right") : QStringLiteral("left");
    AppTheme::follow(button, [button, color, align] {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                             " padding: 4px 0px; text-align: %2; }")
                                  .arg(color.color().name(), align));
    });
    return button;
}

QVBoxLayout* textColumn(std::initializer_list<QWidget*> texts, int spacing)
{
    // The column has no parent yet; the texts get theirs once it is added to a widget's layout.
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing);
    for (QWidget* text : texts) {
        column->addWidget(text);
    }
    return column;
}

QString rgba(const QColor& color, qreal alpha)
{
    // The given alpha is written as it is and the colour's own is ignored: pure red with 0.5 gives
    // "rgba(255, 0, 0, 0.5)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

} // namespace FormStyle
