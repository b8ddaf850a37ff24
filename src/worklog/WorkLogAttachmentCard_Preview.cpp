/*
 * Opens an attachment in the way that suits its kind: a video in a player sheet, a memo through
 * the card's own audio player, a photo on a pushed screen, and other files through the desktop.
 * previewMedia resolves the stored path and branches from there. player_ and audioOutput_ live
 * only while a memo is loaded, and stopPlayback clears both before playMemo creates new ones.
 * Before a file goes to the desktop, openTarget swaps anything runnable for its folder.
 */
#include "platform/ThumbnailCache.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/OpenWithDesktop.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"
#include "worklog/WorkLogAttachmentCard.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogPhotoViewController.h"
#include "worklog/WorkLogVideoPlayerViewController.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QUrl>

namespace {

// Types the desktop would run rather than show.
bool isRunnable(const QString& path)
{
    static const QStringList runnable{
        QStringLiteral("application/x-executable"),    QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),       QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),    QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-executable-script"), QStringLiteral("application/x-perl"),
        QStringLiteral("text/x-python"),               QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"),          QStringLiteral("application/java-archive"),
        QStringLiteral("application/x-java-jnlp-file"), QStringLiteral("application/vnd.appimage"),
        QStringLiteral("application/x-bat"),           QStringLiteral("application/x-powershell"),
    };
    const QMimeDatabase database;
    // The type is determined once from the name and once from the content, and either match is
    // enough. A shell script renamed to notes.txt looks like plain text by name, but its first
    // line gives it away. inherits also catches types derived from a listed one.
    for (const QMimeType& type : {database.mimeTypeForFile(path, QMimeDatabase::MatchExtension),
                                  database.mimeTypeForFile(path, QMimeDatabase::MatchContent)}) {
        for (const QString& name : runnable) {
            if (type.inherits(name)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void WorkLogAttachmentCard::previewMedia(int index)
{
    if (index < 0 || index >= attachments_.size()) {
        return;
    }
    const WorkLogAttachment attachment = attachments_.at(index);
    // A path that cannot be resolved becomes empty, and the branches below treat that like a
    // missing file.
    const QString path = WorkLogMediaStore::absolutePath(attachment.path).value_or(QString());
    switch (attachment.kind) {
    case WorkLogMediaKind::Video:
        if (QFileInfo::exists(path)) {
            DesktopSheetPresenter::presentScreen(presenter(), new WorkLogVideoPlayerViewController(path), QSize(720, 520));
        } else {
            SimpleAlert::present(presenter(), QStringLiteral("无法播放"), QStringLiteral("视频文件不存在"));
        }
        break;
    case WorkLogMediaKind::Audio:
        playMemo(path);
        break;
    case WorkLogMediaKind::File:
        openFile(path);
        break;
    case WorkLogMediaKind::Photo: {
        const QImage photo = ThumbnailCache::fullImage(path);
        ViewController* screen = ViewController::owning(this);
        // The photo screen is pushed onto the navigation stack, so it needs an owning screen with
        // a controller. If that or the picture is missing, the tap has no effect and no alert is
        // shown.
        if (!photo.isNull() && screen && screen->navigationController()) {
            screen->navigationController()->push(new WorkLogPhotoViewController(photo));
        }
        break;
    }
    }
}

void WorkLogAttachmentCard::playMemo(const QString& path)
{
    // Runs before the path check, so a running memo stops even when the new one turns out to be
    // missing, and two memos never play over each other.
    stopPlayback();
    if (path.isEmpty() || !QFileInfo(path).isReadable()) {
        SimpleAlert::present(presenter(), QStringLiteral("无法播放"), QStringLiteral("语音文件不存在"));
        return;
    }
    player_ = new QMediaPlayer(this);
    // The output is a child of the player, so deleting the player in stopPlayback frees both.
    audioOutput_ = new QAudioOutput(player_);
    player_->setAudioOutput(audioOutput_);
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
    SimpleAlert::present(presenter(), QStringLiteral("播放语音"), QStringLiteral("正在播放这段备忘。"));
}

void WorkLogAttachmentCard::stopPlayback()
{
    if (player_) {
        player_->stop();
        // Deletion waits for the event loop, so the player is not destroyed inside one of its own
        // signals. Clearing the pointers at once makes a second call do nothing.
        player_->deleteLater();
        player_ = nullptr;
        audioOutput_ = nullptr;
    }
}

void WorkLogAttachmentCard::openFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        SimpleAlert::present(presenter(), QStringLiteral("无法打开"), QStringLiteral("文件不存在"));
        return;
    }
    OpenWithDesktop::open(presenter(), openTarget(path),
                          QStringLiteral("没有可以打开这个文件的程序。可以用「导出这条留痕」导出压缩包，"
                                         "在「分享」里存储下来，拷到装有相应程序的电脑上打开。"));
}

// A runnable /media/a/run.sh gives /media/a, while a document comes back unchanged. The check
// reads the content as well as the name, which is why openFile first makes sure that the file
// exists.
QString WorkLogAttachmentCard::openTarget(const QString& path)
{
    // The stored copy is owner-only and never executable; a program or
    // script is still not handed to the desktop, only its folder.
    return isRunnable(path) ? QFileInfo(path).absolutePath() : path;
}
