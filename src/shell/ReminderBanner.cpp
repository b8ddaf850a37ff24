#include "shell/ReminderBanner.h"

#include "ui_kit/AlertLook.h"
#include "ui_kit/FocusKeeper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 320;
constexpr int kSideMargin = 16;
// Under the navigation bar, whose buttons stay within reach.
constexpr int kTopMargin = 56;
constexpr int kGap = 8;

} // namespace

ReminderBanner::ReminderBanner(QWidget* window, const QString& title, const QString& message)
    : SoftCardView(window)
    , window_(window)
{
    setObjectName(QStringLiteral("reminderBanner"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (!window) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
    }
    AlertLook::applyToCard(this);
    FocusKeeper::keepWhenEntered(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(8);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("reminderTitle"));
    AlertLook::styleTitle(titleLabel);
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("reminderMessage"));
    AlertLook::styleMessage(messageLabel);
    layout->addWidget(titleLabel);
    layout->addWidget(messageLabel);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(kGap);
    buttonRow_->addStretch(1);
    layout->addLayout(buttonRow_);
}

ReminderBanner* ReminderBanner::show(QWidget* window, const QString& title, const QString& message,
                                     std::function<void()> dismiss, const QList<Button>& buttons)
{
    auto* banner = new ReminderBanner(window, title, message);
    banner->dismiss_ = dismiss;
    banner->addButton(QStringLiteral("知道了"), buttons.isEmpty(), std::move(dismiss));
    for (const Button& button : buttons) {
        banner->addButton(button.title, true, button.handler);
    }
    if (window) {
        window->installEventFilter(banner);
    }
    banner->place();
    banner->QWidget::show();
    banner->raise();
    return banner;
}

void ReminderBanner::addButton(const QString& title, bool isDefault, std::function<void()> handler)
{
    auto* button = new QPushButton(title, this);
    AlertLook::styleButton(button,
                           isDefault ? AlertLook::ButtonRole::Default : AlertLook::ButtonRole::Cancel);
    // Enter presses the button she moved to, never one she did not.
    button->setAutoDefault(true);
    // A click answers it as a notification's would: the keys stay where she types.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, handler = std::move(handler)] { answer(handler); });
    buttonRow_->addWidget(button);
}

void ReminderBanner::answer(const std::function<void()>& handler)
{
    close();
    placeAll();
    if (handler) {
        handler();
    }
}

void ReminderBanner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        answer(dismiss_);
        return;
    }
    SoftCardView::keyPressEvent(event);
}

bool ReminderBanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        place();
    }
    return SoftCardView::eventFilter(watched, event);
}

void ReminderBanner::place()
{
    const int wrapped = heightForWidth(kWidth);
    const int height = wrapped > 0 ? wrapped : sizeHint().height();
    if (!window_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, height);
        setGeometry(room.right() + 1 - kSideMargin - kWidth, room.top() + kSideMargin, kWidth, height);
        return;
    }
    int top = kTopMargin;
    for (const ReminderBanner* earlier : window_->findChildren<ReminderBanner*>(Qt::FindDirectChildrenOnly)) {
        if (earlier == this) {
            break;
        }
        if (earlier->isVisible()) {
            top += earlier->height() + kGap;
        }
    }
    setGeometry(window_->width() - kSideMargin - kWidth, top, kWidth, height);
}

void ReminderBanner::placeAll() const
{
    if (!window_) {
        return;
    }
    for (ReminderBanner* banner : window_->findChildren<ReminderBanner*>(Qt::FindDirectChildrenOnly)) {
        if (banner->isVisible()) {
            banner->place();
        }
    }
}
