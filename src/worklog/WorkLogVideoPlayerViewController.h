#pragma once

#include "ui_kit/ViewController.h"

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QStackedLayout;
class QVideoWidget;

// A video attachment playing in a sheet; it starts once shown. A file the
// player cannot play says so instead of showing a black picture.
class WorkLogVideoPlayerViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogVideoPlayerViewController(const QString& path, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return player_; }
    QLabel* failureLabel() const { return failureLabel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFailure();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QVideoWidget* video_ = nullptr;
    QLabel* failureLabel_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};
