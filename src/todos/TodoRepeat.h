#pragma once

#include "storage/CodedCases.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

// How a to-do comes back after it is done.
enum class TodoRepeat { None, Daily, Weekdays, Weekly };

// The stored code equals the case name ("none", "daily", "weekdays", "weekly").
inline constexpr std::array<CodedCase<TodoRepeat>, 4> todoRepeatCases{{
    {TodoRepeat::None, "none", "不重复"},
    {TodoRepeat::Daily, "daily", "每天"},
    {TodoRepeat::Weekdays, "weekdays", "每个工作日"},
    {TodoRepeat::Weekly, "weekly", "每周"},
}};

struct TodoRepeats : CodedCases<todoRepeatCases> {
    // Unknown stored codes read as None.
    static TodoRepeat fromStored(const QString& code);

    // One step of the rule, keeping the clock time: a day, a week, or a day that
    // skips Saturday and Sunday. Nothing when the day cannot be formed; None
    // gives the due itself.
    static std::optional<QDateTime> step(const QDateTime& due, TodoRepeat rule);
    // The first occurrence after `now`, at least one step on from `due`. When a
    // step cannot be formed the last one formed is kept.
    static QDateTime nextDue(const QDateTime& due, TodoRepeat rule, const QDateTime& now);
};
