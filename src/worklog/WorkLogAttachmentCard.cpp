/*
 * Builds the attachment section and carries new media from a picker or the camera into storage and
 * onto the tile row. The tap methods check the limit for their kind, a picker or capture screen
 * delivers the result later, and the ingest methods store it and call append. attachments_ is the
 * list that counts; the tiles are rebuilt from it after each change and refer to it by index.
 * Thumbnails are made on worker threads and cached by attachment id, so they survive those
 * rebuilds. Callbacks that may run late hold a QPointer to the card and do nothing to it once it
 * is gone.
 */
#include "worklog/WorkLogAttachmentCard.h"

#include "platform/AudioMemoRecorder.h"
#include "platform/ImageDownscale.h"
#include "platform/KivoraError.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"
#include "worklog/WorkLogCaptureViewController.h"
#include "worklog/WorkLogMediaLimits.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogMediaTile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

const QString kSaveFailedTitle = QStringLiteral("无法保存附件");
// As every picker of a picture says of one it cannot read.
const QString kUnreadTitle = QStringLiteral("无法打开");

// The result has one entry per file, and a picture that could not be read stays in the list as a
// null image. ingestPictures relies on this to match each picture with its path by position.
QList<QImage> decodeInOrder(const QList<std::shared_ptr<PickedFile>>& files)
{
    QList<QImage> pictures;
    for (const auto& file : files) {
        pictures.append(ImageDownscale::read(file->path(), WorkLogMediaStore::photoMaxSide));
    }
    return pictures;
}

// What the teacher is told of the picked pictures that could not be read,
// with `added` others stored: a lone one is named for why it failed.
QString unreadNote(const QStringList& unread, qsizetype added)
{
    // With three pictures readable and two not, the note only counts the two. Reasons are given
    // only when nothing was readable and exactly one path is known; a camera photo has no path, so
    // its entry is empty and gets the general sentence.
    if (added > 0) {
        return QStringLiteral("另有 %1 张照片无法读取，未添加。").arg(unread.size());
    }
    return unread.size() == 1 && !unread.first().isEmpty() ? ImageDownscale::whyUnreadable(unread.first())
                                                           : QStringLiteral("所选照片无法读取。");
}

} // namespace

