/*
 * Times the work log editor with a record full of media: opening it until the photo tiles are
 * filled, and removing one attachment until the row is redrawn. Both benchmarks store one record
 * up front and create a new editor from it in each iteration, so every round starts with all
 * attachments. Creating or destroying an editor is kept out of the timing where it is not the
 * thing measured.
 */
#include "BenchHome.h"
#include "storage/ClassStore.h"
#include "worklog/WorkLogAttachmentCard.h"
#include "worklog/WorkLogEditViewController.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogMediaTile.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A record holding 9 photos of 1920 px, 3 videos, 5 voice memos and 9 files.
WorkLogRecord fullRecord()
{
    freshClassWithStudents(40);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    WorkLogRecord record = WorkLogRecord::blank(classId, QStringLiteral("classMeeting"));
    record.title = QStringLiteral("主题班会");
    // A fixed seed makes the pictures the same in every run, so results can be compared.
    QRandomGenerator random(3);
    for (int i = 0; i < 9; ++i) {
        QImage image(1920, 1440, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            // Format_RGB32 stores 32 bits per pixel, which is what makes this cast to QRgb valid.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Red steps up every 30 columns and is shifted by 20 per photo, so the nine
                // pictures differ: column 60 of photo 2 has red 2 + 40 = 42. Blue carries a little
                // noise from 0 to 15.
                line[x] = qRgb((x / 30 + i * 20) % 256, (y / 20) % 256, int(random.bounded(16)));
            }
        }
        record.attachments << WorkLogMediaStore::saveImage(image, classId, record.localId);
    }
    const QString source = QDir::temp().filePath(QStringLiteral("kivora_bench_media.bin"));
    QFile file(source);
    file.open(QIODevice::WriteOnly);
    // One MiB of filler serves as the source for the three videos and the nine files, so it is
    // removed only after the last of them is saved.
    file.write(QByteArray(1 << 20, '\x11'));
    file.close();
    for (int i = 0; i < 3; ++i) {
        record.attachments << WorkLogMediaStore::saveVideo(source, classId, record.localId, QStringLiteral("班会.mp4"));
    }
    for (int i = 0; i < 5; ++i) {
        record.attachments << WorkLogMediaStore::saveAudio(QByteArray(64 * 1024, '\x22'), classId, record.localId,
                                                          12000);
    }
    for (int i = 0; i < 9; ++i) {
        record.attachments << WorkLogMediaStore::saveFile(source, classId, record.localId, QStringLiteral("材料.pdf"));
    }
    QFile::remove(source);
    // Stored, so that an editor going away keeps the files.
    return WorkLogStore::shared().save(record);
}

// From creating the editor to its first drawn form with every photo tile filled.
void BM_WorkLogEditorOpensWithAllAttachments(benchmark::State& state)
{
    const WorkLogRecord record = fullRecord();
    for (auto _ : state) {
        auto editor = std::make_unique<WorkLogEditViewController>(record);
        editor->resize(900, 800);
        editor->show();
        // Belongs to the measured time: layout, the first paint and other queued work happen here.
        QApplication::processEvents();
        int filled = 0;
        for (WorkLogMediaTile* tile : editor->attachmentCard()->tiles()) {
            filled += tile->hasPicture() ? 1 : 0;
        }
        // Checks that the tiles really were filled within the timed part. More than nine is
        // accepted, as tiles other than photos may show a picture too.
        if (filled < 9) {
            state.SkipWithError("photo tiles left empty");
        }
        // Teardown and the events it leaves behind are not part of opening, so they run with the
        // timer stopped.
        state.PauseTiming();
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkLogEditorOpensWithAllAttachments)->Unit(benchmark::kMillisecond)->Iterations(5);

// One removal, from the click to the redrawn row, thumbnails already cached.
void BM_WorkLogEditorRedrawsAfterARemoval(benchmark::State& state)
{
    const WorkLogRecord record = fullRecord();
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<WorkLogEditViewController>(record);
        editor->resize(900, 800);
        editor->show();
        // The first drawing is finished before the timer resumes, which leaves just the removal
        // and its redraw to measure.
        QApplication::processEvents();
        state.ResumeTiming();
        editor->attachmentCard()->removeMedia(0);
        editor->repaint();
        // Runs the work the removal queued for the event loop, which repaint() alone does not
        // reach.
        QApplication::processEvents();
        state.PauseTiming();
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkLogEditorRedrawsAfterARemoval)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
