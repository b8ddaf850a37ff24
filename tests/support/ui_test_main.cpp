#include "PrivateRuntimeDir.h"

#include <QApplication>
#include <gtest/gtest.h>

// Screen tests drive real widgets on the offscreen platform.
int main(int argc, char** argv)
{
    PrivateRuntimeDir runtimeDir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
