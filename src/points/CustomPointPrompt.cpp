#include "points/CustomPointPrompt.h"

#include "points/PointValue.h"
#include "ui_kit/SimpleAlert.h"

#include <QPointer>
#include <QWidget>

namespace CustomPointPrompt {

void present(QWidget* presenter, const QString& invalidMessage,
             std::function<void(const QString& reason, qint64 delta)> apply)
{
    QPointer<QWidget> guard(presenter);
    SimpleAlert::promptTwoTexts(
        presenter, QStringLiteral("自定义分"), QString(), {QStringLiteral("原因"), QString(), Qt::ImhNone},
        {QStringLiteral("分值，如 2 或 -1"), QString(), Qt::ImhPreferNumbers},
        [guard, invalidMessage, apply](const QString& reason, const QString& value) {
            if (!guard) {
                return;
            }
            if (const std::optional<qint64> delta = PointValue::typed(value)) {
                apply(reason, *delta);
            } else {
                SimpleAlert::present(guard, QStringLiteral("分值无效"), invalidMessage);
            }
        });
}

} // namespace CustomPointPrompt
