#pragma once

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QSet>
#include <memory>

class QPainter;

// A paint device that keeps nothing but the characters drawn on it, by font.
// PdfPageWriter draws every page on one first to learn which characters its
// glyphs stand for; page drawing may skip slow work that shows no text there.
class PdfTextRecorder : public QPaintDevice {
public:
    struct FontText {
        QFont font;
        QSet<char32_t> characters;
    };

    PdfTextRecorder();
    ~PdfTextRecorder() override;
    PdfTextRecorder(const PdfTextRecorder&) = delete;
    PdfTextRecorder& operator=(const PdfTextRecorder&) = delete;

    QPaintEngine* paintEngine() const override;
    // What was drawn so far, keyed by QFont::key().
    const QHash<QString, FontText>& drawn() const;

    // Whether `painter` draws on a recorder, not on a page.
    static bool records(const QPainter& painter);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};
