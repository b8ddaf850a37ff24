/*
 * Gives a benchmark an empty installation, with a class and students on request. The three
 * functions build on one another, and the order matters: the home is switched, the tables are
 * migrated, the class is bootstrapped, and then students are saved into it.
 */
#include "BenchHome.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

QString freshBenchHome()
{
    static std::unique_ptr<QTemporaryDir> home;
    // The database is closed first, because replacing home deletes the previous folder and the
    // files in it. The static pointer keeps the new folder until the next call or the end of the
    // process.
    SQLiteDatabase::shared().releaseForSuspend();
    home = std::make_unique<QTemporaryDir>();
    qputenv("KIVORA_HOME", home->path().toUtf8());
    UserDefaults::reloadAll();
    return home->path();
}

QString freshBenchClass()
{
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    return ClassStore::shared().requireCurrentClassId();
}

QStringList freshClassWithStudents(int count)
{
    const QString classId = freshBenchClass();
    StudentStore& store = StudentStore::shared();
    QStringList ids;
    for (int i = 1; i <= count; ++i) {
        StudentProfile profile = StudentProfile::blank(classId);
        profile.name = QStringLiteral("学生%1").arg(i);
        profile.studentNo = QString::number(i);
        store.save({profile, {}, HealthRecord::blank(profile.localId), ResidenceRecord::blank(profile.localId), {}, {},
                    {}, {}});
        ids.append(profile.localId);
    }
    return ids;
}
