/*
 * Builds the alerts, confirmations and text prompts as dialogs that open without blocking and
 * report back through callbacks. Notices and button questions are message boxes from makeAlert,
 * prompts are plain dialogs from presentPrompt, and the public functions mostly adapt their
 * arguments to one of these. Callbacks hang on the dialog's closing signals, so they run once it
 * has closed; only the save of an until-saved prompt runs while it is open. Dialogs delete
 * themselves on close, so a returned pointer is good only until then.
 */
#include "ui_kit/SimpleAlert.h"

#include "storage/KivoraErrorMessage.h"
#include "ui_kit/AlertLook.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/ViewController.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Shared by presentPrompt and openQuestion: a prompt is a plain QDialog, and this name is the only
// thing that tells it from other dialogs.
const QLatin1String promptName("textPromptAlert");

// The title is the box's main text and the message its informative text. Plain text format shows
// markup characters in the title as they are. Without a presenter the box has no parent. Callers
// that need another object name set it afterwards.
QMessageBox* makeAlert(QWidget* presenter, const QString& title, const QString& message)
{
    auto* box = new QMessageBox(presenter ? presenter->window() : nullptr);
    box->setObjectName(QStringLiteral("simpleAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    return box;
}

QLabel* promptLabel(const QString& text, const QString& objectName, bool isTitle)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    if (isTitle) {
        AlertLook::styleTitle(label);
    } else {
        AlertLook::styleMessage(label);
    }
    // Not shown before it has a parent: that would make it a window of its own.
    if (text.isEmpty()) {
        // An explicit hide lasts through the opening of the prompt, and the layout skips a hidden
        // widget, so an empty message leaves no gap.
        label->hide();
    }
    return label;
}

QLineEdit* promptField(const SimpleAlert::TextPromptField& spec, const QString& objectName)
{
    auto* field = new QLineEdit(spec.initialText);
    field->setObjectName(objectName);
    field->setPlaceholderText(spec.placeholder);
    field->setInputMethodHints(spec.inputHints);
    field->setFixedHeight(34);
    InputSurface::styleLineEdit(field);
    InputSurface::showClearButtonWhileEditing(field);
    return field;
}

// The button Enter answers. A destructive accept button is drawn in the
// danger colour and takes only a click: Enter answers "取消" there, as in the
// destructive confirmation.
void nameEnterButton(QPushButton* accept, QPushButton* cancel, SimpleAlert::PromptAcceptStyle style)
{
    if (style == SimpleAlert::PromptAcceptStyle::Default) {
        accept->setDefault(true);
        return;
    }
    // A push button in a dialog is auto-default, which lets Enter press it once it has the focus.
    // Turning that off keeps Enter away from the accept button even after tabbing to it.
    accept->setAutoDefault(false);
    cancel->setDefault(true);
    accept->setProperty("destructive", true);
    // presentPrompt has already styled this button as Default, so the destructive role has to be
    // applied after that.
    AlertLook::styleButton(accept, AlertLook::ButtonRole::Destructive);
}

// Where a prompt's texts go: `onAccept` after it closed, or `saveFirst`
// while it is still open, which closes it only when it says it saved.
struct PromptAnswer {
    // Each caller fills one of the two and leaves the other empty; presentPrompt checks both
    // before calling them.
    std::function<void(const QStringList&)> onAccept;
    std::function<bool(QWidget* prompt, const QStringList&)> saveFirst;
};

// Keeps the order of the fields, which the callers rely on: index 0 is the first field, index 1
// the second.
QStringList textsOf(const QList<QLineEdit*>& edits)
{
    QStringList texts;
    for (const QLineEdit* edit : edits) {
        texts.append(edit->text());
    }
    return texts;
}

// A prompt with one field or more (objectNames "textPromptField", then
// "textPromptSecondField"), all made before it is laid out and opened, so
// that it opens at the size its texts, fields and buttons need. What is
// typed there is unsaved work of the screen it is over (OpenPrompt).
QDialog* presentPrompt(QWidget* presenter, const QString& title, const QString& message,
                       const QList<SimpleAlert::TextPromptField>& fields, PromptAnswer answer,
                       const QString& acceptText, SimpleAlert::PromptAcceptStyle acceptStyle)
{
    auto* prompt = new QDialog(presenter ? presenter->window() : nullptr);
    prompt->setObjectName(promptName);
    prompt->setAttribute(Qt::WA_DeleteOnClose);

    QList<QLineEdit*> edits;
    for (const SimpleAlert::TextPromptField& field : fields) {
        edits.append(promptField(field, edits.isEmpty() ? QStringLiteral("textPromptField")
                                                        : QStringLiteral("textPromptSecondField")));
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("textPromptCancelButton"));
    // Focus alone does not make "取消" the default button; nameEnterButton does so when the accept
    // style is destructive.
    cancel->setAutoDefault(false);
    AlertLook::styleButton(cancel, AlertLook::ButtonRole::Cancel);
    QPushButton* accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("textPromptAcceptButton"));
    AlertLook::styleButton(accept, AlertLook::ButtonRole::Default);
    // The accept button does not close the prompt directly. When `saveFirst` returns false the
    // prompt stays open with its texts, and the next press reads the fields afresh and calls it
    // again, so it may run several times for one prompt.
    QObject::connect(buttons, &QDialogButtonBox::accepted, prompt,
                     [prompt, edits, saveFirst = std::move(answer.saveFirst)] {
                         if (!saveFirst || saveFirst(prompt, textsOf(edits))) {
                             prompt->accept();
                         }
                     });
    QObject::connect(buttons, &QDialogButtonBox::rejected, prompt, &QDialog::reject);

    QVBoxLayout* layout = AlertLook::makeLayout(prompt);
    layout->addWidget(promptLabel(title, QStringLiteral("textPromptTitle"), true));
    layout->addWidget(promptLabel(message, QStringLiteral("textPromptMessage"), false));
    layout->addSpacing(4);
    for (QLineEdit* edit : std::as_const(edits)) {
        layout->addWidget(edit);
    }
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // A push button reports its default state to the dialog it sits in, so this comes after the
    // button box has been added to the layout.
    nameEnterButton(accept, cancel, acceptStyle);
    AlertLook::apply(prompt, buttons);
    AlertLook::fitToContents(prompt);

    // Covers both ways out: "取消" ends with Rejected and calls nothing. The fields can still be
    // read here because deletion on close is put off until control is back in the event loop.
    QObject::connect(prompt, &QDialog::finished, prompt,
                     [edits, onAccept = std::move(answer.onAccept)](int result) {
                         if (result == QDialog::Accepted && onAccept) {
                             onAccept(textsOf(edits));
                         }
                     });
    OpenPrompt::follow(prompt, ViewController::owning(presenter));
    prompt->open();
    // Needs at least one field, since first() must not be called on an empty list. The callers
    // pass one or two.
    edits.first()->setFocus();
    return prompt;
}

} // namespace

