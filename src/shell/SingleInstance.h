#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps one running copy of the program per user and home folder. A later start
// hands its arguments to the running copy over a local socket and exits.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The socket name of the current user and KIVORA_HOME.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Sends `arguments` to a running copy. False when none answers.
    bool handOver(const QStringList& arguments, int timeoutMs = 1500);
    // Starts answering later starts. False when the socket cannot be made.
    bool listen();

Q_SIGNALS:
    void argumentsReceived(const QStringList& arguments);

private:
    void acceptConnection();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};
