/*
 * Draws a dimming veil over its parent with a card in the middle, which either shows the words
 * heard or takes a typed sentence. Which of the two it is depends only on whether the typed field
 * is hidden, as isTyping reports. beginTyping and endTyping switch the field, the transcript label
 * and the handling of mouse events together. The overlay filters events of two objects: its
 * parent, to follow its size, and the field, to catch Enter and Escape. It reports the outcome by
 * signals and leaves ending the typing to its user.
 */
#include "todos/TodoVoiceListenOverlay.h"

#include "todos/TodoVoiceFabMode.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/SpeechInputService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QLabel* centredLabel(const QString& objectName, int pixelSize, QFont::Weight weight, int maxLines, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(FormStyle::font(pixelSize, weight));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Caps the label at maxLines rows of its own font, so the font has to be set before this
    // measurement.
    label->setMaximumHeight(maxLines * QFontMetrics(label->font()).height());
    return label;
}

// The style sheet holds the colour as it was at this call; a changed theme shows only after the
// label is coloured again.
void colour(QLabel* label, const AdaptiveColor& color)
{
    label->setStyleSheet(QStringLiteral("color: %1").arg(color.color().name()));
}

} // namespace

TodoVoiceListenOverlay::TodoVoiceListenOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voiceOverlay"));
    // Applies to the child widgets as well, so the screen beneath stays usable while listening.
    // beginTyping switches it off.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    card_ = new SoftCardView(this);
    card_->setObjectName(QStringLiteral("voiceOverlayCard"));
    titleLabel_ = centredLabel(QStringLiteral("voiceOverlayTitle"), 17, QFont::DemiBold, 2, card_);
    transcriptLabel_ = centredLabel(QStringLiteral("voiceTranscript"), 16, QFont::Normal, 4, card_);
    hintLabel_ = centredLabel(QStringLiteral("voiceHint"), 13, QFont::Normal, 2, card_);
    colour(transcriptLabel_, AppTheme::Colors::label());
    typedField_ = new QLineEdit(card_);
    typedField_->setObjectName(QStringLiteral("voiceTypedField"));
    typedField_->setFont(FormStyle::font(16));
    typedField_->setFixedHeight(36);
    InputSurface::styleLineEdit(typedField_);
    // Hidden explicitly, or showing the overlay would show the field too and isTyping would turn
    // true. It has to come before setWillCancel below, which does nothing while typing.
    typedField_->hide();
    typedField_->installEventFilter(this);
    auto* stack = new QVBoxLayout(card_);
    stack->setContentsMargins(16, 20, 16, 18);
    stack->setSpacing(10);
    stack->addWidget(titleLabel_);
    stack->addWidget(transcriptLabel_);
    stack->addWidget(typedField_);
    stack->addSpacing(2);
    stack->addWidget(hintLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 0, 32, 48);
    layout->addStretch(1);
    layout->addWidget(card_);
    layout->addStretch(1);
    setTranscript(QString());
    setWillCancel(false);
    // The parent must not be null. The filter reports later resizes only, so the present size is
    // taken directly afterwards.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
}

QString TodoVoiceListenOverlay::transcript() const
{
    return transcript_;
}

void TodoVoiceListenOverlay::setTranscript(const QString& text)
{
    // Kept apart from the label, so transcript() returns an empty text rather than the "…" on
    // show.
    transcript_ = text;
    transcriptLabel_->setText(text.isEmpty() ? QStringLiteral("…") : text);
}

void TodoVoiceListenOverlay::setWillCancel(bool willCancel)
{
    // While typing, the title and hint belong to the typed field and must not be overwritten by a
    // listening state.
    if (isTyping()) {
        return;
    }
    if (willCancel) {
        const QString armed = QStringLiteral("松开手指，取消发送");
        titleLabel_->setText(armed);
        hintLabel_->setText(armed);
        colour(titleLabel_, AppTheme::Colors::danger());
        colour(hintLabel_, AppTheme::Colors::danger());
        return;
    }
    titleLabel_->setText(QStringLiteral("正在听你说…"));
    // The mode is read on each call, so a changed mode shows the next time this runs.
    hintLabel_->setText(TodoVoiceFabModes::current() == TodoVoiceFabMode::Hold
                            ? QStringLiteral("手指上滑，取消发送")
                            : QStringLiteral("再点一次麦克风结束，自动添加待办"));
    colour(titleLabel_, AppTheme::Colors::title());
    colour(hintLabel_, AppTheme::Colors::subtitle());
}

void TodoVoiceListenOverlay::beginTyping(const QString& placeholder)
{
    // A second call while typing keeps the text, placeholder and hints as they are and only brings
    // the overlay to the front and focuses the field.
    if (!isTyping()) {
        titleLabel_->setText(SpeechInputService::unavailableMessage());
        hintLabel_->setText(QStringLiteral("按回车确定，按 Esc 取消"));
        colour(titleLabel_, AppTheme::Colors::title());
        colour(hintLabel_, AppTheme::Colors::subtitle());
        typedField_->setPlaceholderText(placeholder);
        typedField_->clear();
        transcriptLabel_->hide();
        typedField_->show();
        // Without this the veil would get no clicks, and mousePressEvent could not cancel.
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    show();
    raise();
    typedField_->setFocus(Qt::OtherFocusReason);
}

void TodoVoiceListenOverlay::endTyping()
{
    if (!isTyping()) {
        return;
    }
    // The field is hidden first, because setWillCancel at the end returns early while isTyping()
    // is true and the listening texts would not come back.
    typedField_->hide();
    typedField_->clear();
    transcriptLabel_->show();
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
    setWillCancel(false);
}

bool TodoVoiceListenOverlay::isTyping() const
{
    // isHidden reads the field's own flag; isVisible would also be false whenever the overlay or
    // its window is not on screen.
    return !typedField_->isHidden();
}

bool TodoVoiceListenOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == typedField_ &&
               (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // The field keeps Enter from the screen's primary button and Escape from its "back".
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!enter && key != Qt::Key_Escape) {
            return false;
        }
        // Accepting the ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of triggering a shortcut. The signals go out on that KeyPress only, so a press is not
        // reported twice.
        event->accept();
        if (event->type() == QEvent::KeyPress && enter) {
            // The text is sent as typed, possibly empty, and the field stays open until endTyping
            // is called.
            Q_EMIT typedSentence(typedField_->text());
        } else if (event->type() == QEvent::KeyPress) {
            Q_EMIT typingCancelled();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TodoVoiceListenOverlay::mousePressEvent(QMouseEvent* event)
{
    if (!isTyping()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The card is a direct child, so its geometry and the event position share the overlay's
    // coordinates. A click on the card itself is swallowed without effect.
    if (!card_->geometry().contains(event->position().toPoint())) {
        Q_EMIT typingCancelled();
    }
}

void TodoVoiceListenOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // Black at alpha 71 of 255, about 28 percent. The card is a child widget and is painted on
    // top, undimmed.
    painter.fillRect(rect(), QColor(0, 0, 0, 71));
}
