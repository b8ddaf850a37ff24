#include "platform/IdleProcessors.h"

#include <QFile>
#include <QList>
#include <QThread>
#include <optional>

namespace {

struct ProcessorTicks {
    double idle = 0;
    double total = 0;
    int processors = 0;
};

// The summed "cpu" line: user nice system idle iowait irq softirq steal ...;
// idle and iowait count as idle. Each "cpuN" line is one processor.
std::optional<ProcessorTicks> readProcessorTicks()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::optional<ProcessorTicks> ticks;
    int processors = 0;
    for (const QByteArray& line : stat.readAll().split('\n')) {
        if (line.startsWith("cpu ")) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 6) {
                return std::nullopt;
            }
            ticks = ProcessorTicks{};
            for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
                ticks->total += fields[i].toDouble();
            }
            ticks->idle = fields[4].toDouble() + fields[5].toDouble();
        } else if (line.startsWith("cpu")) {
            ++processors;
        }
    }
    if (ticks) {
        ticks->processors = processors;
    }
    return ticks;
}

} // namespace

namespace IdleProcessors {

double sampled(std::chrono::milliseconds window)
{
    const std::optional<ProcessorTicks> before = readProcessorTicks();
    QThread::msleep(static_cast<unsigned long>(window.count()));
    const std::optional<ProcessorTicks> after = readProcessorTicks();
    if (!before || !after || after->total <= before->total) {
        return 0;
    }
    return after->processors * (after->idle - before->idle) / (after->total - before->total);
}

} // namespace IdleProcessors
