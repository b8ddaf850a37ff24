#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "shell/SingleInstance.h"

namespace {

class SingleInstanceTest : public KivoraTest {};

TEST_F(SingleInstanceTest, LaterStartHandsItsArgumentsToTheRunningOne)
{
    const QString name = SingleInstance::defaultServerName();
    SingleInstance running(name);
    SingleInstance later(name);
    // Given no running copy, a hand-over fails and the first copy starts listening
    EXPECT_FALSE(running.handOver({"x"}, 200));
    ASSERT_TRUE(running.listen());

    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received << args; });
    EXPECT_TRUE(later.handOver({"/tmp/备份.zip"}));
    ASSERT_TRUE(UiTest::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{{"/tmp/备份.zip"}});
}

TEST_F(SingleInstanceTest, NamesDifferPerHomeFolder)
{
    const QString first = SingleInstance::defaultServerName();
    QTemporaryDir other;
    qputenv("KIVORA_HOME", other.path().toUtf8());
    EXPECT_NE(SingleInstance::defaultServerName(), first);
    qputenv("KIVORA_HOME", homePath().toUtf8());
}

} // namespace
