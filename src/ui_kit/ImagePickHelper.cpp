/*
 * Runs the steps from a choice of source to an image or its text. present() parks the caller's
 * callback in onImage_, the camera or file picker answers later, and deliver() hands the image
 * over once. presentOCR() is present() with recognizeFor() as its receiver, and presentChooser()
 * only builds actions that lead to these two or to the caller's text entry. Since answers come
 * through callbacks, the helper and the presenting widget are held in QPointers and checked before
 * use.
 */
#include "ui_kit/ImagePickHelper.h"

#include "platform/ImageDownscale.h"
#include "ui_kit/CameraCaptureDialog.h"
#include "ui_kit/CameraView.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/OCRBusyHUD.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QImage>
#include <QPointer>

ImagePickHelper::ImagePickHelper(QObject* parent, TextReading reading)
    : QObject(parent)
    , reading_(std::move(reading))
{
}

bool ImagePickHelper::isAvailable(Source source)
{
    return source == Source::PhotoLibrary || CameraView::hasCamera();
}

void ImagePickHelper::present(QWidget* from, Source source, std::function<void(const QImage&)> onImage)
{
    // There is one slot for a waiting callback, so a second call replaces the first one's
    // receiver.
    onImage_ = std::move(onImage);
    QPointer<ImagePickHelper> self(this);
    // Without a camera, a camera request drops through to the file picker below.
    if (source == Source::Camera && isAvailable(Source::Camera)) {
        CameraCaptureDialog::present(from, [self](const QImage& photo) {
            if (self) {
                self->deliver(photo);
            }
        });
        return;
    }
    QPointer<QWidget> presenter(from);
    FilePicker::pickOne(from, FilePicker::Kind::Images, [self, presenter](const FilePicker::Handle& file) {
        if (!self) {
            return;
        }
        const QImage image = ImageDownscale::read(file->path(), kPickedMaxSide);
        if (image.isNull()) {
            // The failed pick is over, so its callback is released along with what it captured,
            // even if the widget is gone and no alert can be shown.
            self->onImage_ = nullptr;
            if (presenter) {
                SimpleAlert::present(presenter, QStringLiteral("无法打开"),
                                     ImageDownscale::whyUnreadable(file->path()));
            }
            return;
        }
        self->deliver(image);
    });
}

void ImagePickHelper::deliver(const QImage& image)
{
    // The callback is taken out and the slot cleared before it runs. It may call present() again,
    // and clearing afterwards would wipe the callback that call had just stored. A null image also
    // uses up the callback, without running it.
    const auto onImage = std::move(onImage_);
    onImage_ = nullptr;
    if (onImage && !image.isNull()) {
        onImage(image);
    }
}

QWidget* ImagePickHelper::hostView(QWidget* from)
{
    const ViewController* screen = ViewController::owning(from);
    if (screen && screen->navigationController()) {
        return screen->navigationController();
    }
    return from;
}

void ImagePickHelper::recognizeFor(QWidget* from, const QImage& image, std::function<void(const QString&)> onText)
{
    // Leaves before the veil goes up, since without a reading no result would come to take it
    // down.
    if (!reading_) {
        return;
    }
    QPointer<QWidget> presenter(from);
    OCRBusyHUD::show(hostView(from), QStringLiteral("正在识别文字…"));
    reading_(image, [presenter, onText](const TextReadingResult& result) {
        // The veil is taken down before the presenter is checked, so it does not stay over the
        // navigation stack when the screen that asked has gone.
        OCRBusyHUD::hide();
        if (!presenter) {
            return;
        }
        if (!result.ok()) {
            SimpleAlert::present(presenter, QStringLiteral("没有认出字"), result.errorMessage);
        } else if (onText) {
            onText(*result.text);
        }
    });
}

void ImagePickHelper::presentOCR(QWidget* from, Source source, std::function<void(const QString&)> onText)
{
    QPointer<QWidget> presenter(from);
    QPointer<ImagePickHelper> self(this);
    // The image passes through the shared onImage_ slot like any other pick, so a pick for text
    // and a pick for a photo cannot wait side by side.
    present(from, source, [self, presenter, onText](const QImage& image) {
        if (self && presenter) {
            self->recognizeFor(presenter, image, onText);
        }
    });
}

void ImagePickHelper::presentChooser(QWidget* from, const QString& title, const QString& message, bool includeText,
                                     std::function<void()> onText, std::function<void(const QString&)> onOCR,
                                     std::function<void(const QImage&)> onImage)
{
    QPointer<ImagePickHelper> self(this);
    QPointer<QWidget> presenter(from);
    // Wraps an action so that it does nothing once the helper or the widget is gone. The actions
    // inside can then use both pointers without checking again.
    auto whileAlive = [self, presenter](std::function<void()> action) {
        return [self, presenter, action] {
            if (self && presenter) {
                action();
            }
        };
    };
    const bool camera = isAvailable(Source::Camera);
    // Reading needs both a receiver for the text and a way to read it; if either is missing, both
    // text-reading entries are left out.
    const bool reads = onOCR && reading_;
    // The list grows with what is possible: from two entries, picking a file and "取消", up to six
    // with a camera, reading and `includeText`.
    QList<DesktopAction> actions;
    if (camera) {
        actions.append({QStringLiteral("拍照入库"), false,
                        whileAlive([self, presenter, onImage] { self->present(presenter, Source::Camera, onImage); })});
    }
    actions.append({QStringLiteral("从图片选"), false, whileAlive([self, presenter, onImage] {
                        self->present(presenter, Source::PhotoLibrary, onImage);
                    })});
    if (reads && camera) {
        actions.append({QStringLiteral("拍照识字"), false,
                        whileAlive([self, presenter, onOCR] { self->presentOCR(presenter, Source::Camera, onOCR); })});
    }
    if (reads) {
        actions.append({QStringLiteral("图片识字"), false, whileAlive([self, presenter, onOCR] {
                            self->presentOCR(presenter, Source::PhotoLibrary, onOCR);
                        })});
    }
    if (includeText) {
        actions.append({QStringLiteral("手动输入"), false, whileAlive([onText] {
                            if (onText) {
                                onText();
                            }
                        })});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(from, title, message, actions);
}
