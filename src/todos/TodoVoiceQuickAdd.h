#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Turns one utterance into saved to-dos, for the list's voice button: every
// draft without a passed time becomes a to-do of the current class (due at
// the default time when it names none, reminded at least at its due), all in
// one batch. A failed save does not stop the others.
namespace TodoVoiceQuickAdd {

struct Result {
    // The titles of the drafts that could be saved, saved or not.
    QStringList titles;
    // The messages of the pieces whose time had passed, in order.
    QStringList timeErrors;
    int saved = 0;
    int failed = 0;
    // The last failure's message; empty when none failed.
    QString lastError;
    // A saved draft named its own due time, so it wants notifications.
    bool wantsNotifications = false;
};

Result apply(const QString& text, const QDateTime& now);

} // namespace TodoVoiceQuickAdd
