/*
 * Chooses the message from the error case; the detail is kept out of that message.
 */
#include "platform/ExportFileError.h"

ExportFileError::ExportFileError(Case errorCase, const QString& detail)
    : CaseError(errorCase, errorCase == Case::InvalidName ? QStringLiteral("文件名无效，无法导出")
                                                          : QStringLiteral("无法写入文件，请检查存储空间后重试"))
    , detail_(detail)
{
}
