#pragma once

#include <QString>
#include <functional>

class QWidget;

// "自定义分": asks for a reason and a value, and records them while the
// prompt is still open. A value that is not a whole number is refused with
// "分值无效" over `invalidMessage`, one beyond PointValue's limit over the limit;
// otherwise `apply` records the reason and the value, throwing the store's
// refusal, shown as "无法记分". A refusal shows over the prompt, which stays
// with both texts; only a recorded score closes it. What is typed is unsaved
// work of the presenter: leaving it saves the same way, and a refusal stops
// the way out. `recorded`, when given, runs once the prompt has closed on a
// recorded score (the keys are back under it by then). Nothing runs once the
// presenter is gone.
namespace CustomPointPrompt {

struct Texts {
    QString title = QStringLiteral("自定义分");
    QString message;
    QString reasonPlaceholder = QStringLiteral("原因");
    QString valuePlaceholder = QStringLiteral("分值，如 2 或 -1");
    QString invalidMessage;
};

void present(QWidget* presenter, const Texts& texts,
             std::function<void(const QString& reason, qint64 delta)> apply,
             std::function<void()> recorded = {});

} // namespace CustomPointPrompt
