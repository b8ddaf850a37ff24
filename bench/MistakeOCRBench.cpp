#include "OCRBenchPage.h"
#include "mistakes/MistakeOCR.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The tesseract command on the page file with the program's languages,
// engine, page layout, resolution and spacing.
QString readWithCommand(const QString& pageFile)
{
    QProcess command;
    command.start(QStringLiteral("tesseract"),
                  {pageFile, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("chi_sim+eng"),
                   QStringLiteral("--oem"), QStringLiteral("1"), QStringLiteral("--psm"), QStringLiteral("3"),
                   QStringLiteral("--dpi"), QStringLiteral("300"), QStringLiteral("-c"),
                   QStringLiteral("preserve_interword_spaces=1")});
    command.waitForFinished(-1);
    return QString::fromUtf8(command.readAllStandardOutput());
}

double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// The page through the program, its engine loaded as after the screen opened,
// and through the command, one after the other in each iteration so both meet
// the same load. The benchmark's time is the program's; the counters give
// both per page and the characters each read right.
static void BM_MistakeOCR_PageAgainstCommand(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty()) {
        state.SkipWithError("the tesseract command is not installed");
        return;
    }
    const QImage page = OCRBenchPage::image();
    QTemporaryDir folder;
    const QString pageFile = folder.filePath(QStringLiteral("page.png"));
    page.save(pageFile);
    QEventLoop loading;
    MistakeOCR::prepare([&loading] { loading.quit(); });
    loading.exec();

    double programMs = 0;
    double commandMs = 0;
    QString programText;
    QString commandText;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        programText = OCRBenchPage::recognizeAsTheScreensDo(page);
        const double program = millisecondsSince(timer);
        timer.restart();
        commandText = readWithCommand(pageFile);
        commandMs += millisecondsSince(timer);
        programMs += program;
        state.SetIterationTime(program / 1000);
    }
    const double pages = double(state.iterations());
    state.counters["program_ms"] = programMs / pages;
    state.counters["command_ms"] = commandMs / pages;
    state.counters["program_to_command"] = programMs / commandMs;
    state.counters["right_program"] = OCRBenchPage::charactersReadRight(programText);
    state.counters["right_command"] = OCRBenchPage::charactersReadRight(commandText);
    state.counters["characters"] = OCRBenchPage::charactersReadRight(OCRBenchPage::text());
}
BENCHMARK(BM_MistakeOCR_PageAgainstCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The first recognition after 错题本 opened against the later ones, in a
// process of its own so that no engine is loaded before the screen opens.
static void BM_MistakeOCR_FirstAfterScreenOpens(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess firstUse;
        firstUse.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivora_ocr_first_use"), {});
        if (!firstUse.waitForFinished(-1) || firstUse.exitCode() != 0) {
            state.SkipWithError("kivora_ocr_first_use failed");
            return;
        }
        const QList<QByteArray> times = firstUse.readAllStandardOutput().trimmed().split(' ');
        if (times.size() != 3) {
            state.SkipWithError("kivora_ocr_first_use gave no times");
            return;
        }
        state.counters["first_ms"] = times[0].toDouble();
        state.counters["later_ms"] = times[1].toDouble();
        state.counters["first_to_later"] = times[0].toDouble() / times[1].toDouble();
        state.counters["ready_ms"] = times[2].toDouble();
        state.SetIterationTime(times[0].toDouble() / 1000);
    }
}
BENCHMARK(BM_MistakeOCR_FirstAfterScreenOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
