/*
 * Shows reminders one at a time on a card, at the foot of a window or, without one, in the top
 * right corner of the screen. show() reuses the window's banner if it has one, and the queue in
 * reminders_ drives everything: its first entry is on the card, and showFront() and place() must
 * follow each change to it. While a modal dialog is open the banner stays hidden and appear()
 * tries again when the dialog goes. Answering the last reminder gives the window its space back
 * and closes the banner, which then deletes itself.
 */
#include "shell/ReminderBanner.h"

#include "ui_kit/AlertLook.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ElidedLabel.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/KeysInView.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/WidgetPool.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// On its own on the screen, and in a narrow window.
constexpr int kNarrowWidth = 320;
// From this width the texts stand beside the buttons, keeping the card low.
constexpr int kWideFrom = 560;
constexpr int kWidest = 640;
constexpr int kSideMargin = 16;
// Above and below the card, in the room the window makes at its foot.
constexpr int kBandPadding = 8;
constexpr int kGap = 8;
constexpr int kMessageLines = 3;

} // namespace

ReminderBanner::ReminderBanner(QWidget* window)
    : QWidget(window)
    , window_(window)
    , card_(new SoftCardView(this))
{
    setObjectName(QStringLiteral("reminderBanner"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a window the banner is a top-level window itself. These flags leave it frameless,
    // above others and without keyboard focus.
    if (!window) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
    }
    AppTheme::followBackground(this, AppTheme::Colors::background());
    FocusKeeper::keepWhenEntered(this);
    card_->setObjectName(QStringLiteral("reminderCard"));
    AlertLook::applyToCard(card_);
    title_ = new QLabel(card_);
    title_->setObjectName(QStringLiteral("reminderTitle"));
    AlertLook::styleTitle(title_);
    message_ = new ElidedLabel(card_);
    message_->setObjectName(QStringLiteral("reminderMessage"));
    AlertLook::styleMessage(message_);
    // A to-do that runs long keeps to a few lines; the rest shows on hover.
    message_->setWordWrap(false);
    message_->setMaximumLineCount(kMessageLines);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title_);
    texts->addWidget(message_);

    others_ = FormStyle::textButton(QString(), 14, AppTheme::Colors::primary(), Qt::AlignLeft,
                                    QStringLiteral("reminderOthersButton"), card_);
    // Looking through the others leaves the keys in the field she was typing in.
    others_->setFocusPolicy(Qt::TabFocus);
    connect(others_, &QPushButton::clicked, this, [this] { showAnother(); });
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(kGap);
    buttonRow_->addWidget(others_);
    buttonRow_->addStretch(1);

    body_ = new QBoxLayout(QBoxLayout::TopToBottom, card_);
    body_->setContentsMargins(18, 14, 18, 14);
    body_->addLayout(texts, 1);
    body_->addLayout(buttonRow_);
    // Gives the body its spacing from the start; place() chooses again as soon as the width is
    // known.
    setWide(false);
}

// The returned banner may still be hidden, waiting for a modal dialog to close.
ReminderBanner* ReminderBanner::show(QWidget* window, const QString& title, const QString& message,
                                     std::function<void()> dismiss, const QList<Button>& buttons)
{
    ReminderBanner* banner = bannerOf(window);
    const bool isNew = !banner;
    if (isNew) {
        banner = new ReminderBanner(window);
        if (window) {
            // Lets the banner follow the window's size. Done once per banner, as a reused one is
            // already listening.
            window->installEventFilter(banner);
        }
    }
    // The dismiss button always comes first, so index 0 is the one Escape answers with and the
    // caller's buttons start at 1.
    banner->add({title, message, QList<Button>{{QStringLiteral("知道了"), std::move(dismiss)}} + buttons});
    if (isNew) {
        // An existing banner that is still hidden is already waiting for its turn; it only gains
        // the new entry.
        banner->appear();
    } else if (!banner->isHidden()) {
        banner->raise();
    }
    return banner;
}

// With a window only its direct children are searched; without one, the top-level widgets, where a
// banner inside some window does not turn up.
ReminderBanner* ReminderBanner::bannerOf(QWidget* window)
{
    const QWidgetList candidates =
        window ? window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) : QApplication::topLevelWidgets();
    for (QWidget* candidate : candidates) {
        // A banner whose last reminder was answered is on its way out.
        auto* banner = qobject_cast<ReminderBanner*>(candidate);
        if (banner && !banner->reminders_.isEmpty()) {
            return banner;
        }
    }
    return nullptr;
}

void ReminderBanner::add(Reminder reminder)
{
    // The card never changes under the pointer or the keys answering it.
    const qsizetype at = isInUse() ? qMin<qsizetype>(1, reminders_.size()) : 0;
    // With A on the card, a new B makes the queue B, A when nobody is using it and A, B when
    // someone is. In the second case showFront() still updates the number of others.
    reminders_.insert(at, std::move(reminder));
    showFront();
    if (!isHidden()) {
        place();
    }
}

bool ReminderBanner::isInUse() const
{
    return isVisible() && (card_->underMouse() || isAncestorOf(QApplication::focusWidget()));
}

// Safe to call repeatedly: it returns if there is nothing to show or the banner is already up. The
// queued calls below rely on this, since a dialog that is hidden and then destroyed triggers two
// of them.
void ReminderBanner::appear()
{
    if (reminders_.isEmpty() || !isHidden()) {
        return;
    }
    if (QWidget* modal = modalOverWindow()) {
        // The same dialog is watched only once, however often this is called while it is open.
        if (awaited_ != modal) {
            awaited_ = modal;
            modal->installEventFilter(this);
            connect(modal, &QObject::destroyed, this, &ReminderBanner::appear, Qt::QueuedConnection);
        }
        return;
    }
    awaited_ = nullptr;
    // Placed before it is shown, so it does not flash up at a wrong size.
    place();
    QWidget::show();
    raise();
}

