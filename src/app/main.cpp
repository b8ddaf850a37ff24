/*
 * Creates the Qt application and returns AppDelegate's result as the exit code.
 */
#include "shell/AppDelegate.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return AppDelegate::run(app);
}
