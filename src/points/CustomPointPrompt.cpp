#include "points/CustomPointPrompt.h"

#include "points/PointValue.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QPointer>
#include <QWidget>

namespace CustomPointPrompt {

void present(QWidget* presenter, const Texts& texts,
             std::function<void(const QString& reason, qint64 delta)> apply, std::function<void()> recorded)
{
    QPointer<QWidget> guard(presenter);
    const auto save = [guard, invalid = texts.invalidMessage, apply = std::move(apply),
                       recorded = std::move(recorded)](QWidget* prompt, const QString& reason,
                                                       const QString& value) {
        if (!guard) {
            return true;
        }
        const std::optional<qint64> delta = PointValue::typed(value);
        if (!delta) {
            SimpleAlert::present(prompt, QStringLiteral("分值无效"), PointValue::refusal(value, invalid));
            return false;
        }
        if (!runOrAlert(prompt, QStringLiteral("无法记分"), [&] { apply(reason, *delta); })) {
            return false;
        }
        SimpleAlert::afterSaved(prompt, [guard, recorded] {
            if (guard && recorded) {
                recorded();
            }
        });
        return true;
    };
    SimpleAlert::promptTwoTextsUntilSaved(presenter, texts.title, texts.message,
                                          {texts.reasonPlaceholder, QString(), Qt::ImhNone},
                                          {texts.valuePlaceholder, QString(), Qt::ImhPreferNumbers}, save);
}

} // namespace CustomPointPrompt
