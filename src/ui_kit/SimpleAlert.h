#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QWidget;

// The standard alerts. Each is window-modal, shown without blocking, and
// deletes itself when closed.
namespace SimpleAlert {

// One button "知道了"; the message passes through KivoraErrorMessage::sanitize,
// and a blank message leaves the title alone.
// `completion` runs once, after the button closed the alert.
QDialog* present(QWidget* presenter, const QString& title, const QString& message,
                 std::function<void()> completion = {});

// Asks before a destructive action: "取消" and a destructive `confirmText`
// ("删除" unless given). `onConfirm` runs only when the teacher confirms.
QDialog* confirmDestructive(QWidget* presenter, const QString& title, const QString& message,
                            std::function<void()> onConfirm, const QString& confirmText = QString());

// Asks before an action that is not destructive: `cancelText` ("取消" unless
// given) and the preferred `confirmText`, which Enter presses. `onConfirm`
// runs only when the teacher confirms.
QDialog* confirm(QWidget* presenter, const QString& title, const QString& message, const QString& confirmText,
                 std::function<void()> onConfirm, const QString& cancelText = QString());

// Asks for one line of text: `title` over `message`, a field with
// `placeholder` and `initialText` (objectName "textPromptField"), "取消" and
// `acceptText`. `onAccept` gets the field's text unchanged, after the prompt
// has closed; "取消" calls nothing.
QDialog* promptText(QWidget* presenter, const QString& title, const QString& message,
                    const QString& placeholder, std::function<void(const QString&)> onAccept,
                    const QString& acceptText = QStringLiteral("添加"),
                    const QString& initialText = QString());

// promptText whose `save` runs while the prompt is still open, given the
// prompt (to show a refusal over) and the field's text: the prompt closes
// when `save` says it saved, and stays with what was typed when it refused.
QDialog* promptTextUntilSaved(QWidget* presenter, const QString& title, const QString& message,
                              const QString& placeholder,
                              std::function<bool(QWidget* prompt, const QString&)> save,
                              const QString& acceptText, const QString& initialText = QString());

// One field of promptTwoTexts. The hints ask for a keyboard (Qt::ImhDigitsOnly
// for a count, Qt::ImhPreferNumbers for a signed value); nothing is refused.
struct TextPromptField {
    QString placeholder;
    QString initialText;
    Qt::InputMethodHints inputHints = Qt::ImhNone;
};

enum class PromptAcceptStyle { Default, Destructive };

// promptText with a second field (objectName "textPromptSecondField") under
// the first. `onAccept` gets both texts unchanged, after the prompt has
// closed; "取消" calls nothing. Enter answers a Default accept button; a
// Destructive one is drawn in the danger colour, takes only a click, and
// Enter answers "取消" instead.
QDialog* promptTwoTexts(QWidget* presenter, const QString& title, const QString& message,
                        const TextPromptField& first, const TextPromptField& second,
                        std::function<void(const QString& first, const QString& second)> onAccept,
                        const QString& acceptText = QStringLiteral("保存"),
                        PromptAcceptStyle acceptStyle = PromptAcceptStyle::Default);

// promptTwoTexts whose `save` runs while the prompt is still open, as
// promptTextUntilSaved's does: the prompt closes when `save` says it saved,
// and stays with both texts when it refused.
QDialog* promptTwoTextsUntilSaved(
    QWidget* presenter, const QString& title, const QString& message, const TextPromptField& first,
    const TextPromptField& second,
    std::function<bool(QWidget* prompt, const QString& first, const QString& second)> save,
    const QString& acceptText = QStringLiteral("保存"),
    PromptAcceptStyle acceptStyle = PromptAcceptStyle::Default);

// For an until-saved prompt's `save` that is about to say it saved: `then`
// runs once `prompt` has closed, so that what it opens (the next step's
// prompt or picker, a pushed screen, a notice) opens over the screen and
// not over the closing prompt.
void afterSaved(QWidget* prompt, std::function<void()> then);

// One button of presentChoices. The preferred button is the one Enter
// presses; a destructive one never is. Choice buttons are answers of equal
// weight (the sheets of a book), laid out in the order given.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive, Choice };
    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
    bool isPreferred = false;
};

// An alert with the given buttons in order, in the kit's look; the chosen
// button's handler runs after the alert closed. Escape answers the Cancel
// button; Enter the preferred button, else the Cancel button.
QDialog* presentChoices(QWidget* presenter, const QString& title, const QString& message,
                        const QList<AlertAction>& actions);

// The kit's alert, confirmation or text prompt the teacher has open, or
// nullptr: a question that comes by itself waits for it rather than stand on it.
QDialog* openQuestion();

} // namespace SimpleAlert
