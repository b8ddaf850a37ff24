#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// Who holds a name in Linux's abstract socket namespace, asked of the kernel
// without connecting: a name can be held by a socket that listens, by one that
// only bound it, or by one whose queue is full, and none of them answers a
// connect with its owner.
namespace AbstractSocketOwner {

// The user who made the socket bound to `name`; nothing when no socket has
// the name or the system does not say.
std::optional<uid_t> of(const QString& name);

} // namespace AbstractSocketOwner