WorkLogAttachmentCard::WorkLogAttachmentCard(const QString& ownerId, const QString& recordId,
                                             const QList<WorkLogAttachment>& attachments, QWidget* parent)
    : QWidget(parent)
    , ownerId_(ownerId)
    , recordId_(recordId)
    , attachments_(attachments)
{
    setObjectName(QStringLiteral("workLogAttachments"));
    hint_ = FormStyle::label(WorkLogMediaLimits::hint(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                             QStringLiteral("workLogMediaHint"), this);
    hint_->setWordWrap(true);
    photoButton_ = makeButton(QStringLiteral("照片"), QStringLiteral("workLogPhotoButton"));
    videoButton_ = makeButton(QStringLiteral("视频"), QStringLiteral("workLogVideoButton"));
    audioButton_ = makeButton(QStringLiteral("点击录音"), QStringLiteral("workLogAudioButton"));
    fileButton_ = makeButton(QStringLiteral("文件"), QStringLiteral("workLogFileButton"));
    // Must come after all four buttons exist, because it styles every one of them through its
    // pointer.
    setRecordingLook(false);
    connect(photoButton_, &QPushButton::clicked, this, [this] { addPhotoTap(); });
    connect(videoButton_, &QPushButton::clicked, this, [this] { addVideoTap(); });
    connect(audioButton_, &QPushButton::clicked, this, [this] { audioToggleTap(); });
    connect(fileButton_, &QPushButton::clicked, this, [this] { addFileTap(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton* button : {photoButton_, videoButton_, audioButton_}) {
        buttons->addWidget(button, 1);
    }
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("workLogThumbs"));
    thumbsRow_ = new QHBoxLayout(row);
    thumbsRow_->setContentsMargins(0, 0, 0, 0);
    thumbsRow_->setSpacing(8);
    thumbsRow_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    thumbsScroll_ = new QScrollArea(this);
    thumbsScroll_->setObjectName(QStringLiteral("workLogThumbsScroll"));
    thumbsScroll_->setFrameShape(QFrame::NoFrame);
    thumbsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    thumbsScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumbsScroll_->setWidgetResizable(true);
    thumbsScroll_->setFixedHeight(88);
    thumbsScroll_->setWidget(row);
    thumbsScroll_->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget switches the widget's background filling on, so this has to come
    // after it for the row to stay transparent.
    row->setAutoFillBackground(false);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(new FormSectionHeader(QStringLiteral("附件"), QStringLiteral("照片 / 视频 / 语音 / 文件，保存在本机")));
    stack->addWidget(hint_);
    stack->addLayout(buttons);
    stack->addWidget(fileButton_);
    stack->addWidget(thumbsScroll_);
    // Comes last because it fills thumbsRow_ and shows or hides thumbsScroll_, which must both
    // exist by then.
    rebuildMedia();
}

// A recording still running when the card goes away is cancelled, not kept as an attachment. The
// destructor is defined in a source that includes AudioMemoRecorder.h, because destroying the
// unique_ptr needs the complete type.
WorkLogAttachmentCard::~WorkLogAttachmentCard()
{
    stopRecorder(true);
}

QPushButton* WorkLogAttachmentCard::makeButton(const QString& title, const QString& objectName)
{
    auto* button = new QPushButton(title, this);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(FormStyle::font(14, QFont::Medium));
    button->setFixedHeight(40);
    return button;
}

void WorkLogAttachmentCard::setRecordingLook(bool recording)
{
    audioButton_->setText(recording ? QStringLiteral("点击结束") : QStringLiteral("点击录音"));
    for (QPushButton* button : {photoButton_, videoButton_, audioButton_, fileButton_}) {
        // Only the audio button turns to the danger color, and only while recording; the other
        // three keep the primary look in both states.
        const bool danger = recording && button == audioButton_;
        AppTheme::follow(button, [button, danger] {
            QColor color = danger ? AppTheme::Colors::danger() : AppTheme::Colors::primary();
            QColor fill = color;
            fill.setAlphaF(danger ? 0.15f : 0.08f);
            // The text color is written without alpha, but the fill needs HexArgb or its
            // transparency would be lost: 0.08 becomes the leading byte 14 and 0.15 becomes 26,
            // both in hex.
            button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; "
                                                 "border-radius: 10px; }")
                                      .arg(color.name(), fill.name(QColor::HexArgb)));
        });
    }
}

int WorkLogAttachmentCard::count(WorkLogMediaKind kind) const
{
    return int(std::count_if(attachments_.begin(), attachments_.end(),
                             [kind](const WorkLogAttachment& attachment) { return attachment.kind == kind; }));
}

// Alerts, pickers and sheets are shown over the screen that owns the card. A card placed outside
// any screen stands in for it, so the result is never null.
QWidget* WorkLogAttachmentCard::presenter()
{
    ViewController* screen = ViewController::owning(this);
    return screen ? static_cast<QWidget*>(screen) : this;
}

// Returns true when the caller must stop, after telling the teacher why. With a limit of 9, say,
// eight photos still let a tap through and nine do not. The ingest steps check again, because the
// list can change while a picker is open.
bool WorkLogAttachmentCard::refuseWhenFull(WorkLogMediaKind kind)
{
    if (count(kind) < WorkLogMediaLimits::limit(kind)) {
        return false;
    }
    SimpleAlert::present(presenter(), WorkLogMediaLimits::fullTitle(kind), WorkLogMediaLimits::fullMessage(kind));
    return true;
}

