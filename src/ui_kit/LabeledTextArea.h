#pragma once

#include "ui_kit/KeysSnapshot.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SpeechInputService;

// A titled multi-line text input, optionally with a wide voice button and a
// hint line. The area only shows the voice state and raises begin, finish and
// cancel; useDictation() connects those to the dictation service the way
// every form does.
class LabeledTextArea : public QWidget {
    Q_OBJECT
public:
    LabeledTextArea(const QString& title, int height, bool showsVoiceButton = false,
                    QWidget* parent = nullptr);

    // The text trimmed of white space and line breaks.
    QString text() const;
    QPlainTextEdit* textView() const { return textView_; }
    QPushButton* holdButton() const { return holdButton_; }
    QLabel* tipLabel() const { return tipLabel_; }
    // Gives the text the keys, the cursor after what is written: where she
    // types on once a dictation could not take the words.
    void focusAtEnd();
    // Gives the text the keys as she left it, with what she had selected
    // there (a typed sentence she dropped changes nothing), or the cursor
    // after what is written when she was not in it since it was filled.
    void giveKeysBack();

    std::function<void()> onVoiceBegin;
    std::function<void()> onVoiceFinish;
    std::function<void()> onVoiceCancel;

    // Idle, listening, or (active and willCancel) release to cancel. Does
    // nothing on an area without the voice button.
    void setVoiceActive(bool active, bool willCancel);
    bool willCancel() const { return willCancel_; }

    // The dictation service whose state a tap reads (the shared one unless set;
    // nullptr goes back to it).
    void setSpeechService(SpeechInputService* service);
    // Dictates into this area: the recognised words follow the text already
    // there, the button turns green while recording, and a failure shows
    // "语音输入" with the service's message, after which she types instead.
    void useDictation();
    // Ends any dictation without keeping it; for the host screen's disappearing.
    void stopDictation();

    // The voice button's tap: start, or finish once 0.8 s have passed.
    void desktopToggle();

    // The press-and-hold form of the voice button; window y coordinates.
    void holdDown(qreal buttonCentreY);
    void holdDrag(qreal touchY);
    void holdUpInside();
    void holdCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildVoiceButton();
    SpeechInputService& speech() const;

    QPlainTextEdit* textView_ = nullptr;
    QPushButton* holdButton_ = nullptr;
    QLabel* tipLabel_ = nullptr;
    SpeechInputService* speech_ = nullptr;
    // The text as the keys left it (the voice button clicked), until the
    // text changes without her.
    KeysSnapshot left_;
    bool willCancel_ = false;
    qreal touchStartY_ = 0;
    bool active_ = false;
};
