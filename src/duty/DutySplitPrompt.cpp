/*
 * Asks for a group count and an optional group size, hands both to the store's autoSplit, and
 * closes the prompt only when the split went through.
 */
#include "duty/DutySplitPrompt.h"

#include "duty/DutyStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/StoreCall.h"
#include "ui_kit/ViewController.h"

#include <QPointer>

namespace DutySplitPrompt {

void present(ViewController* presenter, const QString& title, const QString& message,
             const QString& countPlaceholder, qint64 prefilledCount, SimpleAlert::PromptAcceptStyle acceptStyle,
             std::function<void()> onSplit)
{
    // The callback can run after the presenting screen is gone; the pointer is null then, and the
    // prompt ends without splitting.
    QPointer<ViewController> screen(presenter);
    SimpleAlert::promptTwoTextsUntilSaved(
        presenter, title, message, {countPlaceholder, QString::number(prefilledCount), Qt::ImhDigitsOnly},
        {QStringLiteral("每组人数（选填）"), QString(), Qt::ImhDigitsOnly},
        [screen, onSplit](QWidget* prompt, const QString& count, const QString& perGroup) {
            if (!screen) {
                return true;
            }
            if (!runOrAlert(prompt, QStringLiteral("无法均分"), [&] {
                    // With an empty second field peoplePerGroup is 0, below 1, so autoSplit goes
                    // by the count.
                    DutyStore::shared().autoSplit(TextCleanup::typedInteger(count).value_or(0),
                                                  TextCleanup::typedInteger(perGroup).value_or(0));
                })) {
                return false;
            }
            if (onSplit) {
                onSplit();
            }
            return true;
        },
        QStringLiteral("均分"), acceptStyle);
}

} // namespace DutySplitPrompt
