#include "ui_kit/AlertLook.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SimpleAlert.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// Puts `widget` right after `anchor` in whichever box layout under `layout` holds it.
bool insertAfter(QLayout* layout, QWidget* anchor, QWidget* widget)
{
    if (!layout) {
        return false;
    }
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget() == anchor) {
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                box->insertWidget(index + 1, widget);
                return true;
            }
            return false;
        }
        if (insertAfter(item->layout(), anchor, widget)) {
            return true;
        }
    }
    return false;
}

// The button Enter answers is named again now that the buttons sit in the
// shown dialog (a default set before that is lost when the dialog shows).
// As in the destructive confirmation, Enter answers "取消" there and only a
// click on the red button goes ahead.
void styleAcceptButton(QDialog* prompt, SimpleAlert::PromptAcceptStyle style)
{
    auto* accept = prompt->findChild<QPushButton*>(QStringLiteral("textPromptAcceptButton"));
    auto* cancel = prompt->findChild<QPushButton*>(QStringLiteral("textPromptCancelButton"));
    if (!accept || !cancel) {
        return;
    }
    if (style == SimpleAlert::PromptAcceptStyle::Default) {
        accept->setDefault(true);
        return;
    }
    accept->setAutoDefault(false);
    cancel->setDefault(true);
    accept->setProperty("destructive", true);
    AlertLook::styleButton(accept, AlertLook::ButtonRole::Destructive);
}

} // namespace

namespace SimpleAlert {

QDialog* promptTwoTexts(QWidget* presenter, const QString& title, const QString& message,
                        const TextPromptField& first, const TextPromptField& second,
                        std::function<void(const QString& first, const QString& second)> onAccept,
                        const QString& acceptText, PromptAcceptStyle acceptStyle)
{
    // The prompt hands over only its first field, so the second one's text is
    // kept as it is typed.
    auto secondText = std::make_shared<QString>(second.initialText);
    QDialog* prompt = promptText(
        presenter, title, message, first.placeholder,
        [secondText, onAccept = std::move(onAccept)](const QString& firstText) {
            if (onAccept) {
                onAccept(firstText, *secondText);
            }
        },
        acceptText, first.initialText);

    auto* firstField = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"));
    firstField->setInputMethodHints(first.inputHints);
    auto* secondField = new QLineEdit(second.initialText, prompt);
    secondField->setObjectName(QStringLiteral("textPromptSecondField"));
    secondField->setPlaceholderText(second.placeholder);
    secondField->setFixedHeight(firstField->height());
    InputSurface::styleLineEdit(secondField);
    InputSurface::showClearButtonWhileEditing(secondField);
    secondField->setInputMethodHints(second.inputHints);
    QObject::connect(secondField, &QLineEdit::textChanged, prompt,
                     [secondText](const QString& text) { *secondText = text; });
    QLayout* layout = prompt->layout();
    if (!insertAfter(layout, firstField, secondField)) {
        layout->addWidget(secondField);
    }
    QWidget::setTabOrder(firstField, secondField);
    styleAcceptButton(prompt, acceptStyle);
    // The prompt is already shown; place the new field before the first paint.
    layout->activate();
    secondField->show();
    prompt->adjustSize();
    return prompt;
}

} // namespace SimpleAlert
