/*
 * Times exporting work log records to a zip, to page images and to a PDF, and reports peak memory
 * and output size. One set of media files is made per benchmark, and the records refer to it by
 * path, so hundreds of records need little disk space before the export. The shared runner builds
 * class, media and records in that order, then clears the export folder around each run.
 */
#include "BenchHome.h"
#include "BenchMemory.h"
#include "platform/AppPaths.h"
#include "storage/ClassStore.h"
#include "worklog/WorkLogExport.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

// Used both to create the photos and to attach them, so indexing the photo list stays in range.
constexpr int kPhotosPerRecord = 9;

// Nine photos of about 0.5 MB (1920 × 1440 JPEG of noise) and one 50 MB video
// in the class folder, shared by every record that lists them.
struct Media {
    QList<WorkLogAttachment> photos;
    // Attached to just the first records of a set, as many as the benchmark asks for.
    WorkLogAttachment video;
};

Media makeMedia(const QString& classId)
{
    Media media;
    // The fixed seed keeps the photo contents, and with them the sizes, the same between runs.
    QRandomGenerator random(7);
    for (int i = 0; i < kPhotosPerRecord; ++i) {
        QImage image(1920, 1440, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = int(random.bounded(9));
                // The noise keeps JPEG from shrinking the flat bands to almost nothing. For photo
                // 1, column 80 and noise 4, red is 2 + 30 + 4 = 36; the modulo wraps sums above
                // 255.
                line[x] = qRgb((x / 40 + i * 30 + noise) % 256, (y / 30 + noise) % 256, noise * 3);
            }
        }
        media.photos << WorkLogMediaStore::saveImage(image, classId, QStringLiteral("bench"));
    }
    const QString video = WorkLogMediaStore::mediaDirectory() + QStringLiteral("/%1/bench_video.mp4").arg(classId);
    QFile file(video);
    file.open(QIODevice::WriteOnly);
    // Writing one chunk 50 times gives the 50 MB without ever holding the whole video in memory.
    const QByteArray chunk(1 << 20, '\x5A');
    for (int i = 0; i < 50; ++i) {
        file.write(chunk);
    }
    // The path is relative to the media directory and must match the place written above. The file
    // is flushed and closed when `file` goes out of scope on return, before an export reads it.
    media.video = {QStringLiteral("v"), WorkLogMediaKind::Video, classId + QStringLiteral("/bench_video.mp4"),
                   QStringLiteral("班会.mp4"), 60000};
    return media;
}

QList<WorkLogRecord> makeRecords(const QString& classId, const Media& media, int count, int withVideo)
{
    QList<WorkLogRecord> records;
    for (int i = 0; i < count; ++i) {
        WorkLogRecord record = WorkLogRecord::blank(classId, QStringLiteral("homeVisit"));
        record.title = QStringLiteral("家访记录 %1").arg(i);
        record.body = QStringLiteral("与家长沟通学习与生活情况，约定下周回访。").repeated(4);
        for (int p = 0; p < kPhotosPerRecord; ++p) {
            // A copy, so that the new display name leaves the shared entry alone while the path
            // still points to the same file.
            WorkLogAttachment photo = media.photos[p];
            photo.fileName = QStringLiteral("照片%1.jpg").arg(p + 1);
            record.attachments << photo;
        }
        if (i < withVideo) {
            record.attachments << media.video;
        }
        records << record;
    }
    return records;
}

// Removes plain files from the temporary directory and leaves subfolders in place.
void clearExports()
{
    QDir folder(AppPaths::temporaryDirectory());
    for (const QString& name : folder.entryList(QDir::Files)) {
        folder.remove(name);
    }
}

// One export of `records` records (the first `withVideo` of them with the
// video), timed; the peak resident memory of the export and the size of what
// it wrote are reported as counters.
void runExport(benchmark::State& state, WorkLogExportOptions::Format format, int count, int withVideo)
{
    freshClassWithStudents(40);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const Media media = makeMedia(classId);
    const QList<WorkLogRecord> records = makeRecords(classId, media, count, withVideo);
    const WorkLogExportRoster roster = WorkLogExportRoster::current();
    WorkLogExportOptions options =
        WorkLogExportOptions::defaults(WorkLogExportOptions::availability(records));
    // Set after the defaults, which are derived from what the records contain, so that the
    // benchmark's format wins.
    options.format = format;
    double peak = 0;
    double written = 0;
    for (auto _ : state) {
        clearExports();
        // Reset directly before the export, so that the peak reached while making the media does
        // not count.
        BenchMemory::resetPeak();
        const QStringList files = WorkLogExport::exportFiles(records, options, roster);
        peak = std::max(peak, BenchMemory::peakMegabytes());
        // Starts again in each iteration: the counter shows the size of the last export, while the
        // peak is the highest of all.
        written = 0;
        for (const QString& file : files) {
            written += double(QFileInfo(file).size()) / (1024.0 * 1024.0);
        }
        state.PauseTiming();
        clearExports();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["written_MB"] = written;
    state.counters["photo_MB"] =
        double(QFileInfo(*WorkLogMediaStore::absolutePath(media.photos.first().path)).size()) / (1024.0 * 1024.0);
}

// Lists 300 × 9 = 2,700 photos and 20 videos, so about 1,000 MB of the input is video.
void BM_WorkLogZip300RecordsWithPhotosAndVideos(benchmark::State& state)
{
    runExport(state, WorkLogExportOptions::Format::Zip, 300, 20);
}
BENCHMARK(BM_WorkLogZip300RecordsWithPhotosAndVideos)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WorkLogJpegPages100RecordsWithPhotos(benchmark::State& state)
{
    runExport(state, WorkLogExportOptions::Format::Image, 100, 0);
}
BENCHMARK(BM_WorkLogJpegPages100RecordsWithPhotos)->Unit(benchmark::kSecond)->Iterations(1);

// Uses the same record count as the page image benchmark and no videos either, so the two formats
// can be compared.
void BM_WorkLogPdf100RecordsWithPhotos(benchmark::State& state)
{
    runExport(state, WorkLogExportOptions::Format::Pdf, 100, 0);
}
BENCHMARK(BM_WorkLogPdf100RecordsWithPhotos)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
