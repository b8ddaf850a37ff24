#pragma once

#include <QImage>
#include <QString>

// The text recognition benchmarks' page: a 2048-px page of forty printed
// Chinese questions in 28 px type, as a photographed worksheet comes in.
namespace OCRBenchPage {

QImage image();
// What the page says, line by line.
QString text();
// How many characters of the page (spaces aside) `read` holds, each counted once.
int charactersReadRight(const QString& read);

// `image` read as the screens read it: on the recognition worker, with the
// main thread's event loop running until the result comes; empty without text.
QString recognizeAsTheScreensDo(const QImage& image);

} // namespace OCRBenchPage
