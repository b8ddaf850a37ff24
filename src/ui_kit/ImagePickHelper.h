#pragma once

#include "platform/TextReading.h"

#include <QObject>
#include <functional>

class QImage;
class QWidget;

// Gets one photo from the camera or from an image file and hands it on,
// optionally reading its text instead with the TextReading its screen gave,
// and offers the sheet from which the teacher chooses among those ways. Each
// screen owns its own helper; nothing runs once the helper or the presenting
// screen is gone.
class ImagePickHelper : public QObject {
    Q_OBJECT
public:
    enum class Source { PhotoLibrary, Camera };

    // Without `reading`, no text is read and the chooser offers none.
    explicit ImagePickHelper(QObject* parent = nullptr, TextReading reading = {});

    // Image files can always be picked; the camera needs a video input.
    static bool isAvailable(Source source);

    // The longest side a picked file is read at: what text recognition reads,
    // more than any photo is stored at.
    static constexpr int kPickedMaxSide = 2048;

    // The camera falls back to picking a file when there is none. The image
    // reaches `onImage` upright (as the file's orientation says) and at most
    // kPickedMaxSide long; a file that holds no readable image calls nothing
    // and says so.
    void present(QWidget* from, Source source, std::function<void(const QImage&)> onImage);
    // Picks an image and reads its text behind "正在识别文字…"; a failure shows
    // "没有认出字". The image is not kept.
    void presentOCR(QWidget* from, Source source, std::function<void(const QString&)> onText);
    // The chooser: "拍照入库" (with a camera), "从图片选", "拍照识字" (with a
    // camera, `onOCR` and a reading), "图片识字" (with `onOCR` and a reading),
    // "手动输入" (when `includeText`) and "取消".
    void presentChooser(QWidget* from, const QString& title, const QString& message, bool includeText,
                        std::function<void()> onText, std::function<void(const QString&)> onOCR,
                        std::function<void(const QImage&)> onImage);

    // Reads the text of `image` for `from` as presentOCR does after a pick.
    void recognizeFor(QWidget* from, const QImage& image, std::function<void(const QString&)> onText);
    // The window area the recognition veil covers: the screen's navigation
    // stack, or the screen itself.
    static QWidget* hostView(QWidget* from);

private:
    void deliver(const QImage& image);

    TextReading reading_;
    std::function<void(const QImage&)> onImage_;
};
