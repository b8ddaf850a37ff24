/*
 * Takes multi-line text and, with the voice button, turns taps or a press-and-hold into the begin,
 * finish and cancel callbacks. With useDictation(), begin starts the speech service, which sends
 * back merged text for the text view and a recording state for the button. setVoiceActive() is
 * where active_ and willCancel_ turn into the button's look. Along the way left_ remembers how the
 * keys left the text, so giveKeysBack() can return them after a failure. In the hold form,
 * holdDown() must come first, as holdDrag() measures from the position it stores.
 */
#include "ui_kit/LabeledTextArea.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SpeechInputService.h"
#include "ui_kit/ViewController.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A tap this soon after recording started is taken as part of a double tap.
constexpr qint64 kFinishGuardMs = 800;
// How far above the button's centre a held finger arms cancelling.
constexpr qreal kCancelDistance = 60;

const quint32 kListeningGreen = 0x16A34A;

struct VoiceLook {
    QString title;
    QColor titleColor;
    QColor background;
    QColor border;
    QString hint;
    QColor hintColor;
};

// Picks the button's and hint's texts and colours for one of three states. willCancel counts only
// while active, so the idle look wins when active is false.
VoiceLook voiceLook(bool active, bool willCancel)
{
    using C = AppTheme::Colors;
    if (!active) {
        return {QStringLiteral("点击说话"),
                C::title(),
                C::inputFill(),
                C::separator(),
                QStringLiteral("点击开始，再次点击结束"),
                C::subtitle()};
    }
    if (willCancel) {
        return {QStringLiteral("松开 取消"),
                Qt::white,
                C::danger(),
                C::danger(),
                QStringLiteral("松开手指，取消本次语音"),
                C::danger()};
    }
    const QColor green = AppTheme::fixed(kListeningGreen);
    return {QStringLiteral("点击结束"),
            Qt::white,
            green,
            green,
            QStringLiteral("正在听你说… 再点一次结束"),
            green};
}

} // namespace

LabeledTextArea::LabeledTextArea(const QString& title, int height, bool showsVoiceButton, QWidget* parent)
    : QWidget(parent)
{
    textView_ = new QPlainTextEdit(this);
    textView_->setObjectName(QStringLiteral("textAreaText"));
    textView_->setFont(FormStyle::font(17));
    textView_->setFixedHeight(height);
    textView_->setFrameShape(QFrame::NoFrame);
    // No text of the program holds a tab: Tab goes on to the next field.
    textView_->setTabChangesFocus(true);
    InputSurface::styleTextEdit(textView_);
    // Focus events go to the text view and not to this widget, so a filter is needed to see them.
    textView_->installEventFilter(this);
    connect(textView_, &QPlainTextEdit::textChanged, this, [this] {
        // A change without focus, such as dictated words or a host filling the text, makes the
        // remembered cursor and selection stale. Typing happens with focus and leaves left_ alone.
        if (!textView_->hasFocus()) {
            left_ = KeysSnapshot();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FormStyle::fieldTitle(title, this));
    layout->addSpacing(8);
    layout->addWidget(textView_);
    if (showsVoiceButton) {
        buildVoiceButton();
        layout->addSpacing(10);
        layout->addWidget(holdButton_);
        layout->addSpacing(6);
        layout->addWidget(tipLabel_);
    }
}

void LabeledTextArea::buildVoiceButton()
{
    holdButton_ = new QPushButton(QStringLiteral("按住 说话"), this);
    holdButton_->setObjectName(QStringLiteral("voiceButton"));
    holdButton_->setFont(FormStyle::font(17, QFont::DemiBold));
    holdButton_->setFixedHeight(48);
    holdButton_->setCursor(Qt::PointingHandCursor);
    connect(holdButton_, &QPushButton::clicked, this, [this] { desktopToggle(); });
    tipLabel_ = new QLabel(this);
    tipLabel_->setObjectName(QStringLiteral("voiceTip"));
    tipLabel_->setFont(FormStyle::font(13));
    tipLabel_->setAlignment(Qt::AlignCenter);
    // Comes last because setVoiceActive() uses both the button and the tip label. Passing the
    // stored state keeps a recording button in its listening look when the colours are applied
    // again.
    AppTheme::follow(this, [this] { setVoiceActive(active_, willCancel_); });
}

QString LabeledTextArea::text() const
{
    return textView_->toPlainText().trimmed();
}

void LabeledTextArea::focusAtEnd()
{
    textView_->moveCursor(QTextCursor::End);
    textView_->setFocus(Qt::OtherFocusReason);
}

void LabeledTextArea::giveKeysBack()
{
    // Falls back to the end of the text when there is no snapshot to return to, as after words
    // were dictated.
    if (!left_.giveBack()) {
        focusAtEnd();
    }
}

bool LabeledTextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textView_ && event->type() == QEvent::FocusOut) {
        // Taken on every loss of focus, so the latest one counts. The event is then passed on, and
        // the text view still handles it.
        left_ = KeysSnapshot::of(textView_);
    }
    return QWidget::eventFilter(watched, event);
}

