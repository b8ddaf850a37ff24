#pragma once

#include <QString>
#include <functional>

class ViewController;

// The confirmation before a class is deleted, shared by the screens that offer it.
namespace ClassDeletePrompt {

// Asks "删除班级" with `message`; on confirmation deletes the class and, while
// `screen` still exists, calls `afterDelete`. A refusal of the store is shown
// as "无法删除" on `screen`.
void present(ViewController* screen, const QString& classLocalId, const QString& message,
             std::function<void()> afterDelete);

} // namespace ClassDeletePrompt
