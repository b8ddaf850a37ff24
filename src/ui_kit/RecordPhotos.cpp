#include "ui_kit/RecordPhotos.h"

#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/PhotoStripView.h"

#include <QPointer>

RecordPhotos::RecordPhotos(QWidget* editor, const PhotoFileStore& files, const QString& ownerId,
                           const QString& recordId, std::function<std::optional<QStringList>()> storedPhotos,
                           const Look& look, TextReading reading)
    : editor_(editor)
    , files_(files)
    , unsaved_(files, ownerId, recordId, std::move(storedPhotos))
    , look_(look)
    , picker_(new ImagePickHelper(editor, std::move(reading)))
    , strip_(new PhotoStripView(
          look.maximumPhotos, look.addTitle, look.namePrefix,
          [&files](const QString& storedPath) { return files.absolutePath(storedPath).value_or(QString()); },
          editor))
{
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
