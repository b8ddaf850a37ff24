// Reads one spreadsheet file through the import entry and prints the peak
// resident memory of the whole process in MiB: what an import of that file
// needs, with nothing else in the process.
#include "spreadsheet/ExcelIO.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kivora_read_peak <file>\n");
        return 2;
    }
    const SheetRows rows = ExcelIO::readRows(QString::fromLocal8Bit(argv[1]));
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            std::printf("%.1f %lld\n", line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0,
                        static_cast<long long>(rows.size()));
        }
    }
    return 0;
}
