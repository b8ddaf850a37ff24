#include "backup/BackupDataFile.h"
#include "backup/BackupPackage.h"
#include "backup/BackupPhotoStaging.h"
#include "platform/AppPaths.h"
#include "platform/KivoraError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// A home of its own for the whole run: Documents holds only what a restore
// stages there.
const QString& fuzzHome() {
    static QTemporaryDir home;
    static const QString path = [] {
        qputenv("KIVORA_HOME", QFile::encodeName(home.path()));
        return home.path();
    }();
    return path;
}

// Everything a staged restore wrote stays inside its work folders.
void checkNothingOutsideTheWorkFolders() {
    const QString documents = AppPaths::documentsDirectory();
    QDirIterator items(fuzzHome(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QString path = items.next();
        const bool allowed = path == documents || path == fuzzHome() + "/package.zip" ||
                             path.startsWith(documents + "/.backup-") || path.startsWith(fuzzHome() + "/tmp");
        if (!allowed) {
            __builtin_trap();
        }
    }
}

} // namespace

// The package reader as an import meets it: the directory, the manifest, the
// data file read table by table, and the photos staged into a folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzHome() + "/package.zip";
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        BackupPackage package(path);
        try {
            package.manifest();
        } catch (const KivoraError&) {
        }
        BackupPhotoStaging staging(QStringLiteral("fuzz"), size % 2 == 0);
        package.extractData(staging.dataPath());
        BackupDataFile tables(staging.dataPath());
        for (const QString& table : tables.tables()) {
            qint64 rows = 0;
            tables.forEachRow(table, [&](const QJsonObject&) { ++rows; });
            if (rows != tables.rowCount(table)) {
                __builtin_trap();
            }
        }
        staging.stage(package);
        checkNothingOutsideTheWorkFolders();
    } catch (const KivoraError&) {
    }
    if (QDir(AppPaths::documentsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .size() != 0) {
        __builtin_trap();
    }
    return 0;
}
