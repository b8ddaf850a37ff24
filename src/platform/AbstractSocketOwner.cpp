/*
 * Finds the user behind an abstract Unix socket name by asking the kernel's socket diagnostics
 * over netlink. The lookup requests a dump of Unix sockets in two states, walks the replies
 * message by message, and checks each socket's attributes until one matches. A failed call, an
 * error reply and the end of the dump all give no owner.
 */
#include "platform/AbstractSocketOwner.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Closes the descriptor on each way out of the lookup, including a match found before the dump has
// ended.
struct Descriptor {
    int value;
    ~Descriptor()
    {
        if (value >= 0) {
            ::close(value);
        }
    }
};

// The owner a socket's description names, when that socket is a stream
// socket bound to the abstract `name` (a zero byte, then the name).
std::optional<uid_t> ownerIfNamed(const nlmsghdr* message, const QByteArray& name)
{
    const auto* socket = static_cast<const unix_diag_msg*>(NLMSG_DATA(message));
    if (socket->udiag_type != SOCK_STREAM) {
        return std::nullopt;
    }
    // What remains after the netlink header and the fixed part is the attribute list; RTA_NEXT
    // counts this length down as it advances.
    auto length = int(message->nlmsg_len) - int(NLMSG_LENGTH(sizeof(*socket)));
    // Name and owner arrive as separate attributes, so both are gathered first and the decision
    // waits until the loop ends.
    bool named = false;
    std::optional<uid_t> owner;
    for (auto* attribute = reinterpret_cast<const rtattr*>(socket + 1); RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attribute));
        const auto size = qsizetype(RTA_PAYLOAD(attribute));
        if (attribute->rta_type == UNIX_DIAG_NAME) {
            // The payload length counts the leading zero byte: the name "abc" must arrive as 4
            // bytes. Comparing the size first keeps memcmp inside the payload and rules out longer
            // names that merely start the same.
            named = size == name.size() + 1 && data[0] == '\0' &&
                    std::memcmp(data + 1, name.constData(), size_t(name.size())) == 0;
        } else if (attribute->rta_type == UNIX_DIAG_UID && size >= qsizetype(sizeof(std::uint32_t))) {
            std::uint32_t uid = 0;
            std::memcpy(&uid, data, sizeof(uid));
            owner = uid_t(uid);
        }
    }
    return named ? owner : std::nullopt;
}

} // namespace

std::optional<uid_t> AbstractSocketOwner::of(const QString& name)
{
    const Descriptor netlink{::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)};
    if (netlink.value < 0) {
        return std::nullopt;
    }
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } query{};
    // The rest of the query stays zero from its initializer, so only the fields set here narrow
    // the dump.
    query.header.nlmsg_len = sizeof(query);
    query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    query.request.sdiag_family = AF_UNIX;
    // The socket that holds a name listens or has only bound it; the
    // connections a listener accepted carry its name too, but not its owner.
    query.request.udiag_states = (1U << TCP_LISTEN) | (1U << TCP_CLOSE);
    query.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    if (::send(netlink.value, &query, sizeof(query), 0) != ssize_t(sizeof(query))) {
        return std::nullopt;
    }
    const QByteArray encoded = QFile::encodeName(name);
    // Aligned for nlmsghdr because the headers are read in place through casts.
    alignas(nlmsghdr) char buffer[32 * 1024];
    // A dump can span several datagrams, each holding several messages, so receiving goes on until
    // a match or a closing message.
    for (;;) {
        const ssize_t received = ::recv(netlink.value, buffer, sizeof(buffer), 0);
        // A signal that interrupts the wait is no failure; the same receive is tried again.
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return std::nullopt;
        }
        auto length = int(received);
        for (auto* message = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(message, length);
             message = NLMSG_NEXT(message, length)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                return std::nullopt;
            }
            if (const std::optional<uid_t> owner = ownerIfNamed(message, encoded)) {
                return owner;
            }
        }
    }
}
