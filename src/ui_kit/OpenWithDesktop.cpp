#include "ui_kit/OpenWithDesktop.h"

#include "platform/DesktopOpener.h"
#include "ui_kit/SimpleAlert.h"

#include <QPointer>
#include <QWidget>

namespace OpenWithDesktop {

void open(QWidget* presenter, const QString& path, const QString& message)
{
    QPointer<QWidget> guard(presenter);
    DesktopOpener::open(path, presenter, [guard, message] {
        if (guard) {
            SimpleAlert::present(guard, QStringLiteral("无法打开"), message);
        }
    });
}

} // namespace OpenWithDesktop
