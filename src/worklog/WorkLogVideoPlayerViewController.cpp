#include "worklog/WorkLogVideoPlayerViewController.h"

#include "ui_kit/DesktopSheetPresenter.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

WorkLogVideoPlayerViewController::WorkLogVideoPlayerViewController(const QString& path, QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("workLogVideoPlayer"));
    setTitle(QStringLiteral("视频"));
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("完成"), QStringLiteral("workLogVideoDone"),
                                                    [this] { DesktopSheetPresenter::dismissSheet(this); },
                                                    BarButtonItem::Style::Done)});
    video_ = new QVideoWidget(this);
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(player_);
    player_->setAudioOutput(output_);
    player_->setVideoOutput(video_);
    player_->setSource(QUrl::fromLocalFile(path));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video_);
}

void WorkLogVideoPlayerViewController::showEvent(QShowEvent* event)
{
    ViewController::showEvent(event);
    player_->play();
}
