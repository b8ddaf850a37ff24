#pragma once

#include "platform/TextObservation.h"

#include <QList>

class QImage;

// Printed (and, less reliably, handwritten) text in a photo, read on this
// computer by tesseract with the simplified Chinese and English data. There is
// no language correction and no data for traditional characters. Each thread
// keeps its own engine, made on its first call, for as long as it lives, so
// recognition belongs on a worker thread that stays.
namespace TextRecognizer {

// Makes the calling thread's engine now, loading the language data, and reads
// a made-up page with it, so that its first photo waits for nothing the
// later ones do not. Throws as observations() does.
void prepare();

// The text lines of an upright image, in the order the engine found them.
// Throws TextRecognitionError when the engine or its data cannot be loaded.
QList<TextObservation> observations(const QImage& image);

} // namespace TextRecognizer
