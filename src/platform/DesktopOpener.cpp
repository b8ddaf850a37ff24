#include "platform/DesktopOpener.h"

#include "platform/DesktopApplications.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace DesktopOpener {

void open(const QString& path, QObject* context, std::function<void()> failed)
{
    QPointer<QObject> guard(context);
    auto fail = [guard, failed = std::move(failed)] {
        if (guard && failed) {
            failed();
        }
    };
    if (!DesktopApplications::canOpen(path)) {
        fail();
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            fail();
        }
        return;
    }
    // xdg-open answers whether a program took the file; on a bare desktop it
    // waits for that program. It is not tied to this program's pipes, so the
    // program it started lives on when Kivora quits.
    auto* process = new QProcess(qApp);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode != 0) {
                             fail();
                         }
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, fail](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             fail();
                             process->deleteLater();
                         }
                     });
    process->start(opener, {path});
}

} // namespace DesktopOpener
