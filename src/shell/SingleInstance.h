#pragma once

#include "platform/FileLock.h"

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per data folder. The running copy
// holds a lock on the folder for as long as it runs; a later start on the
// same folder hands its arguments to it over a local socket and exits. The
// socket and the lock lie in the data folder itself (owner-only), so a start
// finds them whatever temporary or runtime folder its environment names, and
// copies on different data folders run side by side.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket of the current data folder (KIVORA_HOME's, or the user's).
    static QString defaultServerName();

    // `serverName` is the socket's path; its lock is the file beside it.
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the data folder for this run. False when another running copy
    // holds it; a folder where no lock can be made is taken without one.
    bool claim();
    // Sends `arguments` to a running copy, asking again until `timeoutMs`
    // has passed (a copy that has just claimed the folder may not answer
    // yet). False when none answers.
    bool handOver(const QStringList& arguments, int timeoutMs = 1500);
    // Starts answering later starts, in place of a socket a killed run left.
    // False when the socket cannot be made. Call after claim().
    bool listen();

Q_SIGNALS:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();

    QString serverName_;
    FileLock lock_;
    QLocalServer* server_ = nullptr;
};
