#include "ui_kit/OpenPrompt.h"

#include "ui_kit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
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

int shownDialogs()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const QDialog*>(window) && window->isVisible();
    }));
}

} // namespace

OpenPrompt::OpenPrompt(QDialog* prompt, ViewController* screen)
    : QObject(prompt)
    , screen_(screen)
{
    opened_ = trimmed(texts());
}

void OpenPrompt::follow(QDialog* prompt, ViewController* screen)
{
    if (prompt && screen && !of(prompt)) {
        new OpenPrompt(prompt, screen);
    }
}

OpenPrompt* OpenPrompt::of(const QDialog* prompt)
{
    return prompt ? prompt->findChild<OpenPrompt*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<OpenPrompt*> OpenPrompt::over(const ViewController* screen)
{
    QList<OpenPrompt*> prompts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        OpenPrompt* open = of(qobject_cast<QDialog*>(window));
        if (open && open->screen_ == screen && window->isVisible()) {
            prompts.append(open);
        }
    }
    return prompts;
}

void OpenPrompt::saveWith(std::function<bool(const QStringList& texts)> save)
{
    save_ = std::move(save);
}

QDialog* OpenPrompt::prompt() const
{
    return static_cast<QDialog*>(parent());
}

QStringList OpenPrompt::texts() const
{
    QStringList values;
    for (const char* name : {"textPromptField", "textPromptSecondField"}) {
        if (const auto* field = prompt()->findChild<QLineEdit*>(QLatin1String(name))) {
            values.append(field->text());
        }
    }
    return values;
}

bool OpenPrompt::hasUnsavedChanges() const
{
    return prompt()->isVisible() && trimmed(texts()) != opened_;
}

bool OpenPrompt::saveBeforeLeaving()
{
    if (!prompt()->isVisible()) {
        return true;
    }
    if (save_) {
        if (!save_(texts())) {
            return false;
        }
        // Closed without its own button, which would save a second time.
        prompt()->reject();
        return true;
    }
    // Pressed as the teacher presses it, so that a prompt that saves before
    // it closes saves here too. What the button reports (a name refused over
    // the prompt, which stays; the next step it opens) stops the way out
    // there, for her to read it.
    const int othersShown = shownDialogs() - 1;
    if (auto* accept = prompt()->findChild<QAbstractButton*>(QStringLiteral("textPromptAcceptButton"))) {
        accept->click();
    } else {
        prompt()->accept();
    }
    return !prompt()->isVisible() && shownDialogs() <= othersShown;
}

void OpenPrompt::discard()
{
    prompt()->reject();
}
