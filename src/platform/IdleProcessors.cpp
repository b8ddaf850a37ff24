#include "platform/IdleProcessors.h"

#include <QFile>
#include <QList>
#include <QThread>
#include <optional>
#include <sched.h>

namespace {

struct ProcessorTicks {
    double idle = 0;
    double total = 0;
    int processors = 0;
};

// The processors this thread may run on; a program pinned to some of them
// cannot use the others however idle they are.
std::optional<cpu_set_t> allowedProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return std::nullopt;
    }
    return allowed;
}

// The "cpuN" lines of the allowed processors, summed: user nice system idle
// iowait irq softirq steal ...; idle and iowait count as idle.
std::optional<ProcessorTicks> readProcessorTicks(const std::optional<cpu_set_t>& allowed)
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    ProcessorTicks ticks;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        if (!line.startsWith("cpu") || line.startsWith("cpu ")) {
            continue;
        }
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool numbered = false;
        const int processor = fields.first().mid(3).toInt(&numbered);
        if (!numbered || fields.size() < 6 || (allowed && !CPU_ISSET(processor, &*allowed))) {
            continue;
        }
        for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
            ticks.total += fields[i].toDouble();
        }
        ticks.idle += fields[4].toDouble() + fields[5].toDouble();
        ++ticks.processors;
    }
    if (ticks.processors == 0) {
        return std::nullopt;
    }
    return ticks;
}

} // namespace

namespace IdleProcessors {

double sampled(std::chrono::milliseconds window)
{
    const std::optional<cpu_set_t> allowed = allowedProcessors();
    const std::optional<ProcessorTicks> before = readProcessorTicks(allowed);
    QThread::msleep(static_cast<unsigned long>(window.count()));
    const std::optional<ProcessorTicks> after = readProcessorTicks(allowed);
    if (!before || !after || after->total <= before->total) {
        return 0;
    }
    return after->processors * (after->idle - before->idle) / (after->total - before->total);
}

} // namespace IdleProcessors
