#pragma once

#include <QWidget>

class QLabel;

// The veil over the to-do list while it listens: a card with what was heard
// so far and the hint of the voice button's mode. Clicks pass through it.
class TodoVoiceListenOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TodoVoiceListenOverlay(QWidget* parent = nullptr);

    QString transcript() const;
    // The text heard so far; "…" while it is empty.
    void setTranscript(const QString& text);
    // Armed: "松开手指，取消发送" in the danger colour; else the listening texts of the current mode.
    void setWillCancel(bool willCancel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* titleLabel_ = nullptr;
    QLabel* transcriptLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QString transcript_;
};
