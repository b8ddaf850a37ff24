#pragma once

#include "spreadsheet/ZipEntryInfo.h"

#include <QByteArray>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <future>

// The photos of a package checked for a picture this program reads, on worker
// threads while the restore reads the next ones, and handed back in the order
// they came. A baseline JPEG decodes at an eighth of its size, so a few at
// once cost little memory; any other picture, a progressive JPEG included,
// decodes whole and is checked alone.
class BackupPictureChecks {
public:
    struct Photo {
        ZipEntryInfo entry;
        QString folder;
        QString relative;
        QByteArray bytes;
        bool usable = false;
    };
    using HandBack = std::function<void(const Photo&)>;

    explicit BackupPictureChecks(HandBack handBack);
    // Waits for the checks still running; their photos are not handed back.
    ~BackupPictureChecks();
    BackupPictureChecks(const BackupPictureChecks&) = delete;
    BackupPictureChecks& operator=(const BackupPictureChecks&) = delete;

    // Starts the check of a photo, first handing back the oldest ones while
    // too many are waiting.
    void add(Photo photo);
    // Hands back every photo still waiting.
    void finish();

private:
    void handBackOldest();

    HandBack handBack_;
    std::deque<std::pair<Photo, std::future<bool>>> waiting_;
    qint64 waitingBytes_ = 0;
    QThreadPool pool_;
};
