#pragma once

#include "platform/TextObservation.h"
#include "platform/TextReading.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QImage;

// The question text of photos, read on this computer one photo after another on
// a worker thread that keeps its engine for the program's life; every
// completion runs exactly once, later, on the main thread. Called from the
// main thread.
namespace MistakeOCR {

// The text, or the message of why there is none ("没有识别到文字。…").
using Result = TextReadingResult;
using Completion = std::function<void(const Result& result)>;

// Loads the engine on the worker in the background, once; screens that can
// recognise call it when they open, so that the first photo finds it ready.
// `whenReady`, if given, runs on the main thread once the engine is loaded
// (or failed to load).
void prepare(const std::function<void()>& whenReady = {});

// A TextReading: the screens' "拍照识字" and "图片识字" read with it.
void recognize(const QImage& image, Completion completion);
// The texts of the photos that gave one, separated by an empty line; photos
// that fail are skipped.
void recognizeAll(const QList<QImage>& images, Completion completion);

// One photo on the calling thread: downscaled to 2048, read, and the lines
// joined. Throws OCRError, or the recogniser's own error.
QString recognizeSync(const QImage& image);

// Lines in reading order (rows top to bottom, words on a row left to right;
// equal keys keep their order), kept from a confidence of 0.25, trimmed, empty
// ones left out, joined with "\n". Empty when nothing is left.
QString joinedText(const QList<TextObservation>& observations);

// Replaces the recogniser (tests); an empty function restores tesseract.
using Engine = std::function<QList<TextObservation>(const QImage& image)>;
void setEngine(Engine engine);

} // namespace MistakeOCR
