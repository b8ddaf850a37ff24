#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QDialog;
class ViewController;

// What the teacher types into a text prompt (a kind's name, a point rule, a
// custom relation over the student form) is unsaved work of the screen the
// prompt is over, until the prompt closes: every way out of that screen,
// quitting included, asks "尚未保存" about it too. "保存" keeps the texts as
// the prompt's own button does, before the screen saves its own work (which
// the prompt may add to); "不保存" closes the prompt. Every SimpleAlert text
// prompt over a screen is followed so; the screen may give its own save.
class OpenPrompt : public QObject {
    Q_OBJECT
public:
    // Follows `prompt` (a SimpleAlert text prompt, fields made) over `screen`.
    static void follow(QDialog* prompt, ViewController* screen);
    // The follower of `prompt`; nullptr for a dialog that is no followed prompt.
    static OpenPrompt* of(const QDialog* prompt);
    // The open prompts over `screen`, in the order they opened.
    static QList<OpenPrompt*> over(const ViewController* screen);

    // Stores the texts (the first field's first) the screen's own way instead
    // of through the prompt's button, and says whether it could.
    void saveWith(std::function<bool(const QStringList& texts)> save);

    bool hasUnsavedChanges() const;
    // Keeps what the prompt holds and closes it; false, with the reason shown
    // (or the prompt left open), when that failed.
    bool saveBeforeLeaving();
    // Closes the prompt, dropping its texts.
    void discard();

private:
    OpenPrompt(QDialog* prompt, ViewController* screen);
    QDialog* prompt() const;
    QStringList texts() const;

    QPointer<ViewController> screen_;
    QStringList opened_;
    std::function<bool(const QStringList&)> save_;
};
