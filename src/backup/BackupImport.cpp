/*
 * Restores a package into the local database and photo folders as one step that lands whole or not
 * at all. run() takes the lock, checks the package and the disk, stages the files, saves a journal
 * and then restores the rows. The photo swap and the landing mark run in a callback inside the row
 * restore, before its commit. Afterwards the journal is settled whether or not something threw,
 * and that result, not the exception, decides between an error and a summary. Screens are told
 * only after a landing.
 */
#include "backup/BackupImport.h"

#include "backup/AppBackupError.h"
#include "backup/BackupDataFile.h"
#include "backup/BackupDisk.h"
#include "backup/BackupKillPoint.h"
#include "backup/BackupPackage.h"
#include "backup/BackupPhotoStaging.h"
#include "backup/BackupRecovery.h"
#include "backup/BackupRestoreJournal.h"
#include "backup/BackupTableRestore.h"
#include "platform/AppPaths.h"
#include "platform/FileLock.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoReminderService.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QThread>
#include <QUuid>
#include <exception>
#include <optional>

namespace {

// 4 GiB. The cast comes before the shift because 4 << 30 does not fit an int.
constexpr qint64 kMaxDeclaredTotal = qint64(4) << 30;
// Room kept free beyond what the package unpacks: the database's journal
// while the rows go in, and the teacher's next work.
constexpr qint64 kSpareBytes = qint64(64) << 20;

// The package unpacks into the staging folder, and its rows land in the
// database as well, which takes about as much again as the data file.
void refuseWithoutRoom(const BackupPackage& package)
{
    const qint64 declared = package.declaredTotal();
    if (declared > kMaxDeclaredTotal) {
        throw AppBackupError(AppBackupError::Case::PackageTooLarge);
    }
    // A negative figure skips the test, so a restore is not refused for want of an answer. For 300
    // MiB declared and a data file of 20 MiB, 300 + 20 + 64 = 384 MiB have to be free.
    const qint64 free = BackupDisk::bytesAvailable(AppPaths::documentsDirectory());
    if (free >= 0 && declared + package.dataSize() + kSpareBytes > free) {
        throw AppBackupError(AppBackupError::Case::NoSpace);
    }
}

// Two restores at once would each take the other's landing for its own.
void takeRestoreLock(FileLock& lock)
{
    // Does not wait: a second restore is refused at once as busy. The lock is the caller's object,
    // so it outlives this function.
    switch (lock.tryLock()) {
    case FileLock::Result::Taken:
        return;
    case FileLock::Result::Held:
        throw AppBackupError(AppBackupError::Case::Busy);
    case FileLock::Result::Unavailable:
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
}

// One of the two tables is enough: students without a class still pass.
void refuseWithoutClassesOrStudents(const BackupDataFile& data)
{
    if (data.rowCount(QStringLiteral("school_classes")) == 0 &&
        data.rowCount(QStringLiteral("students")) == 0) {
        throw AppBackupError(AppBackupError::Case::Empty);
    }
}

// The class a landed restore makes current: the package's current class,
// else its first class.
QString preferredClassId(const BackupDataFile& data)
{
    // A text is taken as it stands and is not compared with the package's classes here. Any other
    // value, or none, leads to the first class.
    const QJsonValue current = data.settings().value(QStringLiteral("currentClassId"));
    return current.isString() ? current.toString() : data.firstClassId();
}

// A restore can change the data behind every screen, so the whole list is posted and not only what
// the package held. A new store notification has to be added here, or its screens keep showing the
// old data.
void notifyAll()
{
    // Caches are dropped before anything is posted, because a listener that reloads at once would
    // otherwise read the old subjects and kinds.
    SubjectCatalog::refreshCustomCache();
    ExamKindCatalog::refreshCustomCache();
    StudentStore::shared().forgetCachedAttendanceKinds();
    NotificationCenter& center = NotificationCenter::shared();
    for (const QString& name :
         {StoreNotifications::classDidChange, StoreNotifications::studentDataDidChange, StoreNotifications::todoDidChange,
          StoreNotifications::timetableDidChange, StoreNotifications::seatingDidChange,
          StoreNotifications::mistakeDidChange, StoreNotifications::countdownDidChange,
          StoreNotifications::sceneryDidChange, StoreNotifications::homeworkDidChange, StoreNotifications::swapDidChange,
          StoreNotifications::dutyDidChange, StoreNotifications::workLogDidChange,
          StoreNotifications::homeFeaturesDidChange, StoreNotifications::todoShortcutsDidChange,
          StoreNotifications::todoKindsDidChange, StoreNotifications::pointDidChange,
          StoreNotifications::workLogKindsDidChange, StoreNotifications::todoVoiceFabModeDidChange}) {
        center.post(name);
    }
    TodoReminderService::shared().syncAll();
    TodoCalendarService::shared().syncAll();
}

// Screens reload on the main thread before the summary is returned.
void notifyOnMainThread()
{
    // On the main thread the call has to be direct: a blocking queued call to one's own thread
    // deadlocks.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        notifyAll();
        return;
    }
    // Waits until notifyAll() has returned. The main thread must therefore not be waiting for this
    // thread, or both would hang.
    QMetaObject::invokeMethod(app, notifyAll, Qt::BlockingQueuedConnection);
}

// Names and counts are read back from the stores after the landing, so after a merge they cover
// the local records as well as the package's.
QString summary(bool replace, const BackupTableRestore::Result& rows, const BackupPhotoStaging& photos)
{
    ClassStore& classes = ClassStore::shared();
    QString className = QStringLiteral("当前班级");
    qsizetype classCount = 0;
    int studentCount = 0;
    // By now the restore has landed, so a failure to read the figures must not be reported as a
    // failed restore. Whatever was not read keeps its default: the general class name and zeros.
    try {
        if (const std::optional<SchoolClass> current = classes.load(classes.currentClassId())) {
            className = current->displayName();
        }
        classCount = classes.list().size();
        studentCount = StudentStore::shared().studentCount();
    } catch (const std::exception&) {
    }
    QString text = (replace ? QStringLiteral("已用备份替换本机数据") : QStringLiteral("已把备份合并进本机"))
                   + QStringLiteral("。现在在「%1」，共 %2 个班级、本班 %3 名学生。请到学生管理或首页查看。")
                         .arg(className)
                         .arg(classCount)
                         .arg(studentCount);
    // Each kind of loss adds its own sentence, and only when its count is above zero.
    if (photos.skipped() > 0) {
        text += QStringLiteral("另有 %1 个照片或附件的文件名无法在本机使用，未恢复。").arg(photos.skipped());
    }
    if (photos.notPictures() > 0) {
        text += QStringLiteral("另有 %1 张照片不是可用的图片，未恢复。").arg(photos.notPictures());
    }
    if (rows.skipped > 0) {
        text += QStringLiteral("另有 %1 条记录与本机已有记录冲突，未合并。").arg(rows.skipped);
    }
    return text;
}

} // namespace

