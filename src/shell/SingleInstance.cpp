#include "shell/SingleInstance.h"

#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace {

// A later start sends a few paths; anything larger is not ours.
constexpr qint64 maximumMessageSize = 64 * 1024;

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
    const QByteArray home = AppPaths::preferencesDirectory().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("kivora-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest));
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , serverName_(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOver(const QStringList& arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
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
    // Nobody answered handOver, so a socket file left by a crashed run is stale.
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
