#pragma once

#include "ui_kit/PickedFile.h"
#include "worklog/WorkLogAttachment.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AudioMemoRecorder;
class QAudioOutput;
class QHBoxLayout;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QScrollArea;
class WorkLogMediaTile;

// The editor's attachment section: photos, videos, voice memos and files as
// edited, shown as a row of tiles. Each addition is stored as a file at once
// (named after the record); removing one only takes it out of the list. The
// record lists the attachments only once the editor saves.
class WorkLogAttachmentCard : public QWidget {
    Q_OBJECT
public:
    WorkLogAttachmentCard(const QString& ownerId, const QString& recordId, const QList<WorkLogAttachment>& attachments,
                          QWidget* parent = nullptr);
    ~WorkLogAttachmentCard() override;

    const QList<WorkLogAttachment>& attachments() const { return attachments_; }
    int count(WorkLogMediaKind kind) const;
    // Runs after an attachment was added or removed.
    std::function<void()> onChange;

    void addPhotoTap();
    void addVideoTap();
    void audioToggleTap();
    void addFileTap();
    void removeMedia(int index);
    void previewMedia(int index);

    // Ends a running voice recording; `cancel` throws it away with its file.
    void stopRecorder(bool cancel);
    bool isRecording() const { return recorder_ != nullptr; }
    // Stops a memo that is playing.
    void stopPlayback();

    // What opening a file hands to the desktop: the file, or the folder of
    // a file the desktop would run rather than show.
    static QString openTarget(const QString& path);

    QList<WorkLogMediaTile*> tiles() const;
    QPushButton* audioButton() const { return audioButton_; }

    // The steps after a pick; public for the capture sheet.
    // `paths` are the picked files the pictures were read from (none for a
    // camera's photo); an unread one is named in the note that follows.
    void ingestPictures(const QList<QImage>& pictures, const QStringList& paths = {});
    void ingestFiles(const QList<std::shared_ptr<PickedFile>>& files);
    void ingestVideo(const QString& path, const QString& originalName);

private:
    QPushButton* makeButton(const QString& title, const QString& objectName);
    void rebuildMedia();
    QWidget* presenter();
    bool refuseWhenFull(WorkLogMediaKind kind);
    void append(const QList<WorkLogAttachment>& added);
    void presentLibraryPhotos();
    void presentLibraryVideo();
    void presentCapture(bool video);
    // The menu at `anchor` that takes a photo or video from the camera (when
    // there is one, as `cameraTitle`) or from a file.
    void offerCaptureOrPick(bool video, QPushButton* anchor, const QString& cameraTitle, const QString& title,
                            const QString& message);
    void fillPicture(WorkLogMediaTile* tile, const WorkLogAttachment& attachment);
    // A photo's or video's picture, made on a worker thread: a photo from a
    // backup may be a phone's largest, a video's frame takes a player.
    void requestThumbnail(const WorkLogAttachment& attachment);
    void beginAudioRecord();
    void startAudioRecorder();
    void keepRecording(AudioMemoRecorder& recorder, const QString& path, std::optional<qint64> lengthMs);
    void setRecordingLook(bool recording);
    void playMemo(const QString& path);
    void openFile(const QString& path);

    QString ownerId_;
    QString recordId_;
    QList<WorkLogAttachment> attachments_;
    QLabel* hint_ = nullptr;
    QPushButton* photoButton_ = nullptr;
    QPushButton* videoButton_ = nullptr;
    QPushButton* audioButton_ = nullptr;
    QPushButton* fileButton_ = nullptr;
    QHBoxLayout* thumbsRow_ = nullptr;
    QScrollArea* thumbsScroll_ = nullptr;
    // Thumbnails by attachment id, as they arrive from a worker thread.
    QHash<QString, QPixmap> thumbnails_;
    QHash<QString, bool> thumbnailsAsked_;
    std::unique_ptr<AudioMemoRecorder> recorder_;
    QString recordingPath_;
    std::optional<qint64> recordStartedAtMs_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audioOutput_ = nullptr;
};
