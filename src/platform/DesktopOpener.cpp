#include "platform/DesktopOpener.h"

#include "platform/DesktopApplications.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// `failed`, run only while `context` lives.
std::function<void()> whileAlive(QObject* context, std::function<void()> failed)
{
    return [guard = QPointer<QObject>(context), failed = std::move(failed)] {
        if (guard && failed) {
            failed();
        }
    };
}

// Hands `target` (a path or a link) to the desktop's opener.
void handOver(const QString& target, const QUrl& url, const std::function<void()>& fail)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url)) {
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
    process->start(opener, {target});
}

} // namespace

namespace DesktopOpener {

void open(const QString& path, QObject* context, std::function<void()> failed)
{
    const std::function<void()> fail = whileAlive(context, std::move(failed));
    if (!DesktopApplications::canOpen(path)) {
        fail();
        return;
    }
    handOver(path, QUrl::fromLocalFile(path), fail);
}

void openUrl(const QUrl& url, QObject* context, std::function<void()> failed)
{
    if (url.isLocalFile()) {
        open(url.toLocalFile(), context, std::move(failed));
        return;
    }
    handOver(url.toString(QUrl::FullyEncoded), url, whileAlive(context, std::move(failed)));
}

} // namespace DesktopOpener
