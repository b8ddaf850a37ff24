#include "duty/DutySplitPrompt.h"

#include "duty/DutyStore.h"
#include "platform/KivoraError.h"
#include "storage/TextCleanup.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace DutySplitPrompt {

void present(ViewController* presenter, const QString& title, const QString& message,
             const QString& countPlaceholder, qint64 prefilledCount, SimpleAlert::PromptAcceptStyle acceptStyle,
             std::function<void()> onSplit)
{
    QPointer<ViewController> screen(presenter);
    SimpleAlert::promptTwoTexts(
        presenter, title, message, {countPlaceholder, QString::number(prefilledCount), Qt::ImhDigitsOnly},
        {QStringLiteral("每组人数（选填）"), QString(), Qt::ImhDigitsOnly},
        [screen, onSplit](const QString& count, const QString& perGroup) {
            if (!screen) {
                return;
            }
            try {
                DutyStore::shared().autoSplit(TextCleanup::typedInteger(count).value_or(0),
                                              TextCleanup::typedInteger(perGroup).value_or(0));
            } catch (const KivoraError& error) {
                screen->presentSimpleAlert(QStringLiteral("无法均分"), error.userMessage());
                return;
            }
            if (onSplit) {
                onSplit();
            }
        },
        QStringLiteral("均分"), acceptStyle);
}

} // namespace DutySplitPrompt
