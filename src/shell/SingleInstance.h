#pragma once

#include "platform/FileLock.h"

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per data folder. The running copy
// holds a lock on the folder for as long as it runs; a later start on the
// same folder hands its arguments to it over a local socket and exits once
// the running copy has answered. The socket and the lock lie in the data
// folder itself (owner-only), so a start finds them whatever temporary or
// runtime folder its environment names, and copies on different data folders
// run side by side. Where no lock can be taken, the socket alone tells
// whether a copy runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class HandOver {
        // The running copy has the arguments.
        Answered,
        // A copy listens but did not answer in time (hung, stopped, busy).
        Unanswered,
        // No copy listens.
        NoneRunning,
    };

    enum class Start {
        // This start runs on the data folder and should listen().
        OnlyCopy,
        // The running copy took the arguments; this start ends.
        HandedOver,
        // A copy runs but cannot be reached: this start must not touch the data.
        KeptOut,
    };

    // The socket of the current data folder (KIVORA_HOME's, or the user's).
    static QString defaultServerName();

    // `serverName` is the socket's path; its lock is the file beside it.
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Claims the data folder, or hands `arguments` to the copy running on
    // it; `waitMs` bounds the wait for that copy to listen and to answer.
    // Where no lock can be taken, an OnlyCopy start already listens.
    Start start(const QStringList& arguments, int waitMs);
    // Takes the data folder's lock for this run: Held when another running
    // copy has it, Unavailable when it cannot be taken here at all (a file
    // that cannot be opened, a file system without locks).
    FileLock::Result claim();
    // Sends `arguments` to a running copy and waits up to `answerMs` for its
    // answer. A copy that is not listening yet is asked again until `findMs`
    // has passed (one that has just claimed the folder may not listen yet).
    HandOver handOver(const QStringList& arguments, int findMs, int answerMs);
    // Starts answering later starts, in place of a socket a killed run left.
    // False when the socket cannot be made. Call after claim(), and where it
    // was not Taken, after a hand-over found no copy running.
    bool listen();

Q_SIGNALS:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();

    QString serverName_;
    FileLock lock_;
    QLocalServer* server_ = nullptr;
};
