#include "platform/TextRecognizer.h"

#include "platform/IdleProcessors.h"
#include "platform/TextRecognitionError.h"

#include <QImage>
#include <QPainter>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

// Declared weak: an engine built without OpenMP leaves them unresolved.
extern "C" int omp_get_max_active_levels() __attribute__((weak));
extern "C" void omp_set_max_active_levels(int levels) __attribute__((weak));

namespace {

constexpr const char* kLanguages = "chi_sim+eng";
// The team the engine forms for its text lines (one thread per gate of its
// recurrent layers), the calling thread included.
constexpr double kEngineTeam = 4;
constexpr std::chrono::milliseconds kIdleWindow(80);

struct Engine {
    tesseract::TessBaseAPI api;
    bool ready = false;
};

// The runtime's own nesting limit, under which the engine forms its team.
int teamLevels()
{
    static const int levels = omp_get_max_active_levels ? omp_get_max_active_levels() : 1;
    return levels;
}

Engine& threadEngine()
{
    thread_local std::unique_ptr<Engine> engine;
    if (!engine) {
        auto made = std::make_unique<Engine>();
        made->ready = made->api.Init(nullptr, kLanguages, tesseract::OEM_LSTM_ONLY) == 0;
        if (made->ready) {
            // Chinese lines come back without a space between every character.
            made->api.SetVariable("preserve_interword_spaces", "1");
            made->api.SetPageSegMode(tesseract::PSM_AUTO);
        }
        teamLevels();
        engine = std::move(made);
    }
    if (!engine->ready) {
        throw TextRecognitionError(QStringLiteral("文字识别数据缺失，无法识别"));
    }
    return *engine;
}

// The engine's OpenMP team meets every few microseconds, and its threads spin
// while they wait for each other. With the cores free it reads a page faster
// than one thread, as the tesseract command does; when other programs keep the
// cores busy, each meeting waits for a thread the system has put aside and a
// page takes several times as long as on one thread. So a page gets the team
// only while enough cores are idle, and this thread alone otherwise.
void chooseThreads()
{
    if (!omp_set_max_active_levels) {
        return;
    }
    const bool coresFree = IdleProcessors::sampled(kIdleWindow) >= kEngineTeam - 0.5;
    omp_set_max_active_levels(coresFree ? teamLevels() : 0);
}

// A page of the size photos are read at, with three lines of dark strokes
// shaped like characters. Reading it once makes the engine build what it
// otherwise builds on its first page (the layout finder's tables, the line
// recogniser's work space and search, the thread team, buffers of a whole
// page), so that the first photo takes no longer than the next. A single small
// line left the first photo a few per cent slower. No font is needed.
QImage warmUpPage()
{
    QImage page(1448, 2048, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (int top = 16; top < 1800; top += 600) {
        for (int glyph = 0; glyph < 16; ++glyph) {
            const int left = 24 + glyph * 42;
            painter.fillRect(left, top, 28, 4, Qt::black);
            painter.fillRect(left + 4 + glyph % 3 * 8, top, 4, 32, Qt::black);
            painter.fillRect(left, top + 14 + glyph % 4 * 4, 28, 4, Qt::black);
            painter.fillRect(left + (glyph % 2 == 0 ? 0 : 24), top + 8, 4, 24, Qt::black);
        }
    }
    return page;
}

} // namespace

namespace TextRecognizer {

void prepare()
{
    threadEngine();
    observations(warmUpPage());
}

QList<TextObservation> observations(const QImage& image)
{
    QList<TextObservation> found;
    if (image.isNull()) {
        return found;
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    tesseract::TessBaseAPI& api = threadEngine().api;
    chooseThreads();
    api.SetImage(gray.constBits(), gray.width(), gray.height(), 1, int(gray.bytesPerLine()));
    api.SetSourceResolution(300);
    if (api.Recognize(nullptr) != 0) {
        api.Clear();
        return found;
    }
    const double width = gray.width();
    const double height = gray.height();
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    constexpr tesseract::PageIteratorLevel level = tesseract::RIL_TEXTLINE;
    if (it) {
        do {
            std::unique_ptr<char[]> text(it->GetUTF8Text(level));
            int left = 0;
            int top = 0;
            int right = 0;
            int bottom = 0;
            if (!text || !it->BoundingBox(level, &left, &top, &right, &bottom)) {
                continue;
            }
            TextObservation line;
            line.box = QRectF(left / width, 1.0 - bottom / height, (right - left) / width, (bottom - top) / height);
            line.text = QString::fromUtf8(text.get());
            line.confidence = it->Confidence(level) / 100.0;
            found.append(line);
        } while (it->Next(level));
    }
    api.Clear();
    return found;
}

} // namespace TextRecognizer
