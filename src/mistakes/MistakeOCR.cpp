#include "mistakes/MistakeOCR.h"

#include "mistakes/OCRError.h"
#include "platform/ImageDownscale.h"
#include "platform/TextRecognizer.h"

#include <QCoreApplication>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <cmath>
#include <exception>

namespace {

constexpr int kMaxSide = 2048;
constexpr double kMinimumConfidence = 0.25;
constexpr double kSameRowDistance = 0.02;

QMutex engineMutex;
MistakeOCR::Engine& replacedEngine()
{
    static MistakeOCR::Engine engine;
    return engine;
}

MistakeOCR::Engine currentReplacement()
{
    QMutexLocker lock(&engineMutex);
    return replacedEngine();
}

QList<TextObservation> readLines(const QImage& image)
{
    const MistakeOCR::Engine engine = currentReplacement();
    return engine ? engine(image) : TextRecognizer::observations(image);
}

// The one thread that recognises, kept for the program's life so that the
// engine it loaded once serves every photo. Made and used on the main thread.
QThreadPool& recognitionWorker()
{
    static QPointer<QThreadPool> worker;
    if (!worker) {
        worker = new QThreadPool(qApp);
        worker->setMaxThreadCount(1);
        worker->setExpiryTimeout(-1);
    }
    return *worker;
}

bool readsBefore(const TextObservation& a, const TextObservation& b)
{
    if (std::abs(a.box.center().y() - b.box.center().y()) < kSameRowDistance) {
        return a.box.left() < b.box.left();
    }
    return a.box.y() > b.box.y();
}

// An insertion sort: stable, and safe with a comparator that is not a strict
// weak order (rows that chain within 0.02 of each other).
QList<TextObservation> inReadingOrder(QList<TextObservation> lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        for (qsizetype j = i; j > 0 && readsBefore(lines[j], lines[j - 1]); --j) {
            lines.swapItemsAt(j, j - 1);
        }
    }
    return lines;
}

void deliver(const MistakeOCR::Completion& completion, MistakeOCR::Result result)
{
    QMetaObject::invokeMethod(
        qApp, [completion, result] { completion(result); }, Qt::QueuedConnection);
}

MistakeOCR::Result failure(const QString& message)
{
    return MistakeOCR::Result{std::nullopt, message};
}

} // namespace

namespace MistakeOCR {

QString joinedText(const QList<TextObservation>& observations)
{
    QStringList lines;
    for (const TextObservation& line : inReadingOrder(observations)) {
        if (line.confidence < kMinimumConfidence) {
            continue;
        }
        const QString text = line.text.trimmed();
        if (!text.isEmpty()) {
            lines.append(text);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString recognizeSync(const QImage& image)
{
    // White under transparent pixels keeps dark text readable.
    const QImage upright = ImageDownscale::resized(image, kMaxSide, Qt::white);
    if (upright.isNull()) {
        throw OCRError::noImage();
    }
    const QString text = joinedText(readLines(upright));
    if (text.isEmpty()) {
        throw OCRError::noText();
    }
    return text;
}

void prepare(const std::function<void()>& whenReady)
{
    static bool started = false;
    const bool load = !started && !currentReplacement();
    started = started || load;
    if (!load && !whenReady) {
        return;
    }
    // The worker takes one task after the other: a later call's `whenReady`
    // runs after the load the first call started.
    recognitionWorker().start([load, whenReady] {
        if (load) {
            try {
                TextRecognizer::prepare();
            } catch (const std::exception&) {
                // The first recognition reports the missing data.
            }
        }
        if (whenReady) {
            QMetaObject::invokeMethod(qApp, whenReady, Qt::QueuedConnection);
        }
    });
}

void recognize(const QImage& image, Completion completion)
{
    recognitionWorker().start([image, completion] {
        try {
            deliver(completion, Result{recognizeSync(image), QString()});
        } catch (const KivoraError& error) {
            deliver(completion, failure(error.userMessage()));
        } catch (const std::exception& error) {
            deliver(completion, failure(QString::fromUtf8(error.what())));
        }
    });
}

void recognizeAll(const QList<QImage>& images, Completion completion)
{
    recognitionWorker().start([images, completion] {
        QStringList texts;
        for (const QImage& image : images) {
            try {
                texts.append(recognizeSync(image));
            } catch (const std::exception&) {
                // A photo that cannot be read does not spoil the others.
            }
        }
        const QString joined = texts.join(QStringLiteral("\n\n"));
        deliver(completion, joined.isEmpty() ? failure(OCRError::noText().userMessage())
                                             : Result{joined, QString()});
    });
}

void setEngine(Engine engine)
{
    QMutexLocker lock(&engineMutex);
    replacedEngine() = std::move(engine);
}

} // namespace MistakeOCR