QList<WorkLogMediaTile*> WorkLogAttachmentCard::tiles() const
{
    QList<WorkLogMediaTile*> shown;
    for (int i = 0; i < thumbsRow_->count(); ++i) {
        // The cast yields null for a layout item that holds no tile, so callers get tiles only, in
        // the order shown.
        if (auto* tile = qobject_cast<WorkLogMediaTile*>(thumbsRow_->itemAt(i)->widget())) {
            shown.append(tile);
        }
    }
    return shown;
}

// Each tile captures its index by value, so any change to attachments_ has to rebuild the whole
// row. If the first of three is removed, the attachment at index 1 moves to 0, and an old tile
// would open or remove the wrong one.
void WorkLogAttachmentCard::rebuildMedia()
{
    clearLayout(thumbsRow_);
    for (int index = 0; index < attachments_.size(); ++index) {
        const WorkLogAttachment attachment = attachments_.at(index);
        auto* tile = new WorkLogMediaTile(attachment, index);
        tile->onOpen = [this, index] { previewMedia(index); };
        tile->onRemove = [this, index] { removeMedia(index); };
        fillPicture(tile, attachment);
        thumbsRow_->addWidget(tile);
    }
    thumbsScroll_->setVisible(!attachments_.isEmpty());
}

// A cached picture is used at once, which keeps rebuilds cheap. Otherwise only photos and videos
// ask for one; audio and file tiles get no picture here.
void WorkLogAttachmentCard::fillPicture(WorkLogMediaTile* tile, const WorkLogAttachment& attachment)
{
    if (const auto cached = thumbnails_.constFind(attachment.id); cached != thumbnails_.constEnd()) {
        tile->setPicture(*cached);
    } else if (attachment.kind == WorkLogMediaKind::Photo || attachment.kind == WorkLogMediaKind::Video) {
        requestThumbnail(attachment);
    }
}

void WorkLogAttachmentCard::requestThumbnail(const WorkLogAttachment& attachment)
{
    if (thumbnailsAsked_.value(attachment.id)) {
        return;
    }
    // Marked before the work starts, so rebuilds in the meantime do not queue the same job again.
    // The mark also stays after a failure, so an unreadable attachment is tried once per card.
    thumbnailsAsked_.insert(attachment.id, true);
    QPointer<WorkLogAttachmentCard> self(this);
    // The worker gets its own copy of the attachment and does not touch the card; it only passes
    // the QPointer along. The pointer is tested back on the main thread, where the card cannot be
    // destroyed between the test and its use.
    QThreadPool::globalInstance()->start([self, attachment] {
        const std::optional<QImage> frame = WorkLogMediaStore::thumbnail(attachment, WorkLogMediaStore::thumbnailSide);
        if (!frame) {
            return;
        }
        // The call is queued to the application object because the card may be gone by then. A
        // QImage can be made on a worker thread, but a QPixmap belongs on the main thread, so the
        // conversion waits until here.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, id = attachment.id, image = *frame] {
                if (!self) {
                    return;
                }
                self->thumbnails_.insert(id, QPixmap::fromImage(image));
                // The row may have been rebuilt since the request, so the tile is found again by
                // attachment id instead of being remembered. If the attachment was removed
                // meanwhile, no tile matches and the picture just stays in the cache.
                for (WorkLogMediaTile* tile : self->tiles()) {
                    if (self->attachments_.value(tile->index()).id == id) {
                        tile->setPicture(self->thumbnails_.value(id));
                    }
                }
            },
            Qt::QueuedConnection);
    });
}

void WorkLogAttachmentCard::append(const QList<WorkLogAttachment>& added)
{
    attachments_.append(added);
    rebuildMedia();
    // The row is already up to date when onChange runs. An empty addition, for instance when
    // storing failed at the first item, does not count as a change.
    if (!added.isEmpty() && onChange) {
        onChange();
    }
}

void WorkLogAttachmentCard::removeMedia(int index)
{
    if (index < 0 || index >= attachments_.size()) {
        return;
    }
    attachments_.removeAt(index);
    rebuildMedia();
    if (onChange) {
        onChange();
    }
}

