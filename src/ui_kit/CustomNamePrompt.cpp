#include "ui_kit/CustomNamePrompt.h"

#include "platform/KivoraError.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace CustomNamePrompt {

void present(QWidget* control, const Texts& texts, std::function<void(const QString&)> add)
{
    ViewController* owner = ViewController::owning(control);
    if (!owner) {
        return;
    }
    QPointer<QWidget> guard(control);
    QPointer<ViewController> presenter(owner);
    auto onAccept = [guard, presenter, add = std::move(add)](const QString& text) {
        if (!guard || !add) {
            return;
        }
        try {
            add(text);
        } catch (const KivoraError& error) {
            SimpleAlert::present(presenter, QStringLiteral("无法添加"), error.userMessage());
        }
    };
    SimpleAlert::promptText(owner, texts.title, texts.message, texts.placeholder, std::move(onAccept));
}

} // namespace CustomNamePrompt
