#include "BenchHome.h"
#include "class_building/SceneryListViewController.h"
#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStore.h"
#include "storage/ClassStore.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// 500 records, each with one 1800-px photo file (a few files shared the
// decoding cost would hide, so every record has its own).
void fillAlbums()
{
    freshClassWithStudents(10);
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QImage photo(1800, 1200, QImage::Format_RGB32);
    for (int i = 0; i < 500; ++i) {
        photo.fill(QColor::fromHsv(i % 360, 120, 200));
        SceneryRecord record = SceneryRecord::blank(classId, SceneryAlbum(i % 6));
        record.title = QStringLiteral("活动 %1").arg(i);
        record.photos = {SceneryPhotoStore::files().save(photo, classId, record.localId)};
        SceneryStore::shared().save(record);
    }
}

} // namespace

// The class-building page reloaded with its thumbnails already decoded.
static void BM_SceneryPageReloadWarm(benchmark::State& state)
{
    fillAlbums();
    SceneryListViewController page;
    page.resize(1000, 800);
    page.show();
    page.grab();
    for (auto _ : state) {
        page.reload();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SceneryPageReloadWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
