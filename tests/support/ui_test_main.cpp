#include "PrivateRuntimeDir.h"

#include <QApplication>
#include <gtest/gtest.h>

// Screen tests drive real widgets on the offscreen platform.
int main(int argc, char** argv)
{
    PrivateRuntimeDir runtimeDir;
    // An offscreen platform given its screens (a size, a scale) stays as given.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
