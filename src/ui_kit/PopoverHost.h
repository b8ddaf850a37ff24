#pragma once

#include <QFrame>
#include <functional>

// A small popup window anchored to a widget. A click outside closes it and
// calls nothing; dismiss() closes it and only then runs the caller's action.
// Only one popover is open at a time: presenting another closes the first.
class PopoverHost : public QFrame {
    Q_OBJECT
public:
    // Shows `content` at `size` next to `anchor`. When the anchor is not in a
    // shown window nothing is shown, `content` is deleted and nullptr returned.
    static PopoverHost* present(QWidget* content, QWidget* anchor, const QSize& size);

    // The popover that is open now, if any.
    static PopoverHost* current();
    // The popover that shows `widget`, if any.
    static PopoverHost* containing(const QWidget* widget);

    QWidget* content() const { return content_; }

    // Closes the popover, then runs `after` (once, even if called twice).
    void dismiss(std::function<void()> after = {});

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    PopoverHost(QWidget* content, const QSize& size);
    void placeNear(QWidget* anchor);

    QWidget* content_ = nullptr;
    bool dismissing_ = false;
};
