#pragma once

#include <QString>
#include <functional>
#include <optional>

class QImage;

// What reading the text of a photo gave: the text, or the message of why
// there is none.
struct TextReadingResult {
    std::optional<QString> text;
    QString errorMessage;

    bool ok() const { return text.has_value(); }
};

// A way of reading a photo's text off the main thread; `completion` runs
// exactly once, later, on the main thread. Screens that offer "拍照识字" are
// handed one by the feature that reads the text.
using TextReading =
    std::function<void(const QImage& image, std::function<void(const TextReadingResult& result)> completion)>;
