/*
 * Implements a paint device whose engine throws away all graphics and collects the characters of
 * each text item under its font's key. A QPainter opened on the recorder gets the engine from
 * paintEngine(), and drawn() exposes what the engine has gathered. The metrics describe a very
 * large 72 dpi surface, the resolution PdfPageWriter gives its PDF, so that both drawing passes
 * work in the same units.
 */
#include "platform/PdfTextRecorder.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

// Large enough for any exported page, in points.
constexpr int kRecorderSide = 100000;
constexpr int kPointsPerInch = 72;

} // namespace

// Takes every text item as QPainter hands it over (one font engine's run of
// text) and ignores all other drawing.
class PdfTextRecorder::Engine : public QPaintEngine {
public:
    Engine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // Doesn't clear `drawn`: the recorder is painted on once per page and the characters of all
    // pages add up.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        const QFont font = item.font();
        FontText& entry = drawn[font.key()];
        entry.font = font;
        // toUcs4() joins surrogate pairs, so a character outside the Basic Multilingual Plane is
        // recorded as one and not as two halves.
        for (const char32_t character : item.text().toUcs4()) {
            entry.characters.insert(character);
        }
    }

    QHash<QString, FontText> drawn;
};

PdfTextRecorder::PdfTextRecorder()
    : engine_(std::make_unique<Engine>())
{
}

// Defined here because the unique_ptr needs the complete Engine to delete it, and the header only
// declares that class.
PdfTextRecorder::~PdfTextRecorder() = default;

QPaintEngine* PdfTextRecorder::paintEngine() const
{
    return engine_.get();
}

const QHash<QString, PdfTextRecorder::FontText>& PdfTextRecorder::drawn() const
{
    return engine_->drawn;
}

bool PdfTextRecorder::records(const QPainter& painter)
{
    return dynamic_cast<const PdfTextRecorder*>(painter.device()) != nullptr;
}

int PdfTextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return kRecorderSide;
    case PdmWidthMM:
    case PdmHeightMM:
        // Points to millimetres in whole numbers: 100000 * 254 / 720 gives 35277. Multiplying
        // first keeps the precision, and the product of 25400000 still fits an int.
        return kRecorderSide * 254 / (kPointsPerInch * 10);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return kPointsPerInch;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    // A ratio of 1 in Qt's fixed-point form, which is the ratio times this scale.
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
