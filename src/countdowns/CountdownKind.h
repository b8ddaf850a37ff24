#pragma once

#include "storage/StoredCodes.h"

#include <QColor>
#include <QString>

// What kind of day a countdown counts to.
enum class CountdownKind { Exam, Holiday, Activity, Birthday, School, Other };

template <>
struct StoredCodes<CountdownKind> {
    static constexpr std::pair<CountdownKind, const char*> table[] = {
        {CountdownKind::Exam, "exam"},         {CountdownKind::Holiday, "holiday"}, {CountdownKind::Activity, "activity"},
        {CountdownKind::Birthday, "birthday"}, {CountdownKind::School, "school"},   {CountdownKind::Other, "other"},
    };
};

// "考试", "节日", "活动", "生日", "学期", "其他".
QString countdownKindTitle(CountdownKind kind);
QColor countdownKindTint(CountdownKind kind);
