/*
 * Reads and resets the process's memory figures through the Linux /proc files, giving -1 where a
 * figure cannot be read.
 */
#include "BenchMemory.h"

#include <QFile>
#include <QRegularExpression>

#include <malloc.h>

namespace BenchMemory {

void resetPeak()
{
    // "5" resets the high-water mark of the resident set (Linux 4.0 and later).
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // A failed open is passed over, and the peak then still includes earlier use.
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

namespace {

double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // A line "VmHWM:   204800 kB" yields 204800 and so 200, since these kB are units of 1,024
    // bytes.
    const QRegularExpression line(QString::fromLatin1(field) + QStringLiteral(":\\s+(\\d+) kB"));
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

} // namespace

double peakMegabytes()
{
    return statusMegabytes("VmHWM");
}

double residentMegabytes()
{
    malloc_trim(0);
    return statusMegabytes("VmRSS");
}

} // namespace BenchMemory
