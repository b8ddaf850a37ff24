/*
 * Tests posting by name through the one shared NotificationCenter: at once on the posting thread,
 * with an observer dying midway, and across threads. As the center outlives each test, every test
 * uses names of its own.
 */
#include "KivoraTest.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

TEST(NotificationCenterTest, DeliversSynchronouslyToObserversOfTheName)
{
    QObject context;
    QStringList seen;
    auto& center = NotificationCenter::shared();
    center.addObserver("kivora.a", &context, [&](const QVariantMap& info) { seen << "a" + info.value("x").toString(); });
    center.addObserver("kivora.b", &context, [&](const QVariantMap&) { seen << "b"; });
    // The list is checked with no event loop run in between, so delivery has to happen inside
    // post().
    center.post("kivora.a", {{"x", "1"}});
    EXPECT_EQ(seen, QStringList{"a1"});
    center.removeObserver(&context);
    center.post("kivora.a");
    EXPECT_EQ(seen, QStringList{"a1"});
}

TEST(NotificationCenterTest, ObserverDestroyedDuringDeliveryIsNotCalled)
{
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    int secondCalls = 0;
    auto& center = NotificationCenter::shared();
    // The first observer destroys the second's context while the post is still being delivered, so
    // the center must notice this before calling on.
    center.addObserver("kivora.c", first.get(), [&](const QVariantMap&) { second.reset(); });
    center.addObserver("kivora.c", second.get(), [&](const QVariantMap&) { ++secondCalls; });
    center.post("kivora.c");
    EXPECT_EQ(secondCalls, 0);
    center.post("kivora.c");
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenterTest, BackgroundPostReachesMainThreadObserverThroughTheEventLoop)
{
    QObject context;
    QThread* deliveredOn = nullptr;
    NotificationCenter::shared().addObserver("kivora.d", &context,
                                             [&](const QVariantMap&) { deliveredOn = QThread::currentThread(); });
    std::unique_ptr<QThread> worker(QThread::create([] { NotificationCenter::shared().post("kivora.d"); }));
    worker->start();
    worker->wait();
    // The worker has finished, but its post waits until this thread handles events.
    EXPECT_EQ(deliveredOn, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}
