#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// A quick-add button of the to-do list: one tap prepares a to-do with this
// title and kind, due `days` from today at hour:minute, with this reminder.
struct TeacherTodo;

struct TodoShortcut {
    QString id;
    QString title;
    QString kindRaw;
    int days = 0;
    int hour = 0;
    int minute = 0;
    QString remindRaw;

    bool operator==(const TodoShortcut&) const = default;

    // The catalogue's title of kindRaw.
    QString kindTitle() const;
    // The new, unsaved to-do a tap prepares: this title, kind and reminder,
    // due `days` from `now` at hour:minute (a time already past stays). A kind
    // the catalogue does not hold becomes "other".
    TeacherTodo prepared(const QString& ownerUserId, const QDateTime& now) const;
    // The day choices of the shortcut editor: (title, days) from 今天 to 一周后.
    static const QList<QPair<QString, int>>& dayChoices();
    // The title of a day choice, else the count followed by "天后".
    static QString dayTitle(int days);
};
