/*
 * Gives a failed export its fixed, user-readable message, passed to the base class.
 */
#include "platform/ExportRenderError.h"

ExportRenderError::ExportRenderError()
    : KivoraError(QStringLiteral("无法生成文件，请稍后重试"))
{
}