namespace SimpleAlert {

QDialog* present(QWidget* presenter, const QString& title, const QString& message,
                 std::function<void()> completion)
{
    // A notice without a message is its title alone; only a text that is
    // there is made readable.
    const QString shown = message.trimmed().isEmpty() ? QString() : KivoraErrorMessage::sanitize(message);
    QMessageBox* box = makeAlert(presenter, title, shown);
    QPushButton* ok = box->addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
    ok->setObjectName(QStringLiteral("simpleAlertOkButton"));
    AlertLook::styleButton(ok, AlertLook::ButtonRole::Default);
    // The one button answers Enter and Escape alike, and the finished handler does not ask how the
    // alert was closed, so `completion` runs either way.
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    AlertLook::applyToMessageBox(box);
    // finished() comes once per close, and the box is deleted on close.
    QObject::connect(box, &QMessageBox::finished, box, [completion = std::move(completion)] {
        if (completion) {
            completion();
        }
    });
    box->open();
    return box;
}

// Unlike present, this shows `message` as given, without passing it through sanitize.
QDialog* confirmDestructive(QWidget* presenter, const QString& title, const QString& message,
                            std::function<void()> onConfirm, const QString& confirmText)
{
    QMessageBox* box = makeAlert(presenter, title, message);
    box->setObjectName(QStringLiteral("confirmAlert"));
    QPushButton* cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("confirmAlertCancelButton"));
    AlertLook::styleButton(cancel, AlertLook::ButtonRole::Cancel);
    // The confirming role puts it on the right of "取消" in every layout.
    QPushButton* confirm =
        box->addButton(confirmText.isEmpty() ? QStringLiteral("删除") : confirmText, QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmAlertDestructiveButton"));
    AlertLook::styleButton(confirm, AlertLook::ButtonRole::Destructive);
    // Enter and Escape both keep the data: deleting takes a deliberate click.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    AlertLook::applyToMessageBox(box);
    // Compares the clicked button rather than the result code, whose value Qt leaves opaque for
    // custom buttons. Any other way of closing fails the comparison and leaves the data alone.
    QObject::connect(box, &QMessageBox::finished, box, [box, confirm, onConfirm = std::move(onConfirm)] {
        if (box->clickedButton() == confirm && onConfirm) {
            onConfirm();
        }
    });
    box->open();
    return box;
}

// The styles decide each button's role, look and keys in one pass over the actions, and the
// handlers wait in a map until the box has finished. With two sheets and "取消", for example, the
// box gets two ActionRole buttons and one RejectRole button, and both Enter and Escape go to "取消".
QDialog* presentChoices(QWidget* presenter, const QString& title, const QString& message,
                        const QList<AlertAction>& actions)
{
    QMessageBox* box = makeAlert(presenter, title, message);
    box->setObjectName(QStringLiteral("choiceAlert"));
    // Owned jointly with the finished handler below, so the map outlives this call and lasts as
    // long as that connection.
    auto handlers = std::make_shared<QHash<QAbstractButton*, std::function<void()>>>();
    QPushButton* cancel = nullptr;
    QPushButton* preferred = nullptr;
    for (const AlertAction& action : actions) {
        const bool isCancel = action.style == AlertAction::Style::Cancel;
        const bool isDestructive = action.style == AlertAction::Style::Destructive;
        const bool isChoice = action.style == AlertAction::Style::Choice;
        const QMessageBox::ButtonRole role = isCancel        ? QMessageBox::RejectRole
                                             : isDestructive ? QMessageBox::DestructiveRole
                                             : isChoice      ? QMessageBox::ActionRole
                                                             : QMessageBox::AcceptRole;
        QPushButton* button = box->addButton(action.title, role);
        // The order of the tests matters: a destructive action keeps its look even when marked
        // preferred. A plain or Choice button that is not preferred takes the Cancel look, so the
        // preferred one stands out.
        AlertLook::styleButton(button, isCancel             ? AlertLook::ButtonRole::Cancel
                                       : isDestructive      ? AlertLook::ButtonRole::Destructive
                                       : action.isPreferred ? AlertLook::ButtonRole::Default
                                                            : AlertLook::ButtonRole::Cancel);
        handlers->insert(button, action.handler);
        // The first Cancel action gets Escape. A later one is still a working button with its own
        // handler.
        if (isCancel && !cancel) {
            cancel = button;
        }
        // Here too the first one wins, and a destructive action is passed over, so Enter cannot
        // land on it through `isPreferred`.
        if (action.isPreferred && !isDestructive && !preferred) {
            preferred = button;
        }
    }
    if (cancel) {
        box->setEscapeButton(cancel);
    }
    // Without a preferred action Enter falls back to the Cancel button. With neither, no default
    // is set here, so a list of actions should hold at least one of them.
    if (QPushButton* enter = preferred ? preferred : cancel) {
        box->setDefaultButton(enter);
    }
    AlertLook::applyToMessageBox(box);
    // Looking up a button that is not in the map, or no button at all, gives an empty function, so
    // nothing is called. The handler is copied out first and stays valid while it runs, whatever
    // becomes of the box.
    QObject::connect(box, &QMessageBox::finished, box, [box, handlers] {
        const std::function<void()> handler = handlers->value(box->clickedButton());
        if (handler) {
            handler();
        }
    });
    box->open();
    return box;
}

// The trailing `true` marks the second action as preferred, which gives it Enter; the first, being
// the Cancel action, gets Escape. The box keeps presentChoices' object name "choiceAlert".
QDialog* confirm(QWidget* presenter, const QString& title, const QString& message, const QString& confirmText,
                 std::function<void()> onConfirm, const QString& cancelText)
{
    return presentChoices(
        presenter, title, message,
        {{cancelText.isEmpty() ? QStringLiteral("取消") : cancelText, AlertAction::Style::Cancel, {}},
         {confirmText, AlertAction::Style::Default, std::move(onConfirm), true}});
}

QDialog* promptText(QWidget* presenter, const QString& title, const QString& message,
                    const QString& placeholder, std::function<void(const QString&)> onAccept,
                    const QString& acceptText, const QString& initialText)
{
    // The empty second member means there is no `saveFirst`, so the accept button closes the
    // prompt at once and the text is handed over from the finished handler.
    return presentPrompt(presenter, title, message, {TextPromptField{placeholder, initialText}},
                         {[onAccept = std::move(onAccept)](const QStringList& texts) {
                              if (onAccept) {
                                  onAccept(texts.value(0));
                              }
                          },
                          {}},
                         acceptText, PromptAcceptStyle::Default);
}

QDialog* promptTextUntilSaved(QWidget* presenter, const QString& title, const QString& message,
                              const QString& placeholder, std::function<bool(QWidget*, const QString&)> save,
                              const QString& acceptText, const QString& initialText)
{
    // The reverse of promptText: `onAccept` is empty and the text goes to `save` before closing. A
    // missing `save` counts as saved, so the prompt can still be accepted.
    return presentPrompt(presenter, title, message, {TextPromptField{placeholder, initialText}},
                         {{},
                          [save = std::move(save)](QWidget* prompt, const QStringList& texts) {
                              return !save || save(prompt, texts.value(0));
                          }},
                         acceptText, PromptAcceptStyle::Default);
}

QDialog* promptTwoTexts(QWidget* presenter, const QString& title, const QString& message,
                        const TextPromptField& first, const TextPromptField& second,
                        std::function<void(const QString& first, const QString& second)> onAccept,
                        const QString& acceptText, PromptAcceptStyle acceptStyle)
{
    return presentPrompt(presenter, title, message, {first, second},
                         {[onAccept = std::move(onAccept)](const QStringList& texts) {
                              if (onAccept) {
                                  onAccept(texts.value(0), texts.value(1));
                              }
                          },
                          {}},
                         acceptText, acceptStyle);
}

QDialog* promptTwoTextsUntilSaved(QWidget* presenter, const QString& title, const QString& message,
                                  const TextPromptField& first, const TextPromptField& second,
                                  std::function<bool(QWidget*, const QString&, const QString&)> save,
                                  const QString& acceptText, PromptAcceptStyle acceptStyle)
{
    // Both texts are read in the same press and passed in field order, so `save` judges them
    // together; one refusal keeps both fields as typed.
    return presentPrompt(presenter, title, message, {first, second},
                         {{},
                          [save = std::move(save)](QWidget* prompt, const QStringList& texts) {
                              return !save || save(prompt, texts.value(0), texts.value(1));
                          }},
                         acceptText, acceptStyle);
}

// Listens for accepted(), so a cancelled prompt never runs `then`. The connection stays until the
// prompt is gone: call this only when `save` is certain to return true, because after a refusal
// `then` would still be waiting, and a second try would add another. A null `prompt`, or one that
// is not a QDialog, drops `then` without running it.
void afterSaved(QWidget* prompt, std::function<void()> then)
{
    if (auto* dialog = qobject_cast<QDialog*>(prompt); dialog && then) {
        QObject::connect(dialog, &QDialog::accepted, dialog, std::move(then));
    }
}

QDialog* openQuestion()
{
    // Every QMessageBox counts, whatever its object name, so alerts renamed by their callers are
    // still found; a prompt has to keep `promptName`. If several are open, the first in Qt's list
    // is returned, which need not be the topmost.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        // A closed dialog can remain in the list until its deferred deletion, so only a visible
        // one counts as open.
        if (dialog && dialog->isVisible() &&
            (qobject_cast<QMessageBox*>(dialog) || dialog->objectName() == promptName)) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace SimpleAlert
