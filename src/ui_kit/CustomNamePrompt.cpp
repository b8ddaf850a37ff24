#include "ui_kit/CustomNamePrompt.h"

#include "platform/KivoraError.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/TextPromptAlert.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace CustomNamePrompt {

void present(QWidget* control, const Texts& texts, std::function<void(const QString&)> add)
{
    ViewController* owner = ViewController::owning(control);
    if (!owner) {
        return;
    }
    TextPromptAlert::Options options;
    options.title = texts.title;
    options.message = texts.message;
    options.placeholder = texts.placeholder;
    options.confirmText = QStringLiteral("添加");
    QPointer<QWidget> guard(control);
    QPointer<ViewController> presenter(owner);
    TextPromptAlert::present(owner, options, [guard, presenter, add = std::move(add)](const QString& text) {
        if (!guard || !add) {
            return;
        }
        try {
            add(text);
        } catch (const KivoraError& error) {
            SimpleAlert::present(presenter, QStringLiteral("无法添加"), error.userMessage());
        }
    });
}

} // namespace CustomNamePrompt
