#pragma once

#include "ui_kit/ViewController.h"

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QStackedLayout;
class QVideoWidget;

// A video attachment playing in a sheet, as a system player shows it: it
// starts once shown; under the picture a play/pause button (重播 once the
// video has ended), a position bar to drag and the time played of the whole.
// A file the player cannot play says so instead of showing a black picture.
class WorkLogVideoPlayerViewController : public ViewController {
    Q_OBJECT
public:
    explicit WorkLogVideoPlayerViewController(const QString& path, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return player_; }
    QLabel* failureLabel() const { return failureLabel_; }
    QPushButton* playButton() const { return playButton_; }
    QSlider* positionBar() const { return positionBar_; }
    QLabel* timeLabel() const { return timeLabel_; }

    // "1:05" for 65 seconds: minutes, then seconds in two digits.
    static QString clockText(qint64 ms);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControls();
    void connectPlayer();
    void playButtonTap();
    void refreshControls();
    void showFailure();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QVideoWidget* video_ = nullptr;
    QLabel* failureLabel_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* controls_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QSlider* positionBar_ = nullptr;
    QLabel* timeLabel_ = nullptr;
};
