/*
 * Measures peak resident memory through Linux's /proc files; call reset() before the operation and
 * peakMiB() after it.
 */
#include "PeakMemory.h"

#include <QFile>
#include <malloc.h>

namespace PeakMemory {

void reset() {
    malloc_trim(0); // memory freed earlier no longer counts as resident
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The kernel gives the value in kB after the six-character label, so 2048 kB becomes
            // 2.0.
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

} // namespace PeakMemory
