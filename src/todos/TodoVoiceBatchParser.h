#pragma once

#include "todos/TodoRemind.h"
#include "todos/TodoRepeat.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Cuts one spoken utterance ("明天上午十点备课，另外下午三点值班") into to-do
// drafts, at most 20, each with its own due time, kind, urgency and students.
namespace TodoVoiceBatchParser {

struct Draft {
    // The cleaned piece; time, kind, urgency and student words stay in it.
    QString title;
    std::optional<QDateTime> dueAt;
    QString kindRaw;
    // AtDue whenever there is a due.
    TodoRemind remind = TodoRemind::None;
    bool isUrgent = false;
    TodoRepeat repeatRule = TodoRepeat::None;
    QStringList studentIds;
    // For a piece whose spoken time has passed: the message; it then has no due.
    std::optional<QString> timeError;
};

inline constexpr int maximumDrafts = 20;

QList<Draft> parse(const QString& text, const QDateTime& now);

} // namespace TodoVoiceBatchParser
