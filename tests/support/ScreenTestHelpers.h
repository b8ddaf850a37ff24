#pragma once

#include "UiTestHelpers.h"
#include "ui_kit/PopoverHost.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <utility>

// Answers the popovers, sheets, file dialogs and alerts a screen opens.
namespace ScreenTest {

// The rows of the action or list popover that is open (waiting for it).
inline QStringList popoverRows()
{
    UiTest::waitUntil([] { return PopoverHost::current() != nullptr; });
    QStringList rows;
    if (PopoverHost* host = PopoverHost::current()) {
        if (auto* list = host->findChild<QListWidget*>()) {
            for (int row = 0; row < list->count(); ++row) {
                rows.append(list->item(row)->text());
            }
        }
    }
    return rows;
}

// The title and message of the open action popover.
inline QStringList popoverHeader()
{
    PopoverHost* host = PopoverHost::current();
    if (!host) {
        return {};
    }
    auto* title = host->findChild<QLabel*>(QStringLiteral("desktopActionsTitle"));
    auto* message = host->findChild<QLabel*>(QStringLiteral("desktopActionsMessage"));
    return {title ? title->text() : QString(), message ? message->text() : QString()};
}

// Clicks the row titled `title` of the open popover; false when there is none.
inline bool choosePopoverRow(const QString& title)
{
    UiTest::waitUntil([] { return PopoverHost::current() != nullptr; });
    PopoverHost* host = PopoverHost::current();
    auto* list = host ? host->findChild<QListWidget*>() : nullptr;
    if (!list) {
        return false;
    }
    const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
    if (found.size() != 1) {
        return false;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    QApplication::processEvents();
    return true;
}

inline QFileDialog* waitForFilePicker(int timeoutMs = 3000)
{
    QFileDialog* dialog = nullptr;
    UiTest::waitUntil(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("filePicker") && widget->isVisible()) {
                    dialog = qobject_cast<QFileDialog*>(widget);
                }
            }
            return dialog != nullptr;
        },
        timeoutMs);
    return dialog;
}

// Picks `path` in the open file dialog; false when none opened.
inline bool pickFile(const QString& path)
{
    QFileDialog* dialog = waitForFilePicker();
    if (!dialog) {
        return false;
    }
    // The dialog lists its folder in the background, so a selection made at
    // once may not hold yet; answer it as its accept button does.
    const QString picked = QFileInfo(path).absoluteFilePath();
    Q_EMIT dialog->filesSelected({picked});
    dialog->close();
    QApplication::processEvents();
    return true;
}

// Answers the alert on screen with `button`; returns its title and message.
inline QStringList answerAlert(const QString& button = QStringLiteral("知道了"))
{
    QMessageBox* box = UiTest::waitForMessageBox();
    if (!box) {
        return {};
    }
    const QStringList shown{box->text(), box->informativeText()};
    UiTest::clickMessageBoxButton(box, button);
    QApplication::processEvents();
    return shown;
}

// The prompt with a text field that is on screen (waiting for it); the last
// one shown when prompts are stacked.
inline QDialog* shownTextPrompt()
{
    QDialog* prompt = nullptr;
    UiTest::waitUntil([&] {
        prompt = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(window);
                dialog && dialog->isVisible() && dialog->findChild<QLineEdit*>("textPromptField")) {
                prompt = dialog;
            }
        }
        return prompt != nullptr;
    });
    return prompt;
}

// Answers the alert on screen with `key` where the teacher's keys go once it
// is up (the window system activates it a moment after it shows): the focused
// control, else the active window. Returns its title and message, or nothing
// when no alert opened or nothing takes the keys.
inline QStringList answerAlertWithKey(Qt::Key key)
{
    QMessageBox* box = UiTest::waitForMessageBox();
    UiTest::waitUntil([box] { return box && QApplication::activeWindow() == box; }, 1000);
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!box || !keys) {
        return {};
    }
    const QStringList shown{box->text(), box->informativeText()};
    QTest::keyClick(keys, key);
    QApplication::processEvents();
    return shown;
}

// The three ways the teacher closes a notice ("知道了" alone), by name:
// Enter, Escape, a click on it.
inline QList<std::pair<const char*, std::function<void()>>> noticeAnswers()
{
    return {{"Enter", [] { answerAlertWithKey(Qt::Key_Return); }},
            {"Escape", [] { answerAlertWithKey(Qt::Key_Escape); }},
            {"知道了", [] { answerAlert(); }}};
}

// The button titles of the alert on screen, as the alert lays them out may
// differ by desktop: sorted.
inline QStringList alertButtons()
{
    QMessageBox* box = UiTest::waitForMessageBox();
    QStringList titles;
    if (box) {
        for (QAbstractButton* button : box->buttons()) {
            titles.append(button->text());
        }
    }
    titles.sort();
    return titles;
}

// The text input named `objectName` inside `scope`: the field itself, or the
// line or text field of a labeled field of that name; null when none.
inline QWidget* textInput(QWidget* scope, const QString& objectName)
{
    QWidget* named = scope->findChild<QWidget*>(objectName);
    if (!named || qobject_cast<QLineEdit*>(named) || qobject_cast<QPlainTextEdit*>(named)) {
        return named;
    }
    if (auto* line = named->findChild<QLineEdit*>()) {
        return line;
    }
    return named->findChild<QPlainTextEdit*>();
}

// What the text input named `objectName` shows.
inline QString inputText(QWidget* scope, const QString& objectName)
{
    QWidget* input = textInput(scope, objectName);
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        return line->text();
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(input)) {
        return area->toPlainText();
    }
    return QStringLiteral("<no input %1>").arg(objectName);
}

// Types `text` into `input` at its cursor: key by key where the keys exist,
// as the input method hands it over where they do not (Chinese).
inline void typeText(QWidget* input, const QString& text)
{
    bool ascii = true;
    for (const QChar ch : text) {
        ascii = ascii && ch.unicode() < 0x80;
    }
    if (ascii) {
        QTest::keyClicks(input, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(input, &commit);
}

// Types `text` into the input named `objectName` as the teacher does: the
// focus in it, what it held selected and typed over. False when there is none.
inline bool typeInto(QWidget* scope, const QString& objectName, const QString& text)
{
    QWidget* input = textInput(scope, objectName);
    if (!input) {
        return false;
    }
    input->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        line->selectAll();
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(input)) {
        area->selectAll();
    }
    typeText(input, text);
    QApplication::processEvents();
    return true;
}

} // namespace ScreenTest
