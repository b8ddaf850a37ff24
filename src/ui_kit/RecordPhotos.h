#pragma once

#include "platform/TextReading.h"
#include "storage/UnsavedPhotoSweep.h"

#include <QString>
#include <QStringList>

class ImagePickHelper;
class PhotoStripView;
class QImage;
class QWidget;

// The photos on a record's editor: the strip with its add tile, the chooser
// that picks a photo from the camera or a file, writing the fresh photos when
// the record is saved and, once the editor closes, removing the photos it
// wrote that the stored row does not list.
class RecordPhotos {
public:
    struct Look {
        int maximumPhotos = 9;
        QString addTitle;   // the strip's add tile
        QString namePrefix; // the strip's object names
        QString chooserTitle;
        QString chooserMessage;
    };

    // The photos of `record` (whose row `store` loads, whose files `files`
    // keeps) on `editor`; `reading` reads a photo's text for the editor.
    template <typename Store, typename Record>
    RecordPhotos(QWidget* editor, const PhotoFileStore& files, Store& store, const Record& record,
                 const Look& look, TextReading reading = {})
        : editor_(editor)
        , files_(files)
        , unsaved_(files, store, record)
        , look_(look)
    {
        build(std::move(reading));
        setStoredPaths(record.photos);
    }

    PhotoStripView* strip() const { return strip_; }
    ImagePickHelper* picker() const { return picker_; }
    int count() const;

    // Offers the camera or a file and adds the photo picked.
    void presentChooser();
    // False (and nothing added) when the strip is full.
    bool append(const QImage& image);
    void open(int index);
    // Writes the fresh photos and gives every stored path in order.
    QStringList storeFresh(const QString& ownerId, const QString& recordId);
    // Once the editor has closed; later calls do nothing.
    void sweep() { unsaved_.sweep(); }

private:
    // Makes the strip and the picker.
    void build(TextReading reading);
    void setStoredPaths(const QStringList& paths);

    QWidget* editor_;
    const PhotoFileStore& files_;
    UnsavedPhotoSweep unsaved_;
    Look look_;
    ImagePickHelper* picker_ = nullptr;
    PhotoStripView* strip_ = nullptr;
};
