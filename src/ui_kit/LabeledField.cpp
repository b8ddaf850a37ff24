/*
 * Stacks a title over a one-line text input and gives the entry back trimmed. The field keeps no
 * copy of the text; hosts reach the input itself through textField() for anything beyond that.
 */
#include "ui_kit/LabeledField.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/InputSurface.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LabeledField::LabeledField(const QString& title, const QString& placeholder, bool isSecure,
                           Qt::InputMethodHints keyboard, QWidget* parent)
    : QWidget(parent)
{
    titleLabel_ = FormStyle::label(title, 14, QFont::Medium, AppTheme::Colors::label(),
                                   QStringLiteral("fieldTitle"), this);
    textField_ = new QLineEdit(this);
    textField_->setObjectName(QStringLiteral("fieldText"));
    textField_->setFont(FormStyle::font(15));
    textField_->setFixedHeight(28);
    InputSurface::showClearButtonWhileEditing(textField_);
    textField_->setPlaceholderText(placeholder);
    textField_->setInputMethodHints(keyboard);
    // Password mode hides the typed characters on screen only; text() still returns them as typed.
    if (isSecure) {
        textField_->setEchoMode(QLineEdit::Password);
    }
    InputSurface::styleLineEdit(textField_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(titleLabel_);
    layout->addWidget(textField_);
}

QString LabeledField::text() const
{
    // Trimming touches the two ends only, for a secure field too: " a b " gives "a b".
    return textField_->text().trimmed();
}
