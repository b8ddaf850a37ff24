#include "PrivateRuntimeDir.h"

#include <QApplication>
#include <gtest/gtest.h>

// Runs on the X server named by DISPLAY; without one (or when it cannot be
// reached) the tests skip themselves.
int main(int argc, char** argv)
{
    PrivateRuntimeDir runtimeDir;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb;offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
