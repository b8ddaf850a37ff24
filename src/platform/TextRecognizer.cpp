#include "platform/TextRecognizer.h"

#include "platform/TextRecognitionError.h"

#include <QImage>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

// The engine's OpenMP threads spin while they wait; on a busy computer a fixed
// team of them takes a minute for one page. With dynamic teams the runtime
// sizes each team by the load. Declared weak: an engine built without OpenMP
// leaves it unresolved.
extern "C" void omp_set_dynamic(int dynamic) __attribute__((weak));

namespace {

constexpr const char* kLanguages = "chi_sim+eng";

struct Engine {
    tesseract::TessBaseAPI api;
    bool ready = false;
};

tesseract::TessBaseAPI& threadEngine()
{
    thread_local std::unique_ptr<Engine> engine;
    if (!engine) {
        if (omp_set_dynamic) {
            omp_set_dynamic(1);
        }
        auto made = std::make_unique<Engine>();
        made->ready = made->api.Init(nullptr, kLanguages, tesseract::OEM_LSTM_ONLY) == 0;
        if (made->ready) {
            // Chinese lines come back without a space between every character.
            made->api.SetVariable("preserve_interword_spaces", "1");
            made->api.SetPageSegMode(tesseract::PSM_AUTO);
        }
        engine = std::move(made);
    }
    if (!engine->ready) {
        throw TextRecognitionError(QStringLiteral("文字识别数据缺失，无法识别"));
    }
    return engine->api;
}

} // namespace

namespace TextRecognizer {

QList<TextObservation> observations(const QImage& image)
{
    QList<TextObservation> found;
    if (image.isNull()) {
        return found;
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    tesseract::TessBaseAPI& api = threadEngine();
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
