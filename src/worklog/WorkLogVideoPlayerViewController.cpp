#include "worklog/WorkLogVideoPlayerViewController.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QStackedLayout>
#include <QUrl>
#include <QVideoWidget>

WorkLogVideoPlayerViewController::WorkLogVideoPlayerViewController(const QString& path, QWidget* parent)
    : ViewController(QStringLiteral("workLogVideoPlayer"), QStringLiteral("视频"), parent)
{
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("完成"), QStringLiteral("workLogVideoDone"),
                                                    [this] { DesktopSheetPresenter::dismissSheet(this); },
                                                    BarButtonItem::Style::Done)});
    setMainBarItem(QStringLiteral("workLogVideoDone"));
    video_ = new QVideoWidget(this);
    failureLabel_ =
        FormStyle::label(QStringLiteral("无法播放这个视频"), 16, QFont::Normal, AppTheme::Colors::subtitle(),
                         QStringLiteral("workLogVideoFailure"), this);
    failureLabel_->setAlignment(Qt::AlignCenter);
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(player_);
    player_->setAudioOutput(output_);
    player_->setVideoOutput(video_);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this] { showFailure(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
            showFailure();
        }
    });
    player_->setSource(QUrl::fromLocalFile(path));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(video_);
    stack_->addWidget(failureLabel_);
}

void WorkLogVideoPlayerViewController::showEvent(QShowEvent* event)
{
    ViewController::showEvent(event);
    if (stack_->currentWidget() == video_) {
        player_->play();
    }
}

void WorkLogVideoPlayerViewController::showFailure()
{
    player_->stop();
    stack_->setCurrentWidget(failureLabel_);
}
