/*
 * A line edit that limits the length of the trimmed text and paints its own small placeholder
 * while empty. The limit works through a validator owned by the field, which the line edit
 * consults on each edit.
 */
#include "grades/ScoreField.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

// The score's length, counted without the blanks around it, which reading
// the score trims away.
class ScoreField::LengthLimit : public QValidator {
public:
    using QValidator::QValidator;

    int longest = 32767;

    State validate(QString& input, int&) const override
    {
        // Invalid makes the line edit refuse the edit: with a longest of 3, " 100 " passes and
        // "1000" does not. A short or empty text is Acceptable rather than Intermediate, since the
        // line edit holds back returnPressed until its input is acceptable.
        return input.trimmed().size() <= longest ? Acceptable : Invalid;
    }
};

ScoreField::ScoreField(QWidget* parent)
    : QLineEdit(parent)
    , lengthLimit_(new LengthLimit(this))
{
    setValidator(lengthLimit_);
}

void ScoreField::setLongestScore(int characters)
{
    lengthLimit_->longest = characters;
}

void ScoreField::setPlaceholder(const QString& placeholder)
{
    if (placeholder_ != placeholder) {
        placeholder_ = placeholder;
        update();
    }
}

QFont ScoreField::placeholderFont()
{
    return FormStyle::font(13);
}

QRect ScoreField::placeholderRect() const
{
    const QMargins margins = textMargins();
    // With text margins of 8 on both sides, contents 80 wide leave 60 for the placeholder.
    return contentsRect().adjusted(margins.left() + 2, 0, -(margins.right() + 2), 0);
}

void ScoreField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholder_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(placeholderFont());
    painter.setPen(AppTheme::Colors::placeholder().color());
    const QRect area = placeholderRect();
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(placeholder_, Qt::ElideRight, area.width()));
}

void ScoreField::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The base handler runs first because it emits returnPressed and leaves the event ignored,
    // which would pass it on to the parent. The keypad's Enter carries KeypadModifier, so that one
    // is disregarded; Enter with Ctrl, Shift or another modifier is left as the base handler set
    // it.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
    }
}