void LabeledTextArea::setVoiceActive(bool active, bool willCancel)
{
    // The tip label is created together with the button, so this one check covers both. Without
    // them active_ and willCancel_ stay false.
    if (!holdButton_) {
        return;
    }
    active_ = active;
    willCancel_ = willCancel;
    const VoiceLook look = voiceLook(active, willCancel);
    holdButton_->setText(look.title);
    holdButton_->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px; }")
            .arg(look.titleColor.name(), look.background.name(), look.border.name()));
    tipLabel_->setText(look.hint);
    tipLabel_->setStyleSheet(QStringLiteral("color: %1").arg(look.hintColor.name()));
}

void LabeledTextArea::setSpeechService(SpeechInputService* service)
{
    speech_ = service;
}

SpeechInputService& LabeledTextArea::speech() const
{
    return speech_ ? *speech_ : SpeechInputService::shared();
}

void LabeledTextArea::desktopToggle()
{
    // A tap while the permission question is open is ignored, so a second begin is not raised
    // before the first is settled.
    if (speech().isRequestingPermission()) {
        return;
    }
    // The service's state decides between start and finish, not active_, which only records what
    // the button shows.
    if (speech().isRecording()) {
        // For a recording that started at 10000 ms, a tap at 10500 is ignored (500 < 800), and one
        // at 10800 finishes it.
        if (QDateTime::currentMSecsSinceEpoch() - speech().startedAt() < kFinishGuardMs) {
            return;
        }
        setVoiceActive(false, false);
        if (onVoiceFinish) {
            onVoiceFinish();
        }
        return;
    }
    FormFocus::endEditing(this);
    if (onVoiceBegin) {
        onVoiceBegin();
    }
}

void LabeledTextArea::useDictation()
{
    // Replaces all three voice callbacks, so a host that wants its own must set them afterwards.
    // The service's callbacks may arrive after the area is gone, hence the guarded pointer they
    // check.
    QPointer<LabeledTextArea> self(this);
    onVoiceBegin = [self] {
        FormFocus::endEditing(self);
        self->speech().begin(
            self->textView_->toPlainText(),
            [self](const QString& merged) {
                if (self) {
                    // The merged text replaces the whole content, including what was there before.
                    // As the text view lost focus when recording began, this also resets left_
                    // through textChanged.
                    self->textView_->setPlainText(merged);
                }
            },
            [self](bool recording) {
                if (self) {
                    self->setVoiceActive(recording, false);
                }
            },
            [self](const QString& message) {
                if (!self) {
                    return;
                }
                // The button goes back to idle before the alert shows. The keys return to the text
                // only once the alert is closed, and the pointer is checked again because the area
                // may be gone by then.
                self->setVoiceActive(false, false);
                SimpleAlert::present(ViewController::owning(self), QStringLiteral("语音输入"), message,
                                     [self] {
                                         if (self) {
                                             self->giveKeysBack();
                                         }
                                     });
            });
    };
    onVoiceFinish = [self] {
        self->speech().finish();
        self->setVoiceActive(false, false);
    };
    onVoiceCancel = [self] { self->stopDictation(); };
}

void LabeledTextArea::stopDictation()
{
    // Goes to the service directly and not through onVoiceCancel, which itself calls this method
    // after useDictation().
    speech().cancel();
    setVoiceActive(false, false);
}

void LabeledTextArea::holdDown(qreal buttonCentreY)
{
    willCancel_ = false;
    touchStartY_ = buttonCentreY;
    FormFocus::endEditing(this);
    setVoiceActive(true, false);
    if (onVoiceBegin) {
        onVoiceBegin();
    }
}

void LabeledTextArea::holdDrag(qreal touchY)
{
    // Window y grows downwards, so a finger moving up makes the difference positive. From 500, a
    // touch at 430 arms cancelling (70 > 60) and one at 440 does not (60); sliding back down
    // disarms it.
    const bool armed = touchStartY_ - touchY > kCancelDistance;
    // Restyles only when the armed state flips, not on every move of the finger.
    if (armed != willCancel_) {
        setVoiceActive(true, armed);
    }
}

void LabeledTextArea::holdUpInside()
{
    // Read before setVoiceActive(), which resets willCancel_; otherwise a release in the armed
    // state would be reported as a finish.
    const bool cancel = willCancel_;
    setVoiceActive(false, false);
    const std::function<void()>& report = cancel ? onVoiceCancel : onVoiceFinish;
    if (report) {
        report();
    }
    willCancel_ = false;
}

// Ends the hold as cancelled whatever the finger's position was, unlike holdUpInside(), which asks
// willCancel_.
void LabeledTextArea::holdCancel()
{
    setVoiceActive(false, false);
    if (onVoiceCancel) {
        onVoiceCancel();
    }
    willCancel_ = false;
}