// A window that is itself the modal one does not count, so a dialog can show its own banner. A
// banner without a window never waits.
QWidget* ReminderBanner::modalOverWindow() const
{
    QWidget* modal = window_ ? QApplication::activeModalWidget() : nullptr;
    return modal != window_ ? modal : nullptr;
}

// Needs at least one reminder in the queue.
void ReminderBanner::showFront()
{
    const Reminder& shown = reminders_.constFirst();
    title_->setText(shown.title);
    message_->setText(shown.message);
    const qsizetype others = reminders_.size() - 1;
    others_->setText(QStringLiteral("另有 %1 条提醒").arg(others));
    others_->setVisible(others > 0);
    // Buttons are reused from one reminder to the next. Only their texts and looks change, because
    // each finds its handler by its index in the reminder then in front.
    WidgetPool::resize(buttons_, shown.buttons.size(), [this] { return makeButton(); });
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        QPushButton* button = buttons_.at(i);
        button->setText(shown.buttons.at(i).title);
        // The dismiss button looks like a cancel button unless it is alone: one button is Default,
        // three are Cancel, Default, Default.
        const bool isDefault = i > 0 || buttons_.size() == 1;
        AlertLook::styleButton(button,
                               isDefault ? AlertLook::ButtonRole::Default : AlertLook::ButtonRole::Cancel);
        button->show();
    }
}

QPushButton* ReminderBanner::makeButton()
{
    // The size before this button is added is its own index. This holds only if the pool appends
    // each new button before it asks for the next.
    const qsizetype index = buttons_.size();
    auto* button = new QPushButton(card_);
    // Enter presses the button she moved to, never one she did not.
    button->setAutoDefault(true);
    // A click answers it as a notification's would: the keys stay where she types.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, index] { answer(index); });
    buttonRow_->addWidget(button);
    return button;
}

void ReminderBanner::answer(qsizetype buttonIndex)
{
    if (reminders_.isEmpty()) {
        return;
    }
    // Copied out, as the reminder that holds it is gone after this line. An index out of range
    // gives an empty handler, and the reminder is still removed.
    const std::function<void()> handler = reminders_.takeFirst().buttons.value(buttonIndex).handler;
    if (reminders_.isEmpty()) {
        makeRoom(0);
        close();
    } else {
        FocusKeeper::giveBackEntered(this);
        showFront();
        place();
    }
    // Called last, with the queue and the window already settled, and no member is used after it.
    // A handler may thus show a new reminder: if the queue is empty, bannerOf() skips this closing
    // banner and show() makes another.
    if (handler) {
        handler();
    }
}

void ReminderBanner::showAnother()
{
    if (reminders_.size() > 1) {
        // The front entry moves to the back, so A, B, C becomes B, C, A and repeated presses go
        // round. No handler runs and no reminder is lost.
        reminders_.append(reminders_.takeFirst());
        showFront();
        place();
    }
}

void ReminderBanner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        answer(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReminderBanner::eventFilter(QObject* watched, QEvent* event)
{
    // An emptied banner must not be placed again, as that would take back the room answer() has
    // just returned. A hidden one is placed when it appears.
    if (watched == window_ && event->type() == QEvent::Resize && !reminders_.isEmpty() && !isHidden()) {
        place();
    }
    // Another may open as it closes (an alert after a sheet's save).
    if (watched == awaited_ && event->type() == QEvent::Hide) {
        awaited_->removeEventFilter(this);
        awaited_ = nullptr;
        QMetaObject::invokeMethod(this, &ReminderBanner::appear, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the geometry by hand, so it has to run after any change to the texts, the buttons or the
// window's size.
void ReminderBanner::place()
{
    // A window 800 wide gives the card 640, one of 600 gives 568, and both lay it out side by
    // side. One of 500 gives 468 and stacks it.
    const int width = window_ ? qMin(kWidest, window_->width() - 2 * kSideMargin) : kNarrowWidth;
    setWide(width >= kWideFrom);
    // Asked only after setWide(), because the direction changes the height. The result is -1 if
    // the layout's height does not depend on its width; the size hint is used then.
    const int wrapped = card_->heightForWidth(width);
    const int height = wrapped > 0 ? wrapped : card_->sizeHint().height();
    if (!window_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, width, height);
        // QRect::right() is one less than left plus width, hence the 1. On an area 1920 wide from
        // 0, x is 1920 - 16 - 320 = 1584.
        setGeometry(room.right() + 1 - kSideMargin - width, room.top() + kSideMargin, width, height);
        card_->setGeometry(0, 0, width, height);
        return;
    }
    // The band spans the whole window and the card sits at its right. In an 800 by 600 window a
    // card 80 high gives a band of 96 at y 504, with the card at x 144.
    const int band = height + 2 * kBandPadding;
    setGeometry(0, window_->height() - band, window_->width(), band);
    card_->setGeometry(window_->width() - kSideMargin - width, kBandPadding, width, height);
    makeRoom(band);
}

void ReminderBanner::setWide(bool wide)
{
    body_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    body_->setSpacing(wide ? 2 * kGap : kGap);
}

void ReminderBanner::makeRoom(int height)
{
    // The window lays its contents out above the band; the field she types in
    // stays in view, and the rest stays where it was.
    if (window_ && window_->contentsMargins().bottom() != height) {
        KeysInView::keepThrough(window_, [this, height] { window_->setContentsMargins(0, 0, 0, height); });
    }
}
