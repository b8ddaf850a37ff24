#include "backup/BackupIncoming.h"

#include "backup/AppBackupViewController.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/PrivateFileCopy.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/ProgressOverlay.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SimpleAlert.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kRevealAttempts = 25;
constexpr int kRevealIntervalMs = 250;

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("mainWindow") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

AppBackupViewController* backupOnView()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        for (AppBackupViewController* screen : top->findChildren<AppBackupViewController*>()) {
            if (screen->isVisible()) {
                return screen;
            }
        }
    }
    return nullptr;
}

// What the teacher is answering or waiting on: an alert or a prompt, or the
// veil of long work (an import among them, whose end drops the backup screen).
// A question about a new file shown over it would stand on another question,
// or be left without its screen, its buttons doing nothing.
QWidget* windowBusyWith()
{
    if (QDialog* question = SimpleAlert::openQuestion()) {
        return question;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        for (ProgressOverlay* veil : top->findChildren<ProgressOverlay*>()) {
            if (veil->isVisible()) {
                return veil;
            }
        }
    }
    return nullptr;
}

// The file dialog and the share sheet make way for the preview.
void closeOpenPickers()
{
    ShareSheet::closeAll();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

std::shared_ptr<PickedFile> copyIncoming(const QUrl& url)
{
    const QString source = url.isLocalFile() ? url.toLocalFile() : url.toString();
    QString name = QFileInfo(source).fileName();
    if (name.isEmpty()) {
        name = QStringLiteral("backup.zip");
    }
    // A name of its own, even for the same file handed over twice in a
    // second: each copy goes with its own question.
    const QString folder = AppPaths::temporaryDirectory();
    const QString target =
        folder + QLatin1Char('/') +
        PrivateFileCopy::freeName(folder,
                                  QStringLiteral("backup_open_%1_%2").arg(Clock::nowMs() / 1000).arg(name));
    PrivateFileCopy::copy(source, target);
    return std::make_shared<PickedFile>(target, name);
}

void reveal(std::shared_ptr<PickedFile> file, int attempt)
{
    QWidget* window = mainWindow();
    if (!window) {
        if (attempt + 1 < kRevealAttempts) {
            QTimer::singleShot(kRevealIntervalMs, qApp, [file, attempt] { reveal(file, attempt + 1); });
        }
        return;
    }
    if (QWidget* busy = windowBusyWith()) {
        // Asked about once that is over, whatever comes of it.
        QObject::connect(
            busy, &QObject::destroyed, qApp, [file] { reveal(file, 0); }, Qt::QueuedConnection);
        return;
    }
    closeOpenPickers();
    if (AppBackupViewController* screen = backupOnView()) {
        screen->importPicked(file);
        return;
    }
    auto* screen = new AppBackupViewController;
    screen->showCloseButton();
    DesktopSheetPresenter::presentScreen(window, screen);
    screen->importPicked(file);
}

} // namespace

namespace BackupIncoming {

void handle(const QUrl& url)
{
    QTimer::singleShot(0, qApp, [url] {
        std::shared_ptr<PickedFile> file;
        try {
            file = copyIncoming(url);
        } catch (const KivoraError& error) {
            SimpleAlert::present(mainWindow(), QStringLiteral("无法读取备份"), error.userMessage());
            return;
        }
        reveal(file, 0);
    });
}

} // namespace BackupIncoming
