#include "ui_kit/RecordNamePrompt.h"

#include "ui_kit/SimpleAlert.h"

#include <QPointer>
#include <QWidget>

namespace RecordNamePrompt {

QDialog* present(QWidget* presenter, const std::optional<QString>& currentName, const Texts& texts,
                 std::function<void(const QString&)> onAccept)
{
    QPointer<QWidget> guard(presenter);
    return SimpleAlert::promptText(
        presenter, currentName ? texts.renameTitle : texts.newTitle, texts.message, texts.placeholder,
        [guard, onAccept = std::move(onAccept)](const QString& text) {
            if (guard && onAccept) {
                onAccept(text);
            }
        },
        texts.acceptText, currentName.value_or(QString()));
}

} // namespace RecordNamePrompt
