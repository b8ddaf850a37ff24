/*
 * Ties a photo picker and a photo strip to one editor: picked images land in the strip, and
 * storing hands its fresh images to the file store under the owner's and record's ids. The
 * constructor must run build() before setStoredPaths(), which already uses the strip.
 */
#include "ui_kit/RecordPhotos.h"

#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/PhotoStripView.h"

#include <QPointer>

void RecordPhotos::build(TextReading reading)
{
    picker_ = new ImagePickHelper(editor_, std::move(reading));
    // The path lookup captures the store rather than `this`, so it depends only on the store
    // outliving the strip.
    const PhotoFileStore& files = files_;
    strip_ = new PhotoStripView(
        look_.maximumPhotos, look_.addTitle, look_.namePrefix,
        [&files](const QString& storedPath) { return files.absolutePath(storedPath).value_or(QString()); },
        editor_);
    strip_->onAdd = [this] { presentChooser(); };
    strip_->onOpen = [this](int index) { open(index); };
}

void RecordPhotos::setStoredPaths(const QStringList& paths)
{
    strip_->setStoredPaths(paths);
}

int RecordPhotos::count() const
{
    return strip_->count();
}

void RecordPhotos::presentChooser()
{
    // The strip may be destroyed before an image arrives; the QPointer is then null and the image
    // is dropped.
    picker_->presentChooser(editor_, look_.chooserTitle, look_.chooserMessage, false, {}, {},
                            [strip = QPointer<PhotoStripView>(strip_)](const QImage& image) {
                                if (strip) {
                                    strip->append(image);
                                }
                            });
}

bool RecordPhotos::append(const QImage& image)
{
    return strip_->append(image);
}

void RecordPhotos::open(int index)
{
    strip_->openViewer(index);
}

QStringList RecordPhotos::storeFresh(const QString& ownerId, const QString& recordId)
{
    return strip_->storeFresh(
        [this, &ownerId, &recordId](const QImage& image) { return files_.save(image, ownerId, recordId); });
}
