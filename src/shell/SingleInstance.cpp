#include "shell/SingleInstance.h"

#include "platform/AppPaths.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// A later start sends a few paths; anything larger is not ours.
constexpr qint64 maximumMessageSize = 64 * 1024;
constexpr unsigned long retryPauseMs = 50;

QByteArray encodeArguments(const QStringList& arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
}

QStringList decodeArguments(const QByteArray& bytes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    QStringList arguments;
    for (const QJsonValue& value : doc.array()) {
        if (value.isString()) {
            arguments << value.toString();
        }
    }
    return arguments;
}

} // namespace

QString SingleInstance::defaultServerName()
{
    return AppPaths::documentsDirectory() + QStringLiteral("/.kivora-instance");
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , serverName_(std::move(serverName))
    , lock_(serverName_ + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    return lock_.tryLock() != FileLock::Result::Held;
}

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(retryPauseMs);
    }
    socket.write(encodeArguments(arguments));
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(timeoutMs);
    }
    return true;
}

bool SingleInstance::listen()
{
    if (server_) {
        return server_->isListening();
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    if (server_->listen(serverName_)) {
        return true;
    }
    // This run holds the folder, so a socket file there is a killed run's.
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto* buffer = new QByteArray;
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > maximumMessageSize) {
                buffer->clear();
                socket->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const QByteArray message = buffer->size() <= maximumMessageSize ? *buffer : QByteArray();
            delete buffer;
            socket->deleteLater();
            if (!message.isEmpty()) {
                Q_EMIT argumentsReceived(decodeArguments(message));
            }
        });
    }
}
