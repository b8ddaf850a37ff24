#include "DeflatedArchive.h"
#include "PeakMemory.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <xlsxwriter.h>
#include <zlib.h>

namespace {

constexpr int kRows = 50000;
constexpr int kColumns = 10;

// A roster-like table: numbers, names, phone numbers, dates and notes.
const SheetRows& benchTable() {
    static const SheetRows rows = [] {
        SheetRows table;
        table.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            QStringList row;
            row.reserve(kColumns);
            row << QString::number(2024000000 + r) << QStringLiteral("学生%1").arg(r)
                << (r % 2 ? QStringLiteral("男") : QStringLiteral("女")) << QString::number(13800000000LL + r)
                << QStringLiteral("2010-%1-%2").arg(r % 12 + 1).arg(r % 28 + 1)
                << QStringLiteral("三年级二班") << QString::number(60 + r % 41)
                << QStringLiteral("备注 & <说明> %1").arg(r) << QStringLiteral("家长%1").arg(r % 997)
                << QString::number(r * 0.5);
            table.append(row);
        }
        return table;
    }();
    return rows;
}

// The same table as UTF-8, the form libxlsxwriter takes, made before any
// timing so the comparison leaves the conversion to our side.
const std::vector<std::vector<std::string>>& benchTableUtf8() {
    static const std::vector<std::vector<std::string>> rows = [] {
        std::vector<std::vector<std::string>> table;
        for (const QStringList& row : benchTable()) {
            std::vector<std::string>& out = table.emplace_back();
            for (const QString& cell : row) {
                out.push_back(cell.toStdString());
            }
        }
        return table;
    }();
    return rows;
}

QTemporaryDir& benchFolder() {
    static QTemporaryDir folder;
    return folder;
}

QString benchPath(const char* name) {
    return benchFolder().filePath(QString::fromLatin1(name));
}

// The thread's processor time: on a machine shared with other work, wall
// time would measure the others as much as the code under test.
double millisecondsOf(const std::function<void()>& work) {
    auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// The whole process's peak resident memory while `work` runs, and how far it
// rose above where it stood before.
void reportPeak(benchmark::State& state, const std::function<void()>& work) {
    PeakMemory::reset();
    const double before = PeakMemory::peakMiB();
    work();
    const double peak = PeakMemory::peakMiB();
    state.counters["peak_MiB"] = peak;
    state.counters["rise_MiB"] = peak - before;
}

void writeOurs(const QString& path) {
    const QByteArray workbook = ExcelIO::writeXLSX(QStringLiteral("学生名单"), benchTable());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(workbook) != workbook.size()) {
        qFatal("cannot write the benchmark workbook");
    }
}

void writeWithLibxlsxwriter(const QString& path, bool constantMemory) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray name = path.toUtf8();
    lxw_workbook* workbook = workbook_new_opt(name.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "学生名单");
    const auto& rows = benchTableUtf8();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                   rows[r][c].c_str(), nullptr);
        }
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        qFatal("libxlsxwriter could not write the benchmark workbook");
    }
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The peak resident memory of a process that only reads the file.
double aloneReadPeakMiB(const QString& path) {
    QProcess reader;
    reader.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivora_read_peak"), {path});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
        return -1;
    }
    return reader.readAllStandardOutput().split(' ').first().toDouble();
}

// zlib's share of reading a workbook: inflating (or, for a stored entry,
// checking) its worksheet entry and nothing else.
double zlibMilliseconds(const QByteArray& workbook) {
    for (const ZipEntryInfo& entry : ZipReader::centralDirectoryEntries(workbook)) {
        if (entry.path != u"xl/worksheets/sheet1.xml") {
            continue;
        }
        const char* data = workbook.constData() + entry.dataOffset;
        if (entry.method == 0) {
            return millisecondsOf([&] {
                benchmark::DoNotOptimize(
                    crc32_z(0, reinterpret_cast<const Bytef*>(data), entry.compressedSize));
            });
        }
        return millisecondsOf([&] {
            benchmark::DoNotOptimize(
                DeflatedArchive::inflateWithZlib(data, entry.compressedSize, entry.uncompressedSize));
        });
    }
    qFatal("the benchmark workbook has no worksheet");
}

// While it lives, memory freed by one iteration stays with the allocator for
// the next, on both sides of a comparison: on a virtual machine where a page
// touched for the first time costs tens of microseconds, that cost would
// otherwise outweigh the work being compared.
class RetainedHeap {
public:
    RetainedHeap() {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    ~RetainedHeap() {
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
    }
    RetainedHeap(const RetainedHeap&) = delete;
    RetainedHeap& operator=(const RetainedHeap&) = delete;
};

// Runs `ours` and `baseline` in every iteration and reports both and their
// ratio; the iteration's time is ours.
void compare(benchmark::State& state, const std::function<double()>& ours,
             const std::function<double()>& baseline) {
    double oursTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        const double oursMs = ours();
        baselineTotal += baseline();
        oursTotal += oursMs;
        state.SetIterationTime(oursMs / 1000);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / iterations;
    state.counters["baseline_ms"] = baselineTotal / iterations;
    state.counters["ratio"] = oursTotal / baselineTotal;
}

// The time to read the rows, not to free them afterwards.
double readBack(benchmark::State& state, const QString& path) {
    SheetRows rows;
    const double ms = millisecondsOf([&] { rows = ExcelIO::readRows(path); });
    if (rows.size() != kRows) {
        state.SkipWithError("the workbook did not read back");
    }
    return ms;
}

} // namespace

