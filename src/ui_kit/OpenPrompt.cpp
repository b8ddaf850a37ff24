#include "ui_kit/OpenPrompt.h"

#include <QDialog>
#include <QLineEdit>

namespace {

QStringList trimmed(QStringList texts)
{
    for (QString& text : texts) {
        text = text.trimmed();
    }
    return texts;
}

} // namespace

void OpenPrompt::follow(QDialog* prompt, std::function<bool(const QStringList& texts)> save)
{
    prompt_ = prompt;
    save_ = std::move(save);
    opened_ = trimmed(texts());
}

QStringList OpenPrompt::texts() const
{
    QStringList values;
    if (!prompt_) {
        return values;
    }
    for (const char* name : {"textPromptField", "textPromptSecondField"}) {
        if (const auto* field = prompt_->findChild<QLineEdit*>(QLatin1String(name))) {
            values.append(field->text());
        }
    }
    return values;
}

bool OpenPrompt::hasUnsavedChanges() const
{
    return prompt_ && prompt_->isVisible() && trimmed(texts()) != opened_;
}

bool OpenPrompt::saveBeforeLeaving()
{
    if (!prompt_) {
        return true;
    }
    if (save_ && !save_(texts())) {
        return false;
    }
    // Closed without its own accept, which would save a second time.
    prompt_->reject();
    return true;
}
