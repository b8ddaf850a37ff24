#include "BenchHome.h"

#include "platform/UserDefaults.h"
#include "storage/SQLiteDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

QString freshBenchHome()
{
    static std::unique_ptr<QTemporaryDir> home;
    SQLiteDatabase::shared().releaseForSuspend();
    home = std::make_unique<QTemporaryDir>();
    qputenv("KIVORA_HOME", home->path().toUtf8());
    UserDefaults::reloadAll();
    return home->path();
}
