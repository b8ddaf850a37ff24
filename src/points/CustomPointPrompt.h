#pragma once

#include <QString>
#include <functional>

class QWidget;

// "自定义分": asks for a reason and a value ("分值，如 2 或 -1"). A value that
// is not a whole number within PointValue's limit is refused with "分值无效" over `invalidMessage`;
// otherwise `apply` gets the reason and the value. Nothing runs once the
// presenter is gone.
namespace CustomPointPrompt {

void present(QWidget* presenter, const QString& invalidMessage,
             std::function<void(const QString& reason, qint64 delta)> apply);

} // namespace CustomPointPrompt
