#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>

class QDialog;

// A record edited in a prompt over a list screen (a kind's name, a point
// rule, a behaviour note). While the prompt is open with a text the teacher
// changed, the screen holds unsaved work: its hasUnsavedChanges() and
// saveBeforeLeaving() answer from here, so quitting asks "尚未保存" about the
// prompt too, and "保存" there stores the prompt's texts as its own button
// does and closes it.
class OpenPrompt {
public:
    // Follows `prompt` (a SimpleAlert text prompt) until it closes; `save`
    // stores its texts, the first field's first, and says whether it could.
    void follow(QDialog* prompt, std::function<bool(const QStringList& texts)> save);

    bool hasUnsavedChanges() const;
    // Saves what the prompt holds and closes it; false, with the prompt left
    // open, when the save failed.
    bool saveBeforeLeaving();

private:
    QStringList texts() const;

    QPointer<QDialog> prompt_;
    QStringList opened_;
    std::function<bool(const QStringList&)> save_;
};
