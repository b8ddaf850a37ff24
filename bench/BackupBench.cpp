/*
 * Times the backup of a large installation: a plain copy, the export, the replacing restore and
 * the refusal of oversized packages. makeFiveYearsOfThreeClasses fills the shared database and the
 * documents folder before the clock starts. Export, restore and refusal pass their work through
 * reportPeak, which records peak memory beside the time. Each benchmark begins from a fresh
 * installation, so none depends on what another left.
 */
#include "BenchHome.h"
#include "DeflatedArchive.h"
#include "PeakMemory.h"
#include "backup/AppBackupService.h"
#include "platform/AppPaths.h"
#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Rows are counted per class, photos and media files over all three classes together.
constexpr int kRowsPerClass = 100000;
constexpr int kPhotos = 3000;
constexpr int kMediaFiles = 20;
constexpr qint64 kMediaFileBytes = 10 * 1024 * 1024;

// Random bytes hardly compress, as with real video, so an archive cannot shrink them. Writing in
// 64 KiB chunks keeps memory low: 10 MiB takes 160 of them. A file that cannot be opened ends the
// process through qFatal.
void writeRandomFile(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write the benchmark's media");
    }
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += chunk.size()) {
        // fillRange counts 32-bit words, so 65,536 bytes are 16,384 of them; the chunk size has to
        // stay a multiple of four.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - written));
    }
}

// A photo as the photo store keeps one, about 20 KB: a JPEG of a picture with
// some grain, which the restore decodes to know it shows.
QByteArray storedPhoto()
{
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One grain of 0 to 47 shifts red and green alike, while blue stays a smooth gradient;
            // the noise keeps the JPEG from shrinking to almost nothing.
            const int grain = int(QRandomGenerator::global()->bounded(48));
            image.setPixel(x, y, qRgb((x + grain) % 256, (y + grain) % 256, (x + y) % 256));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 72);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the benchmark's photos");
    }
}

// Three classes of five years: 300,000 ledger rows, 3,000 photos, 200 MB of media.
void makeFiveYearsOfThreeClasses()
{
    freshClassWithStudents(60);
    // The current class comes first and the two saved below follow, so classes[i % 3] reaches all
    // three.
    QStringList classes{ClassStore::shared().currentClassId()};
    for (const char* name : {"二班", "三班"}) {
        SchoolClass other = SchoolClass::blank();
        other.name = QString::fromUtf8(name);
        classes.append(ClassStore::shared().save(other).localId);
    }
    SQLiteDatabase& db = SQLiteDatabase::shared();
    for (const QString& classId : classes) {
        // The recursive query counts from 1 to 100,000 inside SQLite, which spares one statement
        // per row. The class id, bound once as ?1, prefixes the row id and keeps ids unique across
        // classes. Points run from 1 to 3, and dates repeat every 1,800 days: row 1,799 falls on 4
        // December 2024, row 1,800 on 1 January 2020 again.
        db.execute(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO point_entries (local_id, owner_user_id, student_local_id, title, delta, occur_date,"
                       " created_at, updated_at, sync_status, sync_version) "
                       "SELECT ?1 || '-' || i, ?1, 's' || (i % 60), '课堂表现', 1 + i % 3, "
                       "date('2020-01-01', '+' || (i % 1800) || ' days'), 1700000000000 + i, 1700000000000 + i, "
                       "'synced', 1 FROM n")
                       .arg(kRowsPerClass),
                   {SQLiteValue::text(classId)});
    }
    const QString documents = AppPaths::documentsDirectory();
    const QByteArray photo = storedPhoto();
    for (int i = 0; i < kPhotos; ++i) {
        // All photos share the same bytes, encoded once; each class gets 1,000 files.
        writeFile(QStringLiteral("%1/mistake_photos/%2/m%3_p.jpg").arg(documents, classes[i % 3]).arg(i),
                  photo);
    }
    for (int i = 0; i < kMediaFiles; ++i) {
        writeRandomFile(QStringLiteral("%1/worklog_media/%2/w%3.mp4").arg(documents, classes[i % 3]).arg(i), kMediaFileBytes);
    }
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so an existing target goes first.
        QFile::remove(target);
        QFile::copy(source, target);
    }
}

// Resets the peak right before the work, so that the setup's memory does not count. The counter is
// assigned, not added up: with several iterations the last one's peak would be reported.
void reportPeak(benchmark::State& state, const std::function<void()>& work)
{
    PeakMemory::reset();
    work();
    state.counters["peak_MiB"] = PeakMemory::peakMiB();
}

} // namespace

