#include "ui_kit/OpenWithDesktop.h"

#include "platform/DesktopOpener.h"
#include "ui_kit/BusyPointer.h"
#include "ui_kit/SimpleAlert.h"

#include <QPointer>
#include <QWidget>

namespace {

// As long as a desktop takes to start a program and show its window, or to
// give up on one; past it the opener is waiting on the program itself.
constexpr int kOpeningLimitMs = 10000;

} // namespace

namespace OpenWithDesktop {

void open(QWidget* presenter, const QString& path, const QString& message)
{
    QPointer<QWidget> guard(presenter);
    DesktopOpener::open(
        path, presenter,
        [guard, message] {
            if (guard) {
                SimpleAlert::present(guard, QStringLiteral("无法打开"), message);
            }
        },
        BusyPointer::start(kOpeningLimitMs));
}

} // namespace OpenWithDesktop
