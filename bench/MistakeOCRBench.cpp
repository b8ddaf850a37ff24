#include "mistakes/MistakeOCR.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <future>

namespace {

// A 2048-px page of printed Chinese questions, 28 px type.
QImage printedPage()
{
    QImage page(1448, 2048, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString line = QStringLiteral("%1. 小明买了三支铅笔，每支两元，他一共付了多少钱？请写出算式。");
    for (int row = 0; row < 40; ++row) {
        painter.drawText(QPoint(80, 120 + row * 46), line.arg(row + 1));
    }
    return page;
}

// Recognition runs on the thread pool, as the screens run it.
QString recognizeOnPool(const QImage& page)
{
    std::promise<QString> done;
    QThreadPool::globalInstance()->start([&] { done.set_value(MistakeOCR::recognizeSync(page)); });
    return done.get_future().get();
}

void BM_MistakeOCR_OnePage(benchmark::State& state)
{
    const QImage page = printedPage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizeOnPool(page));
    }
}
BENCHMARK(BM_MistakeOCR_OnePage)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MistakeOCR_SixPages(benchmark::State& state)
{
    const QImage page = printedPage();
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            benchmark::DoNotOptimize(recognizeOnPool(page));
        }
    }
}
BENCHMARK(BM_MistakeOCR_SixPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
