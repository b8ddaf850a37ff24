#include "platform/ExportFileError.h"

namespace {

QString messageFor(ExportFileError::Case errorCase)
{
    switch (errorCase) {
    case ExportFileError::Case::InvalidName:
        return QStringLiteral("文件名无效，无法导出");
    case ExportFileError::Case::WriteFailed:
        break;
    }
    return QStringLiteral("无法写入文件，请检查存储空间后重试");
}

} // namespace

ExportFileError::ExportFileError(Case errorCase, const QString& detail)
    : KivoraError(messageFor(errorCase))
    , case_(errorCase)
    , detail_(detail)
{
}
