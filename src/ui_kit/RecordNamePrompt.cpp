/*
 * Opens SimpleAlert's text prompt with its title and starting text chosen by whether a current
 * name exists, and routes accepted text to the caller's save.
 */
#include "ui_kit/RecordNamePrompt.h"

#include "ui_kit/SimpleAlert.h"

#include <QPointer>
#include <QWidget>

namespace RecordNamePrompt {

QDialog* present(QWidget* presenter, const std::optional<QString>& currentName, const Texts& texts, Save save)
{
    QPointer<QWidget> guard(presenter);
    return SimpleAlert::promptTextUntilSaved(
        presenter, currentName ? texts.renameTitle : texts.newTitle, texts.message, texts.placeholder,
        [guard, save = std::move(save)](QWidget* prompt, const QString& text) {
            // An empty `save` counts as saved, because calling an empty std::function would throw.
            return !guard || !save || save(prompt, text);
        },
        texts.acceptText, currentName.value_or(QString()));
}

} // namespace RecordNamePrompt