namespace BackupImport {

// Everything that can refuse the package happens before the journal is
// written; from then on the database's commit decides, and the journal lets
// the next start finish or undo whatever a kill interrupted.
QString run(const QString& path, bool replace)
{
    // Declared first and so destroyed last: the package, the staging and the journal are gone
    // before the lock object is.
    FileLock restoreLock(BackupRestoreJournal::lockPath());
    takeRestoreLock(restoreLock);
    SQLiteDatabase::shared().openIfNeeded();
    BackupPackage package(path);
    package.manifest();
    refuseWithoutRoom(package);

    BackupPhotoStaging staging(QUuid::createUuid().toString(QUuid::WithoutBraces), replace);
    // Optional for two reasons: the file has to be extracted before it can be opened, and the
    // reader has to go before the end of the function.
    std::optional<BackupDataFile> data;
    package.extractData(staging.dataPath());
    data.emplace(staging.dataPath());
    // Asked before the photos are staged, so a package without classes and students is refused
    // before that work.
    refuseWithoutClassesOrStudents(*data);
    staging.stage(package);
    BackupKillPoint::reach("staged");

    // The settings and the class are filled in before save(), since a later start knows only what
    // the saved journal holds.
    BackupRestoreJournal journal = staging.journal();
    journal.settings = data->settings();
    journal.preferredClassId = preferredClassId(*data);
    journal.save();
    // Comes after save() and not before: if saving throws, nothing has been handed over yet.
    staging.handOver();
    BackupKillPoint::reach("journal");

    BackupTableRestore::Result rows;
    std::exception_ptr failure;
    try {
        // The callback swaps the photos first and sets the mark second, so the mark is not set
        // unless the swap came through. An exception in the callback ends in the catch below like
        // one from the rows.
        rows = BackupTableRestore::restore(*data, replace, [&] {
            BackupKillPoint::reach("rows");
            staging.swap();
            journal.markLandedLocked();
            BackupKillPoint::reach("before-commit");
        });
        BackupKillPoint::reach("landed");
    } catch (...) {
        // Kept and not thrown on, because the journal has to be settled in either case. If the
        // throw came after the commit, the restore may still count as landed.
        failure = std::current_exception();
    }
    // The reader of the staged data file is closed before settling begins.
    data.reset();
    // False means the restore did not land. The caught error is then thrown again, or, if nothing
    // was thrown, the folder is reported as unwritable. When it is true, a caught error is
    // dropped.
    if (!BackupRecovery::settle(journal)) {
        std::rethrow_exception(
            failure ? failure
                    : std::make_exception_ptr(AppBackupError(AppBackupError::Case::FolderUnwritable)));
    }
    // Only now are rows, photos and journal settled, so screens that reload do not see a
    // half-finished state.
    notifyOnMainThread();
    return summary(replace, rows, staging);
}

} // namespace BackupImport
