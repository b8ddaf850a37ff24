#include "shell/SingleInstance.h"

#include "platform/AppPaths.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <memory>

namespace {

// A later start sends a few paths; anything larger is not ours.
constexpr qint64 maximumMessageSize = 64 * 1024;
constexpr unsigned long retryPauseMs = 50;
// Even a start that only looks for a listening copy gives it this long to
// accept the connection.
constexpr int connectWaitMs = 250;
// Ends the arguments (compact JSON has no line break of its own), and is the
// whole answer of the running copy.
constexpr char endOfMessage = '\n';
const QByteArray answer = QByteArrayLiteral("ok\n");

QByteArray encodeArguments(const QStringList& arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + endOfMessage;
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

bool connectWithin(QLocalSocket& socket, const QString& serverName, int findMs)
{
    const QDeadlineTimer deadline(findMs);
    for (;;) {
        socket.connectToServer(serverName);
        if (socket.waitForConnected(qMax(int(deadline.remainingTime()), connectWaitMs))) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(retryPauseMs);
    }
}

bool answeredWithin(QLocalSocket& socket, int answerMs)
{
    const QDeadlineTimer deadline(answerMs);
    QByteArray reply;
    while (!reply.contains(endOfMessage)) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return false;
        }
        reply += socket.readAll();
    }
    return reply == answer;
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

SingleInstance::Start SingleInstance::start(const QStringList& arguments, int waitMs)
{
    const FileLock::Result lock = claim();
    if (lock == FileLock::Result::Taken) {
        return Start::OnlyCopy;
    }
    // The holder of the lock may have only just started and not listen yet.
    // Without a lock, only a copy already listening is there.
    const bool held = lock == FileLock::Result::Held;
    switch (handOver(arguments, held ? waitMs : 0, waitMs)) {
    case HandOver::Answered:
        return Start::HandedOver;
    case HandOver::Unanswered:
        return Start::KeptOut;
    case HandOver::NoneRunning:
        break;
    }
    if (held) {
        return Start::KeptOut;
    }
    // Without a lock the socket is the claim, so it is made at once: a start
    // a moment later (a double click) finds this one however far it has set
    // itself up, instead of running beside it.
    listen();
    return Start::OnlyCopy;
}

FileLock::Result SingleInstance::claim()
{
    return lock_.tryLock();
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments, int findMs, int answerMs)
{
    QLocalSocket socket;
    if (!connectWithin(socket, serverName_, findMs)) {
        return HandOver::NoneRunning;
    }
    socket.write(encodeArguments(arguments));
    const bool answered = answeredWithin(socket, answerMs);
    socket.abort();
    return answered ? HandOver::Answered : HandOver::Unanswered;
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
    // This run holds the folder, or found nobody answering on the socket: a
    // socket file there is a killed run's.
    QLocalServer::removeServer(serverName_);
    return server_->listen(serverName_);
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf(endOfMessage);
            if (end < 0 && buffer->size() <= maximumMessageSize) {
                return;
            }
            if (end < 0 || end > maximumMessageSize) {
                buffer->clear();
                socket->abort();
                return;
            }
            const QStringList arguments = decodeArguments(buffer->left(end));
            buffer->clear();
            // Answered before the arguments are acted on, so that what they
            // open does not keep the later start waiting.
            socket->write(answer);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT argumentsReceived(arguments);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
