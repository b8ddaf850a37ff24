#include "PrivateRuntimeDir.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Core tests run under a GUI application on the offscreen platform, so that
// image and PDF rendering work without a display.
int main(int argc, char** argv)
{
    PrivateRuntimeDir runtimeDir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
