#pragma once

#include "ui_kit/SimpleAlert.h"

#include <functional>

class ViewController;

// The one-step split of the class into duty groups: a group count (pre-filled)
// and an optional number of persons per group, each read by the typed-integer
// rule (anything else counts as 0); the store decides which applies. A
// failure shows "无法均分" over the prompt, which keeps what was typed;
// `onSplit` runs after a split.
namespace DutySplitPrompt {

void present(ViewController* presenter, const QString& title, const QString& message,
             const QString& countPlaceholder, qint64 prefilledCount, SimpleAlert::PromptAcceptStyle acceptStyle,
             std::function<void()> onSplit = {});

} // namespace DutySplitPrompt
