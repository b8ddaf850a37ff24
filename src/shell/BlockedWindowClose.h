#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <functional>

class QWidget;

// The desktop asks to close a window (its title bar's close button, Alt+F4)
// while a prompt, an alert or a sheet blocks it: Qt drops such a request
// before the window sees it, so the window's own answer (quitting, where no
// float ball can bring it back) never came. This hands the request on to
// `closeAsked` instead. On an X display; elsewhere it does nothing.
class BlockedWindowClose : public QAbstractNativeEventFilter {
public:
    BlockedWindowClose(QWidget* window, std::function<void()> closeAsked);
    ~BlockedWindowClose() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether a modal dialog, over `window` or over the program, blocks it.
    static bool isBlocked(const QWidget* window);

private:
    QPointer<QWidget> window_;
    std::function<void()> closeAsked_;
    quint32 protocolsAtom_ = 0;
    quint32 deleteWindowAtom_ = 0;
};
