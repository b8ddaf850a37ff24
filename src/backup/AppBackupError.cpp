#include "backup/AppBackupError.h"

namespace {

QString messageOf(AppBackupError::Case errorCase)
{
    switch (errorCase) {
    case AppBackupError::Case::InvalidPackage:
        return QStringLiteral("这不是「Kivora」的备份文件。请选择导出的 zip 压缩包。");
    case AppBackupError::Case::Unsupported:
        return QStringLiteral("备份版本较新，请先把 App 升级到最新版再导入。");
    case AppBackupError::Case::Empty:
        return QStringLiteral("备份里没有读到班级或学生数据。");
    case AppBackupError::Case::WriteFailed:
        return QStringLiteral("无法写出备份文件。");
    case AppBackupError::Case::Busy:
        return QStringLiteral("正在处理另一个备份，请稍后再试。");
    case AppBackupError::Case::NoSpace:
        return QStringLiteral("存储空间不足，请清理后重试。");
    }
    return {};
}

} // namespace

AppBackupError::AppBackupError(Case errorCase)
    : KivoraError(messageOf(errorCase))
    , case_(errorCase)
{
}
