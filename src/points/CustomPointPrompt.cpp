#include "points/CustomPointPrompt.h"

#include "points/PointValue.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/SimpleAlert.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace CustomPointPrompt {

void present(QWidget* presenter, const Texts& texts,
             std::function<bool(const QString& reason, qint64 delta)> apply)
{
    QPointer<QWidget> guard(presenter);
    const auto save = [guard, invalid = texts.invalidMessage,
                       apply = std::move(apply)](const QString& reason, const QString& value) {
        if (!guard) {
            return false;
        }
        const std::optional<qint64> delta = PointValue::typed(value);
        if (!delta) {
            SimpleAlert::present(guard, QStringLiteral("分值无效"), invalid);
            return false;
        }
        return apply(reason, *delta);
    };
    QDialog* prompt = SimpleAlert::promptTwoTexts(
        presenter, texts.title, texts.message, {texts.reasonPlaceholder, QString(), Qt::ImhNone},
        {texts.valuePlaceholder, QString(), Qt::ImhPreferNumbers},
        [save](const QString& reason, const QString& value) { save(reason, value); });
    if (OpenPrompt* open = OpenPrompt::of(prompt)) {
        open->saveWith([save](const QStringList& typed) { return save(typed.value(0), typed.value(1)); });
    }
}

} // namespace CustomPointPrompt
