#include "backup/BackupImport.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupPackage.h"
#include "backup/BackupPhotoStaging.h"
#include "backup/BackupSettings.h"
#include "backup/BackupTableRestore.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/ExamKindCatalog.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "todos/TodoCalendarService.h"
#include "todos/TodoReminderService.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QStorageInfo>
#include <QThread>

namespace {

constexpr qint64 kMaxDeclaredTotal = qint64(4) << 30;

void refuseWithoutRoom(const BackupPackage& package)
{
    const qint64 declared = package.declaredTotal();
    const qint64 free = QStorageInfo(AppPaths::documentsDirectory()).bytesAvailable();
    if (declared > kMaxDeclaredTotal || (free >= 0 && declared > free)) {
        throw AppBackupError(AppBackupError::Case::NoSpace);
    }
}

QJsonObject stringKeyed(const QJsonValue& value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

BackupTableRestore::Tables packageTables(const QJsonObject& data)
{
    const QJsonValue tables = data.value(QStringLiteral("tables"));
    if (!tables.isObject()) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    BackupTableRestore::Tables result;
    const QJsonObject object = tables.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QList<QJsonObject> rows;
        for (const QJsonValue& row : it.value().toArray()) {
            if (row.isObject()) {
                rows.append(row.toObject());
            }
        }
        if (!rows.isEmpty()) {
            result.insert(it.key(), rows);
        }
    }
    if (!result.contains(QStringLiteral("school_classes")) && !result.contains(QStringLiteral("students"))) {
        throw AppBackupError(AppBackupError::Case::Empty);
    }
    return result;
}

// Every photo entry into the staging folder; a full disk ends the import here,
// before anything local has changed.
void stagePhotos(BackupPackage& package, BackupPhotoStaging& staging)
{
    for (const ZipEntryInfo& entry : package.entries()) {
        const bool isPhoto = entry.path.startsWith(QLatin1String("photos/"));
        const auto target = BackupFormat::photoTarget(entry.path);
        if (!target) {
            if (isPhoto) {
                staging.skip();
            }
            continue;
        }
        QFile file(staging.stagingPathFor(target->first, target->second));
        if (!file.open(QIODevice::WriteOnly)) {
            throw KivoraError(file.errorString());
        }
        const bool intact = package.copy(entry, file);
        if (file.error() != QFileDevice::NoError) {
            throw KivoraError(file.errorString());
        }
        file.close();
        if (!intact) {
            file.remove();
            staging.skip();
        }
    }
}

void activateImportedClass(const QJsonObject& settings, const BackupTableRestore::Tables& tables)
{
    QString preferred;
    const QJsonValue current = settings.value(QStringLiteral("currentClassId"));
    if (current.isString()) {
        preferred = current.toString();
    } else if (const QList<QJsonObject> classes = tables.value(QStringLiteral("school_classes")); !classes.isEmpty()) {
        preferred = classes.first().value(QStringLiteral("local_id")).toString();
    }
    try {
        const QList<SchoolClass> classes = ClassStore::shared().list();
        if (classes.isEmpty()) {
            return;
        }
        QString chosen = classes.first().localId;
        for (const SchoolClass& schoolClass : classes) {
            if (schoolClass.localId == preferred) {
                chosen = preferred;
            }
        }
        UserDefaults::standard().setValue(ClassStore::currentClassKey, chosen);
        ClassStore::shared().switchTo(chosen);
    } catch (const std::exception&) {
    }
}

void notifyAll()
{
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
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        notifyAll();
        return;
    }
    QMetaObject::invokeMethod(app, notifyAll, Qt::BlockingQueuedConnection);
}

QString summary(bool replace, const BackupTableRestore::Result& rows, int skippedFiles)
{
    ClassStore& classes = ClassStore::shared();
    QString className = QStringLiteral("当前班级");
    qsizetype classCount = 0;
    int studentCount = 0;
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
    if (skippedFiles > 0) {
        text += QStringLiteral("另有 %1 个照片或附件文件无法读取，未恢复。").arg(skippedFiles);
    }
    if (rows.skipped > 0) {
        text += QStringLiteral("另有 %1 条记录与本机已有记录冲突，未合并。").arg(rows.skipped);
    }
    return text;
}

} // namespace

namespace BackupImport {

QString run(const QString& path, bool replace)
{
    SQLiteDatabase::shared().openIfNeeded();
    BackupPackage package(path);
    package.manifest();
    refuseWithoutRoom(package);
    const QJsonObject data = package.data();
    const BackupTableRestore::Tables tables = packageTables(data);

    BackupPhotoStaging staging;
    stagePhotos(package, staging);
    BackupTableRestore::Result rows;
    try {
        rows = BackupTableRestore::restore(tables, replace, [&] { staging.apply(replace); });
    } catch (...) {
        staging.undo();
        throw;
    }
    const int skippedFiles = staging.skipped();
    staging.finish();

    const QJsonObject settings = stringKeyed(data.value(QStringLiteral("settings")));
    BackupSettings::restoreSettings(settings);
    activateImportedClass(settings, tables);
    notifyOnMainThread();
    return summary(replace, rows, skippedFiles);
}

} // namespace BackupImport
