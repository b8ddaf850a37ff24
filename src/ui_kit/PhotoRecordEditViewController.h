#pragma once

#include "ui_kit/RecordEditViewController.h"
#include "ui_kit/RecordPhotos.h"

// The editor of a record with photos (a class-building photo, a mistake): the
// record editor with the photo strip and its picker, the fresh photos written
// when the record is saved and the unsaved ones removed once it closes.
template <typename Record>
class PhotoRecordEditViewController : public RecordEditViewController<Record> {
public:
    int photoCount() const { return photos_.count(); }
    void addPhotoTap() { photos_.presentChooser(); }
    // Adds a picked photo unless the strip is full.
    void appendPhoto(const QImage& image) { photos_.append(image); }
    void openPhoto(int index) { photos_.open(index); }

    // A new record that came with photos (taken before the editor opened)
    // holds them unsaved too.
    bool hasUnsavedChanges() const override
    {
        return RecordEditViewController<Record>::hasUnsavedChanges() ||
               (this->isNew_ && !this->wroteRecord_ && photos_.count() > 0);
    }

    void viewDidDisappear() override
    {
        if (!this->navigationController()) {
            photos_.sweep();
        }
    }

protected:
    using Names = typename RecordEditViewController<Record>::Names;

    template <typename Store>
    PhotoRecordEditViewController(Record item, bool isNew, const Names& names, const PhotoFileStore& files,
                                  Store& store, const RecordPhotos::Look& look, QWidget* parent,
                                  TextReading reading = {})
        : RecordEditViewController<Record>(std::move(item), isNew, names, parent)
        , photos_(this, files, store, this->item_, look, std::move(reading))
    {
    }

    // Writes the fresh photos into the record's list.
    void storePhotos()
    {
        this->item_.photos = photos_.storeFresh(this->item_.ownerUserId, this->item_.localId);
    }

    RecordPhotos photos_;
};
