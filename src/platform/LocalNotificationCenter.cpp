/*
 * Keeps a list of requests with their next fire dates and one single-shot timer set for the
 * earliest of them. When the timer fires, due requests are taken out or rescheduled, the timer is
 * armed again, and each one is shown through the desktop presenter or, failing that, the program's
 * own. The answer comes back through a callback to respond(), which hands it to the installed
 * handler. Code that changes the pending list has to call armTimer() afterwards, or the timer
 * keeps waiting for the old earliest date.
 */
#include "platform/LocalNotificationCenter.h"

#include "platform/Clock.h"
#include "platform/FreedesktopNotificationPresenter.h"
#include "platform/LauncherBadge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

// The longest the timer sleeps, so a changed system clock or a wake from
// sleep is noticed within a minute.
constexpr qint64 longestWaitMs = 60000;

} // namespace

const QString LocalNotificationCenter::defaultActionIdentifier = QStringLiteral("default");
const QString LocalNotificationCenter::dismissActionIdentifier = QStringLiteral("dismiss");

LocalNotificationCenter& LocalNotificationCenter::shared()
{
    // Never destroyed: its timer must not outlive the event loop's thread data.
    static auto* instance = new LocalNotificationCenter;
    return *instance;
}

LocalNotificationCenter::LocalNotificationCenter()
    : timer_(new QTimer(this))
    , desktopPresenter_(std::make_unique<FreedesktopNotificationPresenter>())
{
    // Single shot because the wait differs each time; armTimer() works out the next one.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &LocalNotificationCenter::deliverDueNotifications);
}

void LocalNotificationCenter::setNotificationCategories(const QList<LocalNotificationCategory>& categories)
{
    categories_ = categories;
}

void LocalNotificationCenter::setResponseHandler(ResponseHandler handler)
{
    responseHandler_ = std::move(handler);
}

void LocalNotificationCenter::add(const LocalNotificationRequest& request)
{
    // Removing first keeps at most one pending entry per identifier, so adding again moves a
    // reminder instead of doubling it.
    removePendingRequests({request.identifier});
    // A trigger without a next date still gives an entry; armTimer() passes over it and the next
    // delivery pass removes it.
    pending_.append({request, request.trigger.nextFireDate(Clock::now())});
    armTimer();
}

void LocalNotificationCenter::removePendingRequests(const QStringList& identifiers)
{
    pending_.removeIf([&](const Pending& entry) { return identifiers.contains(entry.request.identifier); });
    armTimer();
}

QList<LocalNotificationRequest> LocalNotificationCenter::pendingRequests() const
{
    QList<LocalNotificationRequest> requests;
    for (const Pending& entry : pending_) {
        requests.append(entry.request);
    }
    return requests;
}

std::optional<QDateTime> LocalNotificationCenter::nextFireDate(const QString& identifier) const
{
    for (const Pending& entry : pending_) {
        if (entry.request.identifier == identifier) {
            return entry.nextFire;
        }
    }
    return std::nullopt;
}

void LocalNotificationCenter::deliverDueNotifications()
{
    // One reading of the clock serves the whole pass, so all entries are judged and rescheduled
    // against the same moment.
    const QDateTime now = Clock::now();
    QList<LocalNotificationRequest> due;
    for (Pending& entry : pending_) {
        if (entry.nextFire && *entry.nextFire <= now) {
            due.append(entry.request);
            // Counted from now, not from the missed date: however many repeats went by while the
            // machine slept, the request is shown once in this pass.
            entry.nextFire = entry.request.trigger.repeats ? entry.request.trigger.nextFireDate(now) : std::nullopt;
        }
    }
    pending_.removeIf([](const Pending& entry) { return !entry.nextFire; });
    // The list and timer are settled before anything is shown, and `due` holds copies, so a
    // presenter or answer that adds or removes requests cannot disturb the loop.
    armTimer();
    for (const LocalNotificationRequest& request : due) {
        present(request);
    }
}

void LocalNotificationCenter::respond(const LocalNotificationRequest& request, const QDateTime& shownAt,
                                      const QString& actionIdentifier)
{
    if (responseHandler_) {
        responseHandler_({actionIdentifier, request, shownAt});
    }
}

PlatformAuthorization LocalNotificationCenter::authorizationStatus() const
{
    return testAuthorization_.value_or(PlatformAuthorization::Authorized);
}

