/*
 * Lets a test read what was painted without comparing pixels. QPainter asks the device for its
 * engine, and the engine appends texts and shape boxes to the device's public lists instead of
 * rasterising them. The lists keep the drawing order and grow until the caller empties them.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <memory>
#include <vector>

// A paint device that keeps what was drawn on it: texts with their baseline
// position, and the bounding boxes of filled or stroked shapes.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baseline;
        QColor color;
    };

    RecordingPaintDevice(int width, int height)
        : engine_(std::make_unique<Engine>(this))
        , width_(width)
        , height_(height)
    {
    }
    ~RecordingPaintDevice() override = default;

    QPaintEngine* paintEngine() const override { return engine_.get(); }

    std::vector<Text> texts;
    std::vector<QRectF> shapes;

    QStringList textStrings() const
    {
        QStringList all;
        for (const auto& t : texts) {
            all.append(t.text);
        }
        return all;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // At a fixed 96 dpi, point sizes give the same pixels on any screen: 12 pt is 16 px.
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale, so a ratio of 1 is reported as
            // 65536.
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(RecordingPaintDevice* device)
            : QPaintEngine(AllFeatures)
            , device_(device)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing needs caching here, because pen and transform are read from painter() at the
        // moment of drawing.
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // AllFeatures leaves transforms to the engine, so the point arrives in the painter's
            // own coordinates. Mapping makes it a device position: under a translation of (10,
            // 20), a baseline at (5, 5) is kept as (15, 25).
            device_->texts.push_back({item.text(), painter()->transform().map(p), painter()->pen().color()});
        }
        void drawPath(const QPainterPath& path) override
        {
            // The box encloses the mapped path itself; the pen's width isn't counted.
            device_->shapes.push_back(painter()->transform().map(path).boundingRect());
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            device_->shapes.push_back(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        }

    private:
        RecordingPaintDevice* device_;
    };

    std::unique_ptr<Engine> engine_;
    int width_;
    int height_;
};
