#include "platform/DesktopOpener.h"

#include "platform/DesktopApplications.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// What the caller hears of the desktop's answer: `answered` whatever it is,
// then `failed`, only while `context` lives, when no program took the target.
struct Answer {
    QPointer<QObject> context;
    std::function<void()> failed;
    std::function<void()> answered;

    void operator()(bool opened) const
    {
        if (answered) {
            answered();
        }
        if (!opened && context && failed) {
            failed();
        }
    }
};

// Hands `target` (a path or a link) to the desktop's opener.
void handOver(const QString& target, const QUrl& url, const Answer& answer)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        answer(QDesktopServices::openUrl(url));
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
                     [process, answer](int exitCode, QProcess::ExitStatus status) {
                         answer(status != QProcess::NormalExit || exitCode == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answer](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             answer(false);
                             process->deleteLater();
                         }
                     });
    process->start(opener, {target});
}

} // namespace

namespace DesktopOpener {

void open(const QString& path, QObject* context, std::function<void()> failed, std::function<void()> answered)
{
    const Answer answer{context, std::move(failed), std::move(answered)};
    if (!DesktopApplications::canOpen(path)) {
        answer(false);
        return;
    }
    handOver(path, QUrl::fromLocalFile(path), answer);
}

void openUrl(const QUrl& url, QObject* context, std::function<void()> failed, std::function<void()> answered)
{
    if (url.isLocalFile()) {
        open(url.toLocalFile(), context, std::move(failed), std::move(answered));
        return;
    }
    handOver(url.toString(QUrl::FullyEncoded), url, Answer{context, std::move(failed), std::move(answered)});
}

} // namespace DesktopOpener