// The yardstick: SQLite's own copy of the database and the folders file by file.
static void BM_BackupPlainCopy(benchmark::State& state)
{
    makeFiveYearsOfThreeClasses();
    const QString target = AppPaths::temporaryDirectory() + QStringLiteral("/plain");
    for (auto _ : state) {
        // VACUUM INTO fails on a file that already holds data, so the folder is emptied first.
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        SQLiteDatabase::shared().execute(QStringLiteral("VACUUM INTO ?"), {SQLiteValue::text(target + "/copy.sqlite")});
        for (const char* folder : {"mistake_photos", "scenery_photos", "worklog_media"}) {
            copyFolder(AppPaths::documentsDirectory() + QLatin1Char('/') + QLatin1String(folder),
                       target + QLatin1Char('/') + QLatin1String(folder));
        }
    }
}
BENCHMARK(BM_BackupPlainCopy)->Unit(benchmark::kSecond)->Iterations(1);

// Target: within 3× the plain copy, peak memory under 1 GB.
static void BM_BackupExport(benchmark::State& state)
{
    makeFiveYearsOfThreeClasses();
    for (auto _ : state) {
        reportPeak(state, [] { benchmark::DoNotOptimize(AppBackupService::exportZip()); });
    }
}
BENCHMARK(BM_BackupExport)->Unit(benchmark::kSecond)->Iterations(1);

// Target: within 4× the plain copy, peak memory under 1 GB.
static void BM_BackupReplaceRestore(benchmark::State& state)
{
    makeFiveYearsOfThreeClasses();
    // Exported before the loop, so the time and the peak cover the restore alone.
    const QString package = AppBackupService::exportZip();
    for (auto _ : state) {
        reportPeak(state, [&] { benchmark::DoNotOptimize(AppBackupService::importZip(package, true)); });
    }
}
BENCHMARK(BM_BackupReplaceRestore)->Unit(benchmark::kSecond)->Iterations(1);

// Hostile packages of about 1 MB that inflate to 1 GiB, each refused before
// anything changes; target: peak memory under 300 MB. Arg 0: data.json of
// empty objects; 1: a 1 GiB manifest; 2: the same manifest under a header that
// says 100 bytes; 3: data.json holding one row of 1 GiB; 4: data.json of
// opening brackets.
static void BM_BackupRefuseHostilePackage(benchmark::State& state)
{
    freshClassWithStudents(40);
    constexpr qint64 kGiB = qint64(1) << 30;
    const QByteArray manifest = R"({"format":"kivora.ostrel.backup","formatVersion":1})";
    const QByteArray manifestHead = R"({"format":"kivora.ostrel.backup","app":")";
    // Goes uncompressed ahead of a large data.json, so that those packages carry a small manifest;
    // cases 1 and 2 make the manifest itself the large entry.
    const QList<std::pair<QByteArray, QByteArray>> withManifest{{"manifest.json", manifest}};
    QByteArray archive;
    switch (state.range(0)) {
    case 0:
        // A unit has three bytes, so 1 GiB / 3 gives 357,913,941 units or 1,073,741,823 bytes.
        // Each unit ends in a comma, so the tail starts with one more empty object to keep the
        // JSON well formed.
        archive = DeflatedArchive::repeatedEntry("data.json", R"({"tables":{"students":[)", "{},", kGiB / 3,
                                                 "{}]}}", 0, withManifest);
        break;
    case 1:
        archive = DeflatedArchive::repeatedEntry("manifest.json", manifestHead, "a", kGiB, "\"}");
        break;
    case 2:
        // Only the declared size changes, to 100; the compressed stream and its checksum are those
        // of case 1.
        archive = DeflatedArchive::repeatedEntry("manifest.json", manifestHead, "a", kGiB, "\"}", 100);
        break;
    case 3:
        archive = DeflatedArchive::repeatedEntry("data.json", R"({"tables":{"students":[{"name":")", "x",
                                                 kGiB, "\"}]}}", 0, withManifest);
        break;
    default:
        // The empty tail leaves the brackets unclosed, so the nesting deepens until the data ends.
        archive = DeflatedArchive::repeatedEntry("data.json", R"({"tables":{"students":)", "[", kGiB, "", 0,
                                                 withManifest);
        break;
    }
    const QString path = AppPaths::temporaryDirectory() + QStringLiteral("/hostile.zip");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(archive);
    file.close();
    state.counters["zip_MiB"] = double(archive.size()) / (1 << 20);
    for (auto _ : state) {
        reportPeak(state, [&] {
            // Preview and import both get the package, and one peak covers both. The try sits
            // inside the loop, so a refused preview still lets the import run.
            for (const bool preview : {true, false}) {
                try {
                    preview ? void(AppBackupService::preview(path))
                            : void(AppBackupService::importZip(path, true));
                    if (!preview) {
                        // Reached when importZip returns without throwing, which marks the run as
                        // failed.
                        state.SkipWithError("the package was restored");
                    }
                } catch (const KivoraError&) {
                }
            }
        });
    }
}
BENCHMARK(BM_BackupRefuseHostilePackage)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);
