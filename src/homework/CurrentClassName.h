#pragma once

#include <QString>

// The name printed on the homework lists and the QR material: the current
// class's display name, or "本班" when there is no such class or it cannot
// be read. Read afresh at every call.
namespace CurrentClassName {

QString printed();

} // namespace CurrentClassName
