#include "shell/SingleInstance.h"

#include "platform/AbstractSocketOwner.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A later start sends a few paths; anything larger is not ours.
constexpr qint64 maximumMessageSize = 64 * 1024;
constexpr unsigned long retryPauseMs = 50;
constexpr int pendingConnections = 50;
// Ends each message (compact JSON has no line break of its own).
constexpr char endOfMessage = '\n';
// The running copy's whole answer to the arguments, and the later start's
// word that it heard the answer in time and leaves its file to the running
// copy. A start that gave up first never sends that word: the copy, stopped
// or busy until then, drops what that start carried, since the teacher was
// told it was not taken.
const QByteArray answer = QByteArrayLiteral("ok\n");
const QByteArray takenOver = QByteArrayLiteral("go\n");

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

// Anyone may take a name in the abstract namespace, and the socket of
// another user's process answers no connect of ours, whether it listens or
// not: waiting on it could only end in blaming a copy that is not there.
bool heldByAnotherUser(const QString& name)
{
    const std::optional<uid_t> owner = AbstractSocketOwner::of(name);
    return owner && *owner != ::geteuid();
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(qMax<qint64>(deadline.remainingTime(), 0));
}

// Every user can reach a name in the abstract namespace: only the user's own
// processes may hand files to the running copy, or be handed the teacher's.
bool peerIsThisUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::geteuid();
}

// A listening socket under `name` in the abstract namespace, made here rather
// than by QLocalServer so that a name another process has is told apart from
// a socket that cannot be made at all. The address is measured as
// QLocalSocket measures the one it connects to: no terminating zero.
int listeningSocket(const QString& name, SingleInstance::Listen& outcome)
{
    const QByteArray encoded = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, encoded.constData(), size_t(encoded.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(encoded.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        outcome = SingleInstance::Listen::Failed;
        return -1;
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        outcome = errno == EADDRINUSE ? SingleInstance::Listen::InUse : SingleInstance::Listen::Failed;
        ::close(descriptor);
        return -1;
    }
    if (::listen(descriptor, pendingConnections) != 0) {
        outcome = SingleInstance::Listen::Failed;
        ::close(descriptor);
        return -1;
    }
    outcome = SingleInstance::Listen::Listening;
    return descriptor;
}

} // namespace

QString SingleInstance::serverName(const QString& dataFolder)
{
    // Named after the folder itself rather than a path to it: a symbolic
    // link, ".." or a second mount of the folder all lead to the same name.
    // The numbers may change between boots, when no copy is left to find.
    struct stat folder {};
    QByteArray identity;
    if (::stat(QFile::encodeName(dataFolder).constData(), &folder) == 0) {
        identity =
            QByteArray::number(quint64(folder.st_dev)) + ':' + QByteArray::number(quint64(folder.st_ino));
    } else {
        identity = QFile::encodeName(QFileInfo(dataFolder).absoluteFilePath());
    }
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QStringLiteral("kivora-instance-") + QString::fromLatin1(hash.toHex().left(32));
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , serverName_(serverName(dataFolder))
    , lock_(dataFolder + QStringLiteral("/.kivora-instance.lock"))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start(const QStringList& arguments, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // Unless another copy holds the lock, the socket's name decides: the
        // holder of the lock makes it at once, and without a lock the start
        // that makes it first is the running copy.
        if (claim() != FileLock::Result::Held) {
            switch (listen()) {
            case Listen::Listening:
                return Start::OnlyCopy;
            case Listen::Failed:
                lock_.unlock();
                return Start::Unlistened;
            case Listen::InUse:
                break;
            }
        }
        if (heldByAnotherUser(serverName_)) {
            lock_.unlock();
            return Start::NameTaken;
        }
        switch (handOver(arguments, remainingMs(deadline))) {
        case HandOver::Answered:
            lock_.unlock();
            return Start::HandedOver;
        case HandOver::Unanswered:
            lock_.unlock();
            return Start::KeptOut;
        case HandOver::NoneRunning:
        case HandOver::Gone:
            break;
        }
        // The copy found has not made its socket yet, or has just ended:
        // another look settles which.
        if (deadline.hasExpired()) {
            lock_.unlock();
            return Start::KeptOut;
        }
        QThread::msleep(retryPauseMs);
    }
}

FileLock::Result SingleInstance::claim()
{
    return lock_.tryLock();
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments, int answerMs)
{
    const QDeadlineTimer deadline(answerMs);
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(remainingMs(deadline))) {
        // A connect still under way has found a copy too busy to take it;
        // only one that failed found none.
        return socket.state() == QLocalSocket::ConnectingState ? HandOver::Unanswered : HandOver::NoneRunning;
    }
    if (!peerIsThisUser(socket.socketDescriptor())) {
        return HandOver::Unanswered;
    }
    socket.write(encodeArguments(arguments));
    QByteArray reply;
    while (!reply.contains(endOfMessage)) {
        if (!socket.waitForReadyRead(remainingMs(deadline))) {
            return socket.state() == QLocalSocket::ConnectedState ? HandOver::Unanswered : HandOver::Gone;
        }
        reply += socket.readAll();
    }
    if (reply != answer) {
        return HandOver::Unanswered;
    }
    socket.write(takenOver);
    socket.flush();
    return HandOver::Answered;
}

SingleInstance::Listen SingleInstance::listen()
{
    if (server_) {
        return Listen::Listening;
    }
    Listen outcome = Listen::Failed;
    const int descriptor = listeningSocket(serverName_, outcome);
    if (descriptor < 0) {
        return outcome;
    }
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    if (!server_->listen(qintptr(descriptor))) {
        ::close(descriptor);
        delete server_;
        server_ = nullptr;
        return Listen::Failed;
    }
    return Listen::Listening;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    auto arguments = std::make_shared<std::optional<QStringList>>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer, arguments] {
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
        const QByteArray message = buffer->left(end + 1);
        buffer->remove(0, end + 1);
        if (!*arguments) {
            *arguments = decodeArguments(message.chopped(1));
            // Answered before the arguments are acted on, so that what they
            // open does not keep the later start waiting.
            socket->write(answer);
            socket->flush();
            return;
        }
        const QStringList handed = **arguments;
        socket->disconnectFromServer();
        if (message == takenOver) {
            Q_EMIT argumentsReceived(handed);
        }
    });
}
