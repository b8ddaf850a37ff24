// Starts the program as its own executable does, on the data folder that
// KIVORA_HOME names, and prints "mapped" and the processor time it has used
// so far, in milliseconds, once its main window has been shown on the screen
// and painted for the first time; then quits.
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <sys/resource.h>

namespace {

double processorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class FirstExposure : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || seen_ || !watched->isWindowType()) {
            return false;
        }
        const AppDelegate* delegate = AppDelegate::shared();
        auto* window = static_cast<QWindow*>(watched);
        if (!delegate || !delegate->window() || delegate->window()->windowHandle() != window ||
            !window->isExposed()) {
            return false;
        }
        seen_ = true;
        // Queued, so the window has painted what the exposure asked for.
        QTimer::singleShot(0, qApp, [] {
            std::printf("mapped %.1f\n", processorMilliseconds());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstExposure exposure;
    app.installEventFilter(&exposure);
    return AppDelegate::run(app);
}
