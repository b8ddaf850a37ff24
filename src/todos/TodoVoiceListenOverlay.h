#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class SoftCardView;

// The veil over a to-do screen while it listens: a card with what was heard
// so far and the hint of the voice button's mode. Clicks pass through it.
// Where speech is unavailable the card takes a typed sentence instead, and
// then the veil holds the clicks.
class TodoVoiceListenOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers `parent` and follows its size.
    explicit TodoVoiceListenOverlay(QWidget* parent);

    QString transcript() const;
    // The text heard so far; "…" while it is empty.
    void setTranscript(const QString& text);
    // Armed: "松开手指，取消发送" in the danger colour; else the listening texts of the current mode.
    void setWillCancel(bool willCancel);

    // Shows the overlay with a one-line field in place of the transcript,
    // focused. Enter sends typedSentence; Escape or a click on the veil
    // outside the card sends typingCancelled.
    void beginTyping(const QString& placeholder);
    // Hides the field (and the overlay, when it was typing) and empties it.
    void endTyping();
    bool isTyping() const;
    QLineEdit* typedField() const { return typedField_; }

Q_SIGNALS:
    void typedSentence(const QString& text);
    void typingCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SoftCardView* card_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* transcriptLabel_ = nullptr;
    QLineEdit* typedField_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QString transcript_;
};
