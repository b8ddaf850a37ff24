#pragma once

#include "platform/CaseError.h"

#include <QStringList>

enum class AppBackupErrorCase {
    InvalidPackage,
    Unsupported,
    Empty,
    WriteFailed,
    Busy,
    NoSpace,
    // The package itself is broken; the details name what is wrong.
    NotZip,
    CutShort,
    MissingPhotos,  // details: the photo entries found, the manifest's count
    DamagedEntry,   // details: the entry's name
    WrongTableType, // details: the table, as BackupTableTitles names it
    EntryTooLarge,  // details: the entry's name
    PackageTooLarge,
    FolderUnwritable,
    Encrypted,
    UnsupportedMethod, // details: the entry's name
    NestedPackage,     // details: the name of the archive inside
    // A value the forms would refuse. Details: the table, the row's number
    // in it and the field, each as BackupTableTitles names them.
    NumberOutOfRange,
    NotANumber,
    NotADate,
    TextTooLong,
    ValueMissing,
    NotText,
    NotATime,
    DuplicateRow,
};

// Why a backup could not be read, restored or written; the message is what the teacher sees.
class AppBackupError : public CaseError<AppBackupErrorCase> {
public:
    explicit AppBackupError(Case errorCase, const QStringList& details = {});
};
