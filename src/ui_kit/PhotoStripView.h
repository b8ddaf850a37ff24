#pragma once

#include <QImage>
#include <QList>
#include <QScrollArea>
#include <functional>

class QHBoxLayout;

// The strip of a record's photos on its form: 108-px tiles with a "×" each,
// then an add tile while there is room. A photo is either stored (a path the
// form's photo store resolves) or fresh (picked on the form, not yet written).
// Object names start with the given prefix ("mistakePhotoThumb0",
// "mistakePhotoRemove0", "mistakePhotoAddTile").
class PhotoStripView : public QScrollArea {
    Q_OBJECT
    // What a form holds in it (FormInputs).
    Q_PROPERTY(QStringList photoKeys READ photoKeys USER true)
public:
    struct Item {
        QString storedPath;
        QImage fresh;
    };

    PhotoStripView(int maximumPhotos, const QString& addTitle, const QString& namePrefix,
                   std::function<QString(const QString& storedPath)> fileOfStored, QWidget* parent = nullptr);

    std::function<void()> onAdd;
    std::function<void(int index)> onOpen;

    const QList<Item>& items() const { return items_; }
    int count() const { return int(items_.size()); }
    void setItems(const QList<Item>& items);
    // A stored record's photos, all of them stored.
    void setStoredPaths(const QStringList& paths);
    // False (and nothing added) when the strip is full.
    bool append(const QImage& image);
    void remove(int index);
    // One text per photo, in order: its stored path, or a fresh image's key.
    QStringList photoKeys() const;

    // The images in order, unreadable stored files left out; `startIndex`
    // gets the position of item `stopAt` among them (0 when it is unreadable).
    QList<QImage> images(int stopAt = -1, int* startIndex = nullptr) const;

    // Writes each fresh photo with `save` (which gives its stored path) and
    // returns every stored path in order. A failure ends the writing and
    // throws on; the photos written before it stay stored items, so a second
    // save does not write them again.
    QStringList storeFresh(const std::function<QString(const QImage&)>& save);
    // Opens the photos in the viewer over the strip's screen, at `index`.
    void openViewer(int index);

private:
    void rebuild();
    QWidget* makeThumb(const Item& item, int index);
    QWidget* makeAddTile();

    int maximumPhotos_;
    QString addTitle_;
    QString namePrefix_;
    std::function<QString(const QString&)> fileOfStored_;
    QList<Item> items_;
    QHBoxLayout* row_ = nullptr;
};
