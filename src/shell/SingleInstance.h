#pragma once

#include "platform/FileLock.h"

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per data folder. The running copy
// holds a lock on the folder for as long as it runs and listens on a socket
// named after the folder; a later start on the same folder hands its
// arguments over that socket and exits once the running copy has answered.
// The socket lives in the system's abstract namespace: its name is short
// whatever the folder's path, a start finds it whatever temporary or runtime
// folder its environment names, and it goes with its process, so a killed
// run leaves nothing behind that a later start would have to judge stale.
// Where no lock can be taken, making the socket is the claim: the system lets
// only one process have the name. Only the same user's processes are talked
// to on either side, and a name another user holds stops the start.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class HandOver {
        // The running copy has the arguments.
        Answered,
        // A copy listens but did not answer in time (hung, stopped, busy),
        // or belongs to another user.
        Unanswered,
        // No copy listens.
        NoneRunning,
        // The copy went away before it answered.
        Gone,
    };

    enum class Listen {
        Listening,
        // Another process has the socket's name.
        InUse,
        // No socket can be made here.
        Failed,
    };

    enum class Start {
        // This start runs on the data folder and listens.
        OnlyCopy,
        // The running copy took the arguments; this start ends.
        HandedOver,
        // A copy runs but cannot be reached: this start must not touch the data.
        KeptOut,
        // This start cannot make its socket, so no later start could find it:
        // it must not run either.
        Unlistened,
        // Another user's process holds the socket's name: this start can
        // neither listen nor tell whether a copy runs behind it.
        NameTaken,
    };

    // The socket's name for `dataFolder`, the same for every path that leads
    // to the folder.
    static QString serverName(const QString& dataFolder);

    // Guards `dataFolder`; its lock is a file in it.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Claims the data folder and listens, or hands `arguments` to the copy
    // running on it; `waitMs` bounds the wait for that copy to listen and to
    // answer. A copy that goes away meanwhile leaves the folder to this start.
    Start start(const QStringList& arguments, int waitMs);
    // Takes the data folder's lock for this run: Held when another running
    // copy has it, Unavailable when it cannot be taken here at all (a file
    // that cannot be opened, a file system without locks).
    FileLock::Result claim();
    // Sends `arguments` to a running copy and waits up to `answerMs` for it
    // to take the connection and answer.
    HandOver handOver(const QStringList& arguments, int answerMs);
    // Starts answering later starts.
    Listen listen();

Q_SIGNALS:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();
    // Takes one later start's arguments, and acts on them once that start
    // has heard the answer.
    void serve(QLocalSocket* socket);

    QString serverName_;
    FileLock lock_;
    QLocalServer* server_ = nullptr;
};
