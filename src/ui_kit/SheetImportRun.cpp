#include "ui_kit/SheetImportRun.h"

namespace SheetImportRun::detail {

void tellDone(ViewController* screen, const QString& summary, bool wroteNothing, const QString& nothingRead)
{
    if (wroteNothing) {
        screen->presentSimpleAlert(QStringLiteral("无法导入"), nothingRead);
    } else {
        screen->presentSimpleAlert(QStringLiteral("导入完成"), summary);
    }
}

void tellFailure(ViewController* screen, const QString& message)
{
    screen->presentSimpleAlert(QStringLiteral("无法导入"), message);
}

} // namespace SheetImportRun::detail
