#pragma once

#include "ui_kit/ViewController.h"

#include <QImage>
#include <functional>

class QLabel;
class SignatureCanvasView;

// "手写签字": a sheet with a canvas. "完成" hands the drawn picture to
// onComplete and closes; an empty canvas is refused. "取消" closes without
// calling back; "清除" wipes the canvas. While it is open every pointer
// sample reaches the canvas, so fast strokes keep their shape.
class SignaturePadViewController : public ViewController {
    Q_OBJECT
public:
    // A student's pad names `signer` in its title; the whole record's has none.
    explicit SignaturePadViewController(const QString& signer = QString(), QWidget* parent = nullptr);
    ~SignaturePadViewController() override;

    std::function<void(const QImage&)> onComplete;

    SignatureCanvasView* canvas() const { return canvas_; }

    void cancelTap();
    void clearTap();
    void doneTap();

    // Strokes not yet handed to onComplete; "保存" hands them over as "完成" does.
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    SignatureCanvasView* canvas_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    bool compressedEvents_ = true;
    bool handedOver_ = false;
};
