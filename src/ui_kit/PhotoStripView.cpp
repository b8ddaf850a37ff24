/*
 * Keeps a list of photos in items_ and shows it as a scrolling row of tiles. Each change to items_
 * ends in rebuild(), which makes the tiles anew, because a tile's handlers hold its index. An item
 * with an empty storedPath is fresh and drawn from memory; otherwise fileOfStored_ turns the path
 * into a file, whose thumbnail may arrive later. Clicks go out through onOpen and onAdd, while
 * removal is handled here. On saving, storeFresh() turns fresh items into stored ones.
 */
#include "ui_kit/PhotoStripView.h"

#include "platform/ThumbnailCache.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/MistakePhotoViewerController.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/TileRemoveButton.h"
#include "ui_kit/ViewController.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

constexpr int kTile = 108;
constexpr int kThumbDecodeSide = 240;

// The photo cropped to fill a square tile with rounded corners, or the empty tile.
QPixmap tilePixmap(const QImage& image)
{
    QPixmap tile(kTile, kTile);
    // A new pixmap's pixels are undefined, and the clip below keeps the corners from being
    // painted, so they must be cleared here.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(tile.rect()), 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(tile.rect(), AppTheme::Colors::inputFill().color());
    if (!image.isNull()) {
        // Scaled until both sides cover the tile, then centred so the clip cuts the excess: a 400
        // x 200 photo becomes 216 x 108 and is drawn at x = -54, losing 54 px on each side.
        const QImage filled = image.scaled(tile.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint((tile.width() - filled.width()) / 2, (tile.height() - filled.height()) / 2), filled);
    }
    return tile;
}

// Shows the stored photo in its tile: at once when it is decoded already,
// else the empty tile until the decoding, off the window's thread, is done.
void showStoredPhoto(QPushButton* tile, const QString& file)
{
    // The callback runs this same function again to replace the empty tile with the decoded photo.
    const std::optional<QImage> decoded =
        ThumbnailCache::ready(file, kThumbDecodeSide, tile, [tile, file] { showStoredPhoto(tile, file); });
    tile->setIcon(QIcon(tilePixmap(decoded.value_or(QImage()))));
}

} // namespace

// The closing rebuild() needs row_, and it shows the add tile before any photo is set.
PhotoStripView::PhotoStripView(int maximumPhotos, const QString& addTitle, const QString& namePrefix,
                               std::function<QString(const QString&)> fileOfStored, QWidget* parent)
    : QScrollArea(parent)
    , maximumPhotos_(maximumPhotos)
    , addTitle_(addTitle)
    , namePrefix_(namePrefix)
    , fileOfStored_(std::move(fileOfStored))
{
    setObjectName(namePrefix + QStringLiteral("PhotoStrip"));
    auto* strip = new QWidget;
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(10);
    row_->setAlignment(Qt::AlignLeft);
    setWidget(strip);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(kTile + 12);
    rebuild();
}

// The maximum is not applied here: a longer list is shown whole, just without the add tile.
void PhotoStripView::setItems(const QList<Item>& items)
{
    items_ = items;
    rebuild();
}

// A null image is refused too, since an item with neither path nor pixels would be a photo that
// can't be saved or shown.
bool PhotoStripView::append(const QImage& image)
{
    if (image.isNull() || items_.size() >= maximumPhotos_) {
        return false;
    }
    items_.append(Item{QString(), image});
    rebuild();
    return true;
}

// An index outside the list is ignored, which matters because the remove buttons call this through
// the event queue. Later photos move down by one and get new tiles; a stored photo's file is left
// alone.
void PhotoStripView::remove(int index)
{
    if (index >= 0 && index < items_.size()) {
        items_.removeAt(index);
        rebuild();
    }
}

QStringList PhotoStripView::photoKeys() const
{
    QStringList keys;
    for (const Item& item : items_) {
        // The cache key names the image's content within this run, so adding or swapping a fresh
        // photo changes the list, and so does saving it, when the key gives way to the path.
        keys.append(item.fresh.isNull() ? item.storedPath : QStringLiteral("fresh:%1").arg(item.fresh.cacheKey()));
    }
    return keys;
}

// Reads every stored photo at full size. With photo 1 of three unreadable, `stopAt` 2 gives a
// start of 1 and `stopAt` 1 gives 0. A `stopAt` outside the list, such as the default -1, leaves
// `startIndex` unwritten.
QList<QImage> PhotoStripView::images(int stopAt, int* startIndex) const
{
    QList<QImage> images;
    for (int index = 0; index < items_.size(); ++index) {
        const Item& item = items_.at(index);
        const QImage image =
            item.storedPath.isEmpty() ? item.fresh : ThumbnailCache::fullImage(fileOfStored_(item.storedPath));
        if (index == stopAt && startIndex) {
            *startIndex = image.isNull() ? 0 : int(images.size());
        }
        if (!image.isNull()) {
            images.append(image);
        }
    }
    return images;
}

