#pragma once

#include "ui_kit/ViewController.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// A video attachment playing in a sheet; it starts once shown.
class WorkLogVideoPlayerViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogVideoPlayerViewController(const QString& path, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return player_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QVideoWidget* video_ = nullptr;
};
