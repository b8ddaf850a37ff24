#pragma once

#include "countdowns/CountdownKind.h"
#include "storage/SyncedRecord.h"

#include <QDate>
#include <QString>
#include <optional>

// A dated event of the class counted down to: an exam, a holiday, a birthday …
struct CountdownRecord : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    CountdownKind kind = CountdownKind::Other;
    // "yyyy-MM-dd"; a yearly record may keep any year (a birthday its birth year).
    QString targetDate;
    bool repeatsYearly = false;
    bool pinned = false;
    std::optional<QString> note;
    // LinkedStudentIds text; none when no student is linked.
    std::optional<QString> studentLocalId;

    // A new unsaved record dated today; holidays and birthdays repeat yearly.
    static CountdownRecord blank(const QString& ownerUserId, CountdownKind kind);

    // The day counted towards from `today`: the target itself unless it is a
    // yearly date already passed, then its next anniversary (29 February
    // falling back to the 28th in common years). None for an unreadable target.
    static std::optional<QDate> occurrence(const QString& targetDate, bool yearly, const QDate& today);

    // Days from today to the occurrence: positive ahead, 0 today, negative for a
    // passed one-off date. None when the target date cannot be read.
    std::optional<qint64> daysRemaining() const;
    // "还有 N 天", "就是今天", "已过 N 天"; "日期无效" for an unreadable date.
    QString statusText() const;
    // Counts as upcoming (today or ahead) on the home card and the widget.
    bool isUpcoming() const;
};
