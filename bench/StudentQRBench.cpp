/*
 * Times the making of QR code images for 70 students, their layout as roster pages and as a PDF,
 * and the decoding of one code from a drawn camera frame. The roster benchmarks make the code
 * images before their loops, so only layout and output are timed.
 */
#include "BenchHome.h"
#include "homework/StudentQRCode.h"
#include "homework/StudentQRExport.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/StudentStore.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A fresh installation with a current class and 70 listed students.
QList<StudentListItem> seventyStudents()
{
    // The home is replaced first, so the migration and the class set-up work on the new one.
    freshBenchHome();
    StudentStore::shared().migrate();
    ClassStore::shared().bootstrap();
    QList<StudentListItem> students;
    // The students exist only in the returned list; nothing here saves them to the store.
    for (int i = 1; i <= 70; ++i) {
        StudentListItem student;
        student.localId = RecordSync::newLocalId();
        student.name = QStringLiteral("学生%1").arg(i);
        student.studentNo = QString::number(i);
        students.append(student);
    }
    return students;
}

} // namespace

static void BM_StudentQRMakeImagesSeventy(benchmark::State& state)
{
    const QList<StudentListItem> students = seventyStudents();
    for (auto _ : state) {
        // Consuming the size keeps the compiler from discarding the work as unused.
        benchmark::DoNotOptimize(StudentQRExport::makeQRImages(students).size());
    }
}
BENCHMARK(BM_StudentQRMakeImagesSeventy)->Unit(benchmark::kMillisecond);

// The sheet screen's re-render after a size change: 18 pages at 7 cm, 2 at 2 cm.
static void BM_StudentQRRosterImagesSeventy(benchmark::State& state)
{
    const QList<StudentListItem> students = seventyStudents();
    const auto images = StudentQRExport::makeQRImages(students);
    // Side of a printed code in centimetres. At 7 cm, 18 pages for 70 codes means four to a page,
    // with two on the last.
    const double side = double(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(StudentQRExport::rosterImages(students, images, side).size());
    }
}
BENCHMARK(BM_StudentQRRosterImagesSeventy)->Arg(7)->Arg(2)->Unit(benchmark::kMillisecond);

// Fixes the side at 3.5 and reuses the same premade images for every PDF.
static void BM_StudentQRRosterPdfSeventy(benchmark::State& state)
{
    const QList<StudentListItem> students = seventyStudents();
    const auto images = StudentQRExport::makeQRImages(students);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StudentQRExport::rosterPDFURL(students, images, 3.5));
    }
}
BENCHMARK(BM_StudentQRRosterPdfSeventy)->Unit(benchmark::kMillisecond);

// The scanner's worker reading one camera frame: 1280 × 720, grayscale, one code.
static void BM_StudentQRReadCameraFrame(benchmark::State& state)
{
    QImage frame(1280, 720, QImage::Format_Grayscale8);
    frame.fill(190);
    {
        // The inner scope ends the painter before the frame is read.
        QPainter painter(&frame);
        // Centres the 360-pixel code: (1280 - 360) / 2 = 460 and (720 - 360) / 2 = 180.
        painter.drawImage(QPointF(460, 180), StudentQRImage::make(QStringLiteral("kivora.ostrel://s?c=") +
                                                                      RecordSync::newLocalId() + "&u=" +
                                                                      RecordSync::newLocalId(),
                                                                  360));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(StudentQRImage::payloads(frame).size());
    }
}
BENCHMARK(BM_StudentQRReadCameraFrame)->Unit(benchmark::kMillisecond);
