#include "todos/TodoVoiceListenOverlay.h"

#include "todos/TodoVoiceFabMode.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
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
    label->setMaximumHeight(maxLines * QFontMetrics(label->font()).height());
    return label;
}

void colour(QLabel* label, const AdaptiveColor& color)
{
    label->setStyleSheet(QStringLiteral("color: %1").arg(color.color().name()));
}

} // namespace

TodoVoiceListenOverlay::TodoVoiceListenOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voiceOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* card = new SoftCardView(this);
    card->setObjectName(QStringLiteral("voiceOverlayCard"));
    titleLabel_ = centredLabel(QStringLiteral("voiceOverlayTitle"), 17, QFont::DemiBold, 1, card);
    transcriptLabel_ = centredLabel(QStringLiteral("voiceTranscript"), 16, QFont::Normal, 4, card);
    hintLabel_ = centredLabel(QStringLiteral("voiceHint"), 13, QFont::Normal, 2, card);
    colour(transcriptLabel_, AppTheme::Colors::label());
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(16, 20, 16, 18);
    stack->setSpacing(10);
    stack->addWidget(titleLabel_);
    stack->addWidget(transcriptLabel_);
    stack->addSpacing(2);
    stack->addWidget(hintLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 0, 32, 48);
    layout->addStretch(1);
    layout->addWidget(card);
    layout->addStretch(1);
    setTranscript(QString());
    setWillCancel(false);
}

QString TodoVoiceListenOverlay::transcript() const
{
    return transcript_;
}

void TodoVoiceListenOverlay::setTranscript(const QString& text)
{
    transcript_ = text;
    transcriptLabel_->setText(text.isEmpty() ? QStringLiteral("…") : text);
}

void TodoVoiceListenOverlay::setWillCancel(bool willCancel)
{
    if (willCancel) {
        const QString armed = QStringLiteral("松开手指，取消发送");
        titleLabel_->setText(armed);
        hintLabel_->setText(armed);
        colour(titleLabel_, AppTheme::Colors::danger());
        colour(hintLabel_, AppTheme::Colors::danger());
        return;
    }
    titleLabel_->setText(QStringLiteral("正在听你说…"));
    hintLabel_->setText(TodoVoiceFabModes::current() == TodoVoiceFabMode::Hold
                            ? QStringLiteral("手指上滑，取消发送")
                            : QStringLiteral("再点一次麦克风结束，自动添加待办"));
    colour(titleLabel_, AppTheme::Colors::title());
    colour(hintLabel_, AppTheme::Colors::subtitle());
}

void TodoVoiceListenOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 71));
}