// Replaces the whole list, so fresh photos not yet written are dropped.
void PhotoStripView::setStoredPaths(const QStringList& paths)
{
    QList<Item> stored;
    for (const QString& path : paths) {
        stored.append({path, QImage()});
    }
    setItems(stored);
}

QStringList PhotoStripView::storeFresh(const std::function<QString(const QImage&)>& save)
{
    // Works on a copy, so the tiles are rebuilt once at the end and not after each photo.
    QList<Item> photos = items_;
    QStringList paths;
    try {
        for (Item& photo : photos) {
            if (photo.storedPath.isEmpty()) {
                // The path is set only when `save` returns, so a photo whose saving throws stays
                // fresh. If the second of three fails, the first is stored and the next call
                // begins with the second.
                photo.storedPath = save(photo.fresh);
                // photoKeys() looks at the image first, so it must be cleared for the stored path
                // to count.
                photo.fresh = QImage();
            }
            paths.append(photo.storedPath);
        }
    } catch (...) {
        // Without this the paths already written would be lost with the local copy.
        setItems(photos);
        throw;
    }
    setItems(photos);
    return paths;
}

void PhotoStripView::openViewer(int index)
{
    if (index < 0 || index >= count()) {
        return;
    }
    // Stored photos are read as their pages are shown; one whose file holds
    // no picture at all is left out.
    QList<MistakePhotoViewerController::Page> pages;
    int start = 0;
    for (int at = 0; at < items_.size(); ++at) {
        const Item& item = items_.at(at);
        const QString file = item.storedPath.isEmpty() ? QString() : fileOfStored_(item.storedPath);
        // Asks for a readable picture without decoding it; fresh photos have no file and skip the
        // test.
        if (!file.isEmpty() && !QImageReader(file).canRead()) {
            continue;
        }
        if (at == index) {
            // Counts only the pages kept so far: with photo 0 left out, index 2 starts at page 1.
            // If the chosen photo is itself left out, start stays 0.
            start = int(pages.size());
        }
        pages.append({item.fresh, file});
    }
    const ViewController* screen = ViewController::owning(this);
    NavigationController* navigation = screen ? screen->navigationController() : nullptr;
    // A strip outside a navigation stack opens nothing.
    if (!pages.isEmpty() && navigation) {
        navigation->push(new MistakePhotoViewerController(pages, start));
    }
}

void PhotoStripView::rebuild()
{
    clearLayout(row_);
    for (int index = 0; index < items_.size(); ++index) {
        row_->addWidget(makeThumb(items_.at(index), index));
    }
    if (items_.size() < maximumPhotos_) {
        row_->addWidget(makeAddTile());
    }
}

// Object names count from 0, while the names read out to the user count from 1.
QWidget* PhotoStripView::makeThumb(const Item& item, int index)
{
    auto* thumb = new QPushButton;
    thumb->setObjectName(namePrefix_ + QStringLiteral("PhotoThumb%1").arg(index));
    thumb->setAccessibleName(QStringLiteral("照片 %1").arg(index + 1));
    thumb->setCursor(Qt::PointingHandCursor);
    thumb->setFixedSize(kTile, kTile);
    thumb->setIconSize(QSize(kTile, kTile));
    if (item.storedPath.isEmpty()) {
        thumb->setIcon(QIcon(tilePixmap(item.fresh)));
    } else {
        showStoredPhoto(thumb, fileOfStored_(item.storedPath));
    }
    thumb->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    connect(thumb, &QPushButton::clicked, this, [this, index] {
        // Looked up at the click, so the owner can set onOpen after the tiles exist.
        if (onOpen) {
            onOpen(index);
        }
    });
    auto* removeButton = new TileRemoveButton(22, QStringLiteral("移除照片 %1").arg(index + 1), thumb);
    removeButton->setObjectName(namePrefix_ + QStringLiteral("PhotoRemove%1").arg(index));
    // Puts the 22-px button 6 px from the top and right edges: x = 108 - 6 - 22 = 80.
    removeButton->move(kTile - 6 - 22, 6);
    // Queued: the tile that holds the button goes with the rebuild.
    connect(
        removeButton, &QAbstractButton::clicked, this, [this, index] { remove(index); },
        Qt::QueuedConnection);
    return thumb;
}

QWidget* PhotoStripView::makeAddTile()
{
    auto* tile = new QPushButton(addTitle_);
    tile->setObjectName(namePrefix_ + QStringLiteral("PhotoAddTile"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFixedSize(kTile, kTile);
    tile->setFont(FormStyle::font(14, QFont::Medium));
    // The colours are written into the style sheet as text, so a change of theme needs the string
    // built again.
    AppTheme::follow(tile, [tile] {
        tile->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; }")
                                .arg(AppTheme::Colors::primary().color().name(),
                                     AppTheme::Colors::inputFill().color().name()));
    });
    connect(tile, &QPushButton::clicked, this, [this] {
        if (onAdd) {
            onAdd();
        }
    });
    return tile;
}
