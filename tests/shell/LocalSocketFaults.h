#pragma once

// Makes this process meet the local sockets of a loaded or locked-down
// machine. Only the program's own instance socket is slowed; Qt's other
// sockets (the session bus) are left alone.
namespace LocalSocketFaults {

// Every connect to the instance socket takes 300 ms and then finds its
// queue full, as on a machine too busy to accept in time.
void simulateSlowConnect();
// No local socket can be made at all, as in a sandbox that forbids them.
void simulateNoSockets();

} // namespace LocalSocketFaults