void WorkLogAttachmentCard::addPhotoTap()
{
    if (!refuseWhenFull(WorkLogMediaKind::Photo)) {
        offerCaptureOrPick(false, photoButton_, QStringLiteral("拍照"), QStringLiteral("添加照片"), QString());
    }
}

void WorkLogAttachmentCard::addVideoTap()
{
    if (!refuseWhenFull(WorkLogMediaKind::Video)) {
        offerCaptureOrPick(true, videoButton_, QStringLiteral("拍摄视频"), QStringLiteral("添加视频"),
                           QStringLiteral("可保留班会、活动等学习过程。"));
    }
}

void WorkLogAttachmentCard::offerCaptureOrPick(bool video, QPushButton* anchor, const QString& cameraTitle,
                                               const QString& title, const QString& message)
{
    QPointer<WorkLogAttachmentCard> self(this);
    QList<DesktopAction> actions;
    // Without a camera the menu offers just the file choice and cancel. Each action tests the
    // QPointer, since the card may be destroyed while the menu is open.
    if (CameraView::hasCamera()) {
        actions.append({cameraTitle, false, [self, video] {
                            if (self) {
                                self->presentCapture(video);
                            }
                        }});
    }
    actions.append({QStringLiteral("从图片选"), false, [self, video] {
                        if (!self) {
                            return;
                        }
                        if (video) {
                            self->presentLibraryVideo();
                        } else {
                            self->presentLibraryPhotos();
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(anchor, title, message, actions);
}

void WorkLogAttachmentCard::addFileTap()
{
    if (refuseWhenFull(WorkLogMediaKind::File)) {
        return;
    }
    QPointer<WorkLogAttachmentCard> self(this);
    FilePicker::pickSeveral(presenter(), FilePicker::Kind::AnyFile, [self](QList<FilePicker::Handle> files) {
        if (self) {
            self->ingestFiles(files);
        }
    });
}

void WorkLogAttachmentCard::presentLibraryPhotos()
{
    QPointer<WorkLogAttachmentCard> self(this);
    FilePicker::pickSeveral(presenter(), FilePicker::Kind::Images, [self](QList<FilePicker::Handle> files) {
        if (!self) {
            return;
        }
        // Room is counted when the picker returns, not when the button was tapped. With room for
        // two and five files picked, the first two are kept. The lower bound of 0 matters because
        // QList::mid treats a negative length as everything up to the end.
        const int room = WorkLogMediaLimits::limit(WorkLogMediaKind::Photo) - self->count(WorkLogMediaKind::Photo);
        const QList<FilePicker::Handle> kept = files.mid(0, std::max(room, 0));
        if (kept.isEmpty()) {
            return;
        }
        QStringList paths;
        for (const FilePicker::Handle& file : kept) {
            paths.append(file->path());
        }
        // The decoding lambda holds the file handles themselves, so the picked files stay
        // available until they have been read. The finishing lambda needs only their paths, to
        // explain a failure.
        BackgroundTask::run(
            self->presenter(), QStringLiteral("正在读取照片…"), [kept] { return decodeInOrder(kept); },
            [self, paths](const QList<QImage>& pictures) {
                if (self) {
                    self->ingestPictures(pictures, paths);
                }
            });
    });
}

void WorkLogAttachmentCard::ingestPictures(const QList<QImage>& pictures, const QStringList& paths)
{
    // Splits the pictures by position: if the second of four is null, readable gets three and
    // unread gets the second path. value() returns an empty string when no paths were passed, as
    // for a camera photo.
    QList<QImage> readable;
    QStringList unread;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (pictures.at(i).isNull()) {
            unread.append(paths.value(i));
        } else {
            readable.append(pictures.at(i));
        }
    }
    if (readable.isEmpty()) {
        rebuildMedia();
        SimpleAlert::present(presenter(), kUnreadTitle, unreadNote(unread, 0));
        return;
    }
    // Counted again because decoding ran in the background and the list may have grown since the
    // pick.
    const int room = WorkLogMediaLimits::limit(WorkLogMediaKind::Photo) - count(WorkLogMediaKind::Photo);
    const WorkLogMediaLimits::StoreOutcome outcome =
        WorkLogMediaLimits::storeInOrder(int(readable.size()), room, [&](int index) {
            return WorkLogMediaStore::saveImage(readable.at(index), ownerId_, recordId_);
        });
    // Pictures that were stored join the list even if a later one failed. At most one alert
    // follows, and a storage failure takes precedence over the note on unreadable pictures.
    append(outcome.added);
    if (outcome.failure) {
        SimpleAlert::present(presenter(), kSaveFailedTitle, *outcome.failure);
    } else if (!unread.isEmpty()) {
        SimpleAlert::present(presenter(), kUnreadTitle, unreadNote(unread, readable.size()));
    }
}

// Nothing is decoded, so unlike photos the files need no background step and are stored straight
// away. What was stored is appended before a failure is reported.
void WorkLogAttachmentCard::ingestFiles(const QList<std::shared_ptr<PickedFile>>& files)
{
    const int room = WorkLogMediaLimits::limit(WorkLogMediaKind::File) - count(WorkLogMediaKind::File);
    const WorkLogMediaLimits::StoreOutcome outcome =
        WorkLogMediaLimits::storeInOrder(int(files.size()), room, [&](int index) {
            return WorkLogMediaStore::saveFile(files.at(index)->path(), ownerId_, recordId_,
                                               files.at(index)->originalName());
        });
    append(outcome.added);
    if (outcome.failure) {
        SimpleAlert::present(presenter(), kSaveFailedTitle, *outcome.failure);
    }
}

void WorkLogAttachmentCard::presentLibraryVideo()
{
    QPointer<WorkLogAttachmentCard> self(this);
    FilePicker::pickOne(presenter(), FilePicker::Kind::Videos, [self](FilePicker::Handle file) {
        // The handle stays in scope during the call, which keeps the picked file available while
        // it is being stored. A null handle means there is nothing to add.
        if (self && file) {
            self->ingestVideo(file->path(), file->originalName());
        }
    });
}

void WorkLogAttachmentCard::ingestVideo(const QString& path, const QString& originalName)
{
    // The limit is checked again because picking or filming takes time. Here a full list returns
    // without an alert.
    if (count(WorkLogMediaKind::Video) >= WorkLogMediaLimits::limit(WorkLogMediaKind::Video)) {
        return;
    }
    try {
        // If saveVideo throws, append is not reached, so the list and the tiles stay as they were
        // and the alert gives the reason.
        append({WorkLogMediaStore::saveVideo(path, ownerId_, recordId_, originalName)});
    } catch (const KivoraError& error) {
        SimpleAlert::present(presenter(), kSaveFailedTitle, error.userMessage());
    }
}

void WorkLogAttachmentCard::presentCapture(bool video)
{
    auto* capture = new WorkLogCaptureViewController(video);
    QPointer<WorkLogAttachmentCard> self(this);
    capture->onPhoto = [self](const QImage& photo) {
        // ingestPictures would cut a photo beyond the limit only after starting to store, so the
        // count is tested first and a surplus photo is dropped quietly.
        if (self && self->count(WorkLogMediaKind::Photo) < WorkLogMediaLimits::limit(WorkLogMediaKind::Photo)) {
            self->ingestPictures({photo});
        }
    };
    capture->onVideo = [self](const QString& path) {
        if (self) {
            self->ingestVideo(path, QFileInfo(path).fileName());
        }
        // The recorded clip is removed whether it was stored, refused because the list is full, or
        // arrived after the card was gone. It has to happen after ingestVideo, which still reads
        // from this path.
        QFile::remove(path);
    };
    DesktopSheetPresenter::presentScreen(presenter(), capture, QSize(720, 600));
}
