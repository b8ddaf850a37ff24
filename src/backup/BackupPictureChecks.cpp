#include "backup/BackupPictureChecks.h"

#include "backup/BackupFormat.h"
#include "platform/JpegMarkers.h"

#include <QThread>
#include <algorithm>
#include <memory>

namespace {

constexpr int kMostThreads = 4;
// What waits at once besides the checks running: a few photos, and never
// more bytes than this unless a single photo is larger.
constexpr qint64 kMostWaitingBytes = 64 * 1024 * 1024;

// A baseline JPEG is checked at an eighth of its size; a progressive one, as
// any other picture, takes memory after its whole size.
bool decodesSmall(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF") && !JpegMarkers::isProgressive(bytes);
}

} // namespace

BackupPictureChecks::BackupPictureChecks(HandBack handBack)
    : handBack_(std::move(handBack))
{
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostThreads));
}

BackupPictureChecks::~BackupPictureChecks()
{
    pool_.waitForDone();
}

void BackupPictureChecks::add(Photo photo)
{
    if (!decodesSmall(photo.bytes)) {
        finish();
        photo.usable = BackupFormat::isUsablePicture(photo.bytes);
        handBack_(photo);
        return;
    }
    const qsizetype mostWaiting = 2 * qsizetype(pool_.maxThreadCount());
    while (!waiting_.empty() && (qsizetype(waiting_.size()) >= mostWaiting ||
                                 waitingBytes_ + photo.bytes.size() > kMostWaitingBytes)) {
        handBackOldest();
    }
    auto check = std::make_shared<std::packaged_task<bool()>>(
        [bytes = photo.bytes] { return BackupFormat::isUsablePicture(bytes); });
    std::future<bool> usable = check->get_future();
    pool_.start([check] { (*check)(); });
    waitingBytes_ += photo.bytes.size();
    waiting_.emplace_back(std::move(photo), std::move(usable));
}

void BackupPictureChecks::finish()
{
    while (!waiting_.empty()) {
        handBackOldest();
    }
}

void BackupPictureChecks::handBackOldest()
{
    auto [photo, usable] = std::move(waiting_.front());
    waiting_.pop_front();
    waitingBytes_ -= photo.bytes.size();
    photo.usable = usable.get();
    handBack_(photo);
}
