#include "BackupTestSupport.h"
#include "FailDevice.h"
#include "backup/AppBackupService.h"
#include "backup/BackupDisk.h"
#include "spreadsheet/ZipReader.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A package of three students and photos, and a local state that differs.
class BackupFullDiskTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        for (const char* name : {"甲", "乙", "丙"}) {
            addStudent(name, name);
        }
        for (int i = 0; i < 3; ++i) {
            QByteArray noise(150000, Qt::Uninitialized);
            QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            addPhoto(QStringLiteral("p%1.jpg").arg(i), jpeg(noise));
        }
        writeFile(documentsPath() + "/worklog_media/" + classId + "/w.m4a", "memo");
        packagePath = homePath() + "/package.zip";
        QFile::copy(AppBackupService::exportZip(), packagePath);

        addStudent("后来的", "9");
        addPhoto("p0.jpg", jpeg("changed since"));
    }

    void TearDown() override
    {
        BackupDisk::simulate({}, {});
        BackupFixture::TearDown();
    }

    // The students, each photo file by its checksum, and what a restore
    // leaves while it runs.
    QStringList state() const
    {
        QStringList seen = db().query("SELECT name FROM students ORDER BY name", {},
                                      [](const SQLiteRow& row) { return row.text(0); });
        QDirIterator files(documentsPath(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!path.endsWith(".sqlite") && !path.contains(".sqlite-")) {
                seen << path.mid(documentsPath().size()) + " " +
                            QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex();
            }
        }
        seen += restoreLeftovers(documentsPath());
        seen.sort();
        return seen;
    }

    // What a restore inflates: the manifest, the data file and the photos.
    qint64 declaredBytes() const
    {
        qint64 total = 0;
        for (const ZipEntryInfo& entry : ZipReader::centralDirectoryEntries(readFile(packagePath))) {
            if (!entry.path.startsWith(QStringLiteral("查看/")) && entry.path != "README.txt") {
                total += entry.uncompressedSize;
            }
        }
        return total;
    }

    QString packagePath;
};

// Wherever the disk fills, in the data file or in any photo, the teacher is
// told the disk is full, and nothing local changes.
TEST_F(BackupFullDiskTest, ADiskThatFillsMidwayIsNamedAndChangesNothing)
{
    // The bytes a whole restore writes, measured on a disk that does not fill.
    const FailDevice::Room ample = FailDevice::room(qint64(1) << 40);
    BackupDisk::simulate({}, [&](QIODevice& file) { return std::make_unique<FailDevice>(file, ample); });
    const QStringList before = state();
    AppBackupService::importZip(packagePath, true);
    const qint64 written = (qint64(1) << 40) - *ample;
    ASSERT_GT(written, 450000);
    addStudent("后来的", "9");
    addPhoto("p0.jpg", jpeg("changed since"));
    ASSERT_EQ(state(), before);

    for (const bool replace : {true, false}) {
        for (const qint64 room :
             {qint64(0), qint64(1), qint64(4096), written / 3, written / 2, written - 1}) {
            BackupDisk::simulate({}, [shared = FailDevice::room(room)](QIODevice& file) {
                return std::make_unique<FailDevice>(file, shared);
            });
            EXPECT_EQ(messageOf([&] { AppBackupService::importZip(packagePath, replace); }),
                      "存储空间不足，请清理后重试。")
                << (replace ? "replace" : "merge") << " with room for " << room;
            EXPECT_EQ(state(), before) << room;
        }
    }
}

// The package declares what it unpacks: more than the free space, with room
// to spare for the database, is refused before a byte is written.
TEST_F(BackupFullDiskTest, APackageLargerThanTheFreeSpaceIsRefusedFirst)
{
    const QStringList before = state();
    const qint64 declared = declaredBytes();
    qint64 free = 0;
    int filesWritten = 0;
    BackupDisk::simulate([&](const QString&) { return free; },
                         [&](QIODevice&) {
                             ++filesWritten;
                             return std::unique_ptr<QIODevice>();
                         });
    for (const qint64 room : {qint64(0), declared - 1, declared, declared + 10 * 1024 * 1024}) {
        free = room;
        EXPECT_EQ(messageOf([&] { AppBackupService::importZip(packagePath, true); }),
                  "存储空间不足，请清理后重试。")
            << room;
        EXPECT_EQ(filesWritten, 0);
        EXPECT_EQ(state(), before);
    }
    free = declared + 100 * 1024 * 1024;
    EXPECT_TRUE(AppBackupService::importZip(packagePath, true).startsWith("已用备份替换本机数据。"));
    EXPECT_GT(filesWritten, 3);
}

// An export whose disk fills while it writes the data file and the sheets
// says so, and leaves no work behind.
TEST_F(BackupFullDiskTest, AnExportWhoseDiskFillsSaysSo)
{
    for (const qint64 room : {qint64(0), qint64(100), qint64(5000)}) {
        BackupDisk::simulate({}, [shared = FailDevice::room(room)](QIODevice& file) {
            return std::make_unique<FailDevice>(file, shared);
        });
        EXPECT_EQ(messageOf([] { AppBackupService::exportZip(); }), "存储空间不足，请清理后重试。") << room;
        EXPECT_EQ(QDir(AppPaths::temporaryDirectory()).entryList({"backup-*"}, QDir::AllEntries),
                  QStringList())
            << room;
    }
}

} // namespace
