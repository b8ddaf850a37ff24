/*
 * Dims a whole window and swallows its input while other work runs. present() makes the overlay a
 * child of the window; from then on an event filter on the window keeps it fitted, on top and
 * refusing to close, and one on the application drops input meant for that window's widgets. Both
 * arrive in eventFilter(), whose blocking depends on the overlay being visible, so hide() in
 * finish() ends it before the deferred deletion.
 */
#include "ui_kit/ProgressOverlay.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 280;
constexpr int kCardRadius = 14;

// Paint, timer and resize events fall to the default, since the window needs them to keep
// repainting. Close is not listed either: eventFilter() answers it for the window alone.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// No layout of the window holds the overlay, so it takes its size here and later from the Resize
// case of the filter. As a child it is deleted with the window if finish() has not run.
ProgressOverlay* ProgressOverlay::present(QWidget* presenter, const QString& text)
{
    QWidget* window = presenter ? presenter->window() : nullptr;
    if (!window) {
        return nullptr;
    }
    auto* overlay = new ProgressOverlay(window);
    overlay->setText(text);
    overlay->setGeometry(window->rect());
    overlay->raise();
    overlay->show();
    return overlay;
}

ProgressOverlay::ProgressOverlay(QWidget* window)
    : QWidget(window)
    , window_(window)
{
    setObjectName(QStringLiteral("progressOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BusyCursor);

    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("progressOverlayCard"));
    card_->setFixedWidth(kCardWidth);
    label_ = FormStyle::label(QString(), 15, QFont::Medium, AppTheme::Colors::title(),
                              QStringLiteral("progressOverlayText"), card_);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    bar_ = new QProgressBar(card_);
    bar_->setObjectName(QStringLiteral("progressOverlayBar"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    bar_->hide();
    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->setContentsMargins(24, 20, 24, 20);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(label_);
    cardLayout->addWidget(bar_);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(card_, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    window->installEventFilter(this);
    qApp->installEventFilter(this);
    AppTheme::follow(this, [] {});
}

QString ProgressOverlay::text() const
{
    return label_->text();
}

void ProgressOverlay::setText(const QString& text)
{
    label_->setText(text);
}

void ProgressOverlay::setProgress(double fraction)
{
    // 0.5 gives 500 of 1000; 1.7 is clamped to 1000 and -0.2 to 0, because a progress bar ignores
    // a value outside its range.
    bar_->setValue(int(qBound(0.0, fraction, 1.0) * bar_->maximum()));
    bar_->show();
}

bool ProgressOverlay::showsProgress() const
{
    // isHidden() tells whether the bar itself was hidden, as the constructor does; isVisible()
    // would also be false while the overlay is off screen.
    return !bar_->isHidden();
}

void ProgressOverlay::finish()
{
    qApp->removeEventFilter(this);
    hide();
    deleteLater();
}

bool ProgressOverlay::isBlockedInput(QObject* watched, QEvent* event) const
{
    if (!isVisible() || !isInputEvent(event->type()) || !watched->isWidgetType()) {
        return false;
    }
    // A dialog over the window is a window of its own, so its widgets keep their input.
    return static_cast<QWidget*>(watched)->window() == window_;
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(window_->rect());
            break;
        case QEvent::ChildAdded:
            // A screen shown meanwhile stays under the veil.
            QTimer::singleShot(0, this, [this] { raise(); });
            break;
        case QEvent::Close:
            // Both steps count: ignore() refuses the close, and true keeps the event from the
            // window's own handler.
            if (isVisible()) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
    }
    if (isBlockedInput(watched, event)) {
        // An accepted override keeps window shortcuts from firing.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::instance().isDark();
    painter.fillRect(rect(), QColor(0, 0, 0, dark ? 120 : 70));
    // Drawn at the card widget's geometry and so beneath its text and bar, as children paint after
    // their parent.
    QPainterPath card;
    card.addRoundedRect(QRectF(card_->geometry()), kCardRadius, kCardRadius);
    painter.fillPath(card, AppTheme::Colors::card().color());
}