void LocalNotificationCenter::requestAuthorization(std::function<void(bool granted)> completion)
{
    // Any status but Denied and Restricted counts as granted; it is read now, not when the
    // completion runs.
    const bool granted = authorizationStatus() != PlatformAuthorization::Denied
                         && authorizationStatus() != PlatformAuthorization::Restricted;
    // Queued, so the completion runs from the event loop after this call has returned, never
    // inside it.
    QMetaObject::invokeMethod(
        this, [completion = std::move(completion), granted] { completion(granted); }, Qt::QueuedConnection);
}

void LocalNotificationCenter::setAuthorizationForTesting(std::optional<PlatformAuthorization> status)
{
    testAuthorization_ = status;
}

void LocalNotificationCenter::setBadgeCount(int count)
{
    // Stored first, so badgeCount() is right even where no launcher receives the update.
    badgeCount_ = count;
    LauncherBadge::send(count);
}

void LocalNotificationCenter::setPresenterForTesting(NotificationPresenter* presenter)
{
    testPresenter_ = presenter;
}

void LocalNotificationCenter::setFallbackPresenterFactory(PresenterFactory factory)
{
    fallbackFactory_ = std::move(factory);
    // Drops the presenter made by the previous factory; the next notification that needs one
    // builds it from the new factory.
    fallbackPresenter_.reset();
}

NotificationPresenter* LocalNotificationCenter::desktopPresenter()
{
    NotificationPresenter* desktop = testPresenter_ ? testPresenter_ : desktopPresenter_.get();
    // Asked anew for each notification, so a service that comes or goes while the program runs is
    // noticed.
    return desktop->isAvailable() ? desktop : nullptr;
}

NotificationPresenter* LocalNotificationCenter::fallbackPresenter()
{
    // Built on first need and then kept; a factory that gave nothing is tried again next time.
    if (!fallbackPresenter_ && fallbackFactory_) {
        fallbackPresenter_ = fallbackFactory_();
    }
    return fallbackPresenter_ && fallbackPresenter_->isAvailable() ? fallbackPresenter_.get() : nullptr;
}

void LocalNotificationCenter::present(const LocalNotificationRequest& request)
{
    QList<LocalNotificationAction> actions;
    for (const LocalNotificationCategory& category : categories_) {
        if (category.identifier == request.content.categoryIdentifier) {
            // No break here: if two categories share an identifier, the later one wins. An unknown
            // category leaves the notification without buttons.
            actions = category.actions;
        }
    }
    // A reminder is never dropped: what the desktop cannot show, the program does.
    QPointer<LocalNotificationCenter> self(this);
    auto showInProgram = [self, request, actions] {
        if (self) {
            // The empty failure callback ends the chain: nothing stands behind the program's own
            // presenter, so a refusal there is not passed on again.
            self->presentThrough(self->fallbackPresenter(), request, actions, {});
        }
    };
    if (NotificationPresenter* desktop = desktopPresenter()) {
        presentThrough(desktop, request, actions, showInProgram);
    } else {
        showInProgram();
    }
}

void LocalNotificationCenter::presentThrough(NotificationPresenter* presenter,
                                             const LocalNotificationRequest& request,
                                             const QList<LocalNotificationAction>& actions,
                                             NotificationPresenter::Failure failed)
{
    if (!presenter) {
        return;
    }
    // The presenter may answer long after this call, so the callback checks that the center still
    // exists.
    QPointer<LocalNotificationCenter> self(this);
    const QDateTime shownAt = Clock::now();
    presenter->present(
        request.content, actions,
        [self, request, shownAt](const QString& actionIdentifier) {
            if (self) {
                self->respond(request, shownAt, actionIdentifier);
            }
        },
        std::move(failed));
}

void LocalNotificationCenter::armTimer()
{
    std::optional<QDateTime> earliest;
    for (const Pending& entry : pending_) {
        if (entry.nextFire && (!earliest || *entry.nextFire < *earliest)) {
            earliest = entry.nextFire;
        }
    }
    if (!earliest) {
        timer_->stop();
        return;
    }
    // An overdue date gives 0 and fires on the next turn of the event loop. One 150 seconds away
    // is reached in waits of 60, 60 and 30 seconds; the early wakes find nothing due and only arm
    // the timer again.
    const qint64 wait = std::clamp<qint64>(earliest->toMSecsSinceEpoch() - Clock::nowMs(), 0, longestWaitMs);
    timer_->start(int(wait));
}
