/*
 * Turns a backup failure into an exception whose message is ready to show. The constructor looks
 * up the case's text in a fixed table, fills in the details and passes case and finished message
 * to CaseError.
 */
#include "backup/AppBackupError.h"

#include "storage/CaseTable.h"

namespace {

// Each case of the enum has its row here, and a new case needs one too. The markers %1, %2 and %3
// set how many details the thrower must give and in which order.
constexpr std::pair<AppBackupError::Case, const char*> kBackupMessages[] = {
    {AppBackupError::Case::InvalidPackage, "这不是「Kivora」的备份文件。请选择导出的 zip 压缩包。"},
    {AppBackupError::Case::Unsupported, "备份版本较新，请先把 App 升级到最新版再导入。"},
    {AppBackupError::Case::Empty, "备份里没有读到班级或学生数据。"},
    {AppBackupError::Case::WriteFailed, "无法写出备份文件。"},
    {AppBackupError::Case::Busy, "正在处理另一个备份，请稍后再试。"},
    {AppBackupError::Case::NoSpace, "存储空间不足，请清理后重试。"},
    {AppBackupError::Case::NotZip, "这个文件不是 zip 压缩包，或已损坏无法解压。请选择导出的备份文件。"},
    {AppBackupError::Case::CutShort,
     "备份文件不完整（压缩包末尾的目录缺失或损坏），可能没有下载或传完。请重新获取备份文件。"},
    {AppBackupError::Case::MissingPhotos,
     "备份里只有 %1 个照片文件，备份清单上有 %2 个，文件不完整。请重新获取备份文件。"},
    {AppBackupError::Case::DamagedEntry, "备份里的「%1」已损坏，无法读取。请重新获取备份文件。"},
    {AppBackupError::Case::WrongTableType, "备份里「%1」表的数据格式不对，无法导入。"},
    {AppBackupError::Case::EntryTooLarge, "备份里的「%1」大得不正常，文件可能已损坏，无法导入。"},
    {AppBackupError::Case::PackageTooLarge, "备份解压后超过 4 GB，超出可导入的上限。"},
    {AppBackupError::Case::FolderUnwritable, "无法读写本机的数据文件夹，本机数据未改动。"},
    {AppBackupError::Case::Encrypted,
     "备份压缩包设了密码，无法读取。请改用导出的原始备份文件，或解压后不设密码重新压缩。"},
    {AppBackupError::Case::UnsupportedMethod,
     "备份里的「%1」用了 App 不支持的压缩方式（如 7-Zip 的 "
     "BZip2、LZMA），无法解压。请改用导出的原始备份文件，或重新压缩成普通 zip。"},
    {AppBackupError::Case::NestedPackage,
     "这个压缩包里装的是另一个压缩包「%1」。请先解压，再导入里面的备份文件。"},
    {AppBackupError::Case::NumberOutOfRange, "备份里「%1」表第 %2 行的「%3」数值超出范围，无法导入。"},
    {AppBackupError::Case::NotANumber, "备份里「%1」表第 %2 行的「%3」不是有效的数字，无法导入。"},
    {AppBackupError::Case::NotADate, "备份里「%1」表第 %2 行的「%3」不是有效的日期，无法导入。"},
    {AppBackupError::Case::TextTooLong, "备份里「%1」表第 %2 行的「%3」太长，无法导入。"},
    {AppBackupError::Case::ValueMissing, "备份里「%1」表第 %2 行的「%3」为空，无法导入。"},
    {AppBackupError::Case::NotText, "备份里「%1」表第 %2 行的「%3」不是文字，无法导入。"},
    {AppBackupError::Case::NotATime, "备份里「%1」表第 %2 行的「%3」不是有效的时间，无法导入。"},
    {AppBackupError::Case::DuplicateRow, "备份里「%1」表第 %2 行的「%3」与前面的行重复，无法导入。"},
};

// Each arg() replaces the lowest-numbered marker left, so details are used in list order. For
// NumberOutOfRange, the details "学生", "3", "年龄" give "备份里「学生」表第 3 行的「年龄」数值超出范围，无法导入。" With too few
// details the remaining markers stay in the text; with none the message is returned unchanged.
QString withDetails(QString message, const QStringList& details)
{
    for (const QString& detail : details) {
        message = message.arg(detail);
    }
    return message;
}

} // namespace

AppBackupError::AppBackupError(Case errorCase, const QStringList& details)
    : CaseError(errorCase, withDetails(caseText(kBackupMessages, errorCase), details))
{
}