// Ours against libxlsxwriter writing the same rows to a file (its default
// mode with shared strings, then its constant-memory mode).
static void BM_WriteWorkbook50k(benchmark::State& state) {
    const bool constantMemory = state.range(0) != 0;
    benchTableUtf8();
    compare(
        state, [] { return millisecondsOf([] { writeOurs(benchPath("ours.xlsx")); }); },
        [constantMemory] {
            return millisecondsOf(
                [constantMemory] { writeWithLibxlsxwriter(benchPath("theirs.xlsx"), constantMemory); });
        });
    reportPeak(state, [] { writeOurs(benchPath("ours.xlsx")); });
}
BENCHMARK(BM_WriteWorkbook50k)
    ->ArgName("libxlsxwriter_constant_memory")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Reading a workbook back through the import entry, against zlib alone on
// its worksheet entry: ours (stored, so zlib only checks it), and
// libxlsxwriter's (compressed) in both its modes.
static void BM_ReadWorkbook50k(benchmark::State& state) {
    const QString path = benchPath("read.xlsx");
    if (state.range(0) == 0) {
        writeOurs(path);
    } else {
        writeWithLibxlsxwriter(path, state.range(0) == 2);
    }
    const QByteArray workbook = fileBytes(path);
    {
        const RetainedHeap retained;
        compare(
            state, [&] { return readBack(state, path); }, [&] { return zlibMilliseconds(workbook); });
    }
    // A reader that has never run before, pages touched for the first time
    state.counters["first_run_ms"] = readBack(state, path);
    reportPeak(state, [&] { readBack(state, path); });
    state.counters["alone_peak_MiB"] = aloneReadPeakMiB(path);
}
BENCHMARK(BM_ReadWorkbook50k)
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Ours, stored, against zlib inflating the same worksheet had it been
// compressed: the stricter measure for a stored workbook.
static void BM_ReadWorkbook50kAgainstInflatingItsSheet(benchmark::State& state) {
    const QString path = benchPath("read.xlsx");
    writeOurs(path);
    const QByteArray sheet =
        ZipReader::extract(fileBytes(path)).value(QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray compressed = DeflatedArchive::deflate(sheet);
    const RetainedHeap retained;
    compare(
        state, [&] { return readBack(state, path); },
        [&] {
            return millisecondsOf([&] {
                benchmark::DoNotOptimize(DeflatedArchive::inflateWithZlib(compressed.constData(),
                                                                          compressed.size(), sheet.size()));
            });
        });
}
BENCHMARK(BM_ReadWorkbook50kAgainstInflatingItsSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

// A worksheet that inflates to 1 GiB from about 1 MB of file. Arg 0: its
// headers say so (as zip tools write them); arg 1: they claim just under the
// part limit and the stream runs on beyond it.
static void BM_RefuseZipBomb(benchmark::State& state) {
    const bool understated = state.range(0) != 0;
    const QByteArray head =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    const QByteArray unit =
        understated ? QByteArray("<row r=\"1\"></row>") : QByteArray("<row><c><v>1</v></c></row>");
    const qint64 count = (qint64(1) << 30) / unit.size();
    const QByteArray bomb = DeflatedArchive::repeatedWorksheet(head, unit, count, "</sheetData></worksheet>",
                                                               understated ? (255u << 20) : 0);
    const QString path = benchPath("bomb.xlsx");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bomb);
    file.close();
    auto refuse = [&] {
        try {
            ExcelIO::readRows(path);
            state.SkipWithError("the bomb was read");
        } catch (const ExcelIOError& error) {
            if (error.errorCase() != ExcelIOError::Case::unzipFailed) {
                state.SkipWithError("the bomb was refused with the wrong text");
            }
        }
    };
    for (auto _ : state) {
        refuse();
    }
    state.counters["file_MiB"] = static_cast<double>(bomb.size()) / (1 << 20);
    reportPeak(state, refuse);
}
BENCHMARK(BM_RefuseZipBomb)->ArgName("understated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadCsv50k(benchmark::State& state) {
    const QByteArray csv = ExcelIO::writeCSV(benchTable());
    for (auto _ : state) {
        const SheetRows rows = ExcelIO::readCSV(csv);
        if (rows.size() != kRows) {
            state.SkipWithError("CSV did not read back");
        }
    }
}
BENCHMARK(BM_ReadCsv50k)->Unit(benchmark::kMillisecond);
