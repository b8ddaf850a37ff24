/*
 * Plays one local video file in a sheet and keeps the button, the slider and the time text in step
 * with a QMediaPlayer. The constructor builds the picture, the failure text and the controls, then
 * connects the player's signals, and only then sets the source, so that nothing reported while
 * loading is missed. Changes of status, state, duration and position end in refreshControls(),
 * which reads the player afresh and keeps no copy of its state. A failure swaps the picture for a
 * text and hides the controls.
 */
#include "worklog/WorkLogVideoPlayerViewController.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

WorkLogVideoPlayerViewController::WorkLogVideoPlayerViewController(const QString& path, QWidget* parent)
    : ViewController(QStringLiteral("workLogVideoPlayer"), QStringLiteral("视频"), parent)
{
    setRightBarButtonItems({BarButtonItem::withText(
        QStringLiteral("完成"), QStringLiteral("workLogVideoDone"),
        [this] { DesktopSheetPresenter::dismissSheet(this); }, BarButtonItem::Style::Done)});
    setMainBarItem(QStringLiteral("workLogVideoDone"));
    video_ = new QVideoWidget(this);
    failureLabel_ =
        FormStyle::label(QStringLiteral("无法播放这个视频"), 16, QFont::Normal, AppTheme::Colors::subtitle(),
                         QStringLiteral("workLogVideoFailure"), this);
    failureLabel_->setAlignment(Qt::AlignCenter);
    player_ = new QMediaPlayer(this);
    // Owned by the player, so the sound output goes when the player goes.
    output_ = new QAudioOutput(player_);
    player_->setAudioOutput(output_);
    player_->setVideoOutput(video_);

    auto* screen = new QWidget(this);
    stack_ = new QStackedLayout(screen);
    stack_->setContentsMargins(0, 0, 0, 0);
    // The first widget added to the stack is the current one, so the video shows until
    // showFailure() switches. showEvent() relies on this.
    stack_->addWidget(video_);
    stack_->addWidget(failureLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(screen, 1);
    controls_ = makeControls();
    layout->addWidget(controls_);

    // Comes after makeControls(), because the connected slots use the button, the slider and the
    // label, and before setSource(), which may already report an error.
    connectPlayer();
    player_->setSource(QUrl::fromLocalFile(path));
    refreshControls();
}

QString WorkLogVideoPlayerViewController::clockText(qint64 ms)
{
    // Part seconds are cut off and negative times count as 0: 65999 ms gives 65 s, "1:05". There
    // is no hour field, so 3725 s reads "62:05".
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QWidget* WorkLogVideoPlayerViewController::makeControls()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("workLogVideoControls"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 12);
    row->setSpacing(12);
    playButton_ = FormStyle::textButton(QString(), 15, AppTheme::Colors::primary(), Qt::AlignCenter,
                                        QStringLiteral("workLogVideoPlayButton"), bar);
    // Wide enough for each of its three titles, so the bar does not jump.
    playButton_->setMinimumWidth(QFontMetrics(playButton_->font()).horizontalAdvance(QStringLiteral("重播")) +
                                 24);
    connect(playButton_, &QPushButton::clicked, this, [this] { playButtonTap(); });
    // The slider reports a user's move through actionTriggered, when sliderPosition() already
    // holds the new place but value() does not. setValue() does not raise that signal, so progress
    // shown by refreshControls() never seeks the player.
    positionBar_ = new QSlider(Qt::Horizontal, bar);
    positionBar_->setObjectName(QStringLiteral("workLogVideoPosition"));
    positionBar_->setAccessibleName(QStringLiteral("播放进度"));
    // The slider counts milliseconds, as its range is the duration: an arrow key moves 1 s, a page
    // step 5 s.
    positionBar_->setSingleStep(1000);
    positionBar_->setPageStep(5000);
    // A drag or a key moves the video; the player's own progress moves only the bar.
    connect(positionBar_, &QSlider::actionTriggered, this,
            [this] { player_->setPosition(positionBar_->sliderPosition()); });
    timeLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("workLogVideoTime"), bar);
    row->addWidget(playButton_);
    row->addWidget(positionBar_, 1);
    row->addWidget(timeLabel_);
    return bar;
}

void WorkLogVideoPlayerViewController::connectPlayer()
{
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { showFailure(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // A bad file may report both an error and this status. Running showFailure() twice changes
        // nothing more.
        if (status == QMediaPlayer::InvalidMedia) {
            showFailure();
        }
        refreshControls();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { refreshControls(); });
    connect(player_, &QMediaPlayer::durationChanged, this, [this] { refreshControls(); });
    connect(player_, &QMediaPlayer::positionChanged, this, [this] { refreshControls(); });
}

void WorkLogVideoPlayerViewController::showEvent(QShowEvent* event)
{
    ViewController::showEvent(event);
    // A file that failed before the sheet was shown has the failure text on top; it is not started
    // and its hidden button gets no focus.
    if (stack_->currentWidget() == video_) {
        player_->play();
        playButton_->setFocus(Qt::OtherFocusReason);
    }
}

void WorkLogVideoPlayerViewController::playButtonTap()
{
    // Asked first, since an ended video is not playing either and would otherwise reach the last
    // branch without going back to 0.
    if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) {
        player_->setPosition(0);
        player_->play();
    } else if (player_->playbackState() == QMediaPlayer::PlayingState) {
        player_->pause();
    } else {
        player_->play();
    }
}

void WorkLogVideoPlayerViewController::refreshControls()
{
    const bool ended = player_->mediaStatus() == QMediaPlayer::EndOfMedia;
    const bool playing = player_->playbackState() == QMediaPlayer::PlayingState;
    playButton_->setText(ended     ? QStringLiteral("重播")
                         : playing ? QStringLiteral("暂停")
                                   : QStringLiteral("播放"));
    const qint64 duration = player_->duration();
    // At the end the bar stands full, whatever the last position report said.
    const qint64 position = ended ? duration : qMin(player_->position(), duration);
    // The range is set before the value, because a slider clamps its value to the range it has at
    // that moment.
    positionBar_->setRange(0, int(qMax<qint64>(0, duration)));
    // While the handle is held, progress reports must not pull it from under the pointer; the time
    // text still follows the player.
    if (!positionBar_->isSliderDown()) {
        positionBar_->setValue(int(position));
    }
    timeLabel_->setText(clockText(position) + QStringLiteral(" / ") + clockText(duration));
}

void WorkLogVideoPlayerViewController::showFailure()
{
    player_->stop();
    stack_->setCurrentWidget(failureLabel_);
    controls_->hide();
}
