#pragma once

#include <QString>

// The titles a store makes for a record saved without one: a word, a space
// and the day as "M/d" ("拍照 3/5", "班级活动 3/5").
namespace DatedTitle {

// `text` is exactly `prefix`, one space and an "M/d" day.
bool isGenerated(const QString& text, const QString& prefix);

} // namespace DatedTitle
