// Opens 错题本 as the teacher does, waits while the teacher picks a photo and
// until the engine the screen started to load is ready, then reads the bench
// page three times as the screens do. Prints the first time, the mean of the
// two later ones and the time from opening to a ready engine, in milliseconds.
#include "BenchHome.h"
#include "OCRBenchPage.h"
#include "mistakes/MistakeListViewController.h"
#include "mistakes/MistakeOCR.h"
#include "ui_kit/NavigationController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// From opening the notebook to a picked photo: "+", "图片识字", the file dialog.
constexpr qint64 kTeacherPauseMs = 3000;

double timedReading(const QImage& page)
{
    QElapsedTimer timer;
    timer.start();
    OCRBenchPage::recognizeAsTheScreensDo(page);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    freshClassWithStudents(5);
    const QImage page = OCRBenchPage::image();

    NavigationController navigation(new MistakeListViewController);
    navigation.resize(1000, 760);
    navigation.show();
    QElapsedTimer pause;
    pause.start();
    qint64 readyMs = -1;
    MistakeOCR::prepare([&] { readyMs = pause.elapsed(); });
    while (pause.elapsed() < kTeacherPauseMs || readyMs < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    const double first = timedReading(page);
    const double later = (timedReading(page) + timedReading(page)) / 2;
    std::printf("%.0f %.0f %lld\n", first, later, readyMs);
    return 0;
}
