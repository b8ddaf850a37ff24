/*
 * Runs SimpleAlert's text prompt around a callback that may refuse the name by throwing
 * KivoraError. present() turns that outcome into the bool that keeps or closes the prompt.
 * addSubject() builds on it: it stores the name through StudentStore, then queues the new subject
 * for its caller.
 */
#include "ui_kit/CustomNamePrompt.h"

#include "platform/KivoraError.h"
#include "storage/StudentStore.h"
#include "storage/Subject.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace CustomNamePrompt {

void present(QWidget* control, const Texts& texts, std::function<void(QWidget* prompt, const QString&)> add)
{
    ViewController* owner = ViewController::owning(control);
    if (!owner) {
        return;
    }
    QPointer<QWidget> guard(control);
    auto save = [guard, add = std::move(add)](QWidget* prompt, const QString& text) {
        // True lets the prompt close: with the control gone or no callback, there is nothing to
        // add to.
        if (!guard || !add) {
            return true;
        }
        try {
            add(prompt, text);
        } catch (const KivoraError& error) {
            SimpleAlert::present(prompt, QStringLiteral("无法添加"), error.userMessage());
            return false;
        }
        return true;
    };
    SimpleAlert::promptTextUntilSaved(owner, texts.title, texts.message, texts.placeholder, std::move(save),
                                      QStringLiteral("添加"));
}

Texts subjectTexts()
{
    return {QStringLiteral("添加自定义科目"), QStringLiteral("适合校本课、选修课或学校自己的叫法。"),
            QStringLiteral("例如：口语 / 信息技术提高")};
}

void addSubject(QWidget* control, std::function<void(const Subject&)> added, const Texts& texts)
{
    present(control, texts, [added = std::move(added)](QWidget* prompt, const QString& name) {
        // If this throws, present() catches the KivoraError and `added` is not queued for a
        // subject that was not stored.
        const Subject subject = StudentStore::shared().addCustomSubject(name);
        if (added) {
            // Its users go on to the next step (a homework's title) or pick it.
            SimpleAlert::afterSaved(prompt, [added, subject] { added(subject); });
        }
    });
}

} // namespace CustomNamePrompt
