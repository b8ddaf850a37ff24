#include "ui_kit/ModalPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

QWidget* ownerWindow(const QWidget* dialog)
{
    return dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
}

// Watches the dialog and the window it blocks.
class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* dialog, QWidget* owner)
        : QObject(dialog)
        , dialog_(dialog)
        , owner_(owner)
    {
        dialog->installEventFilter(this);
        if (owner) {
            owner->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!dialog_) {
            return false;
        }
        if (watched == dialog_) {
            dialogEvent(event->type());
        } else if (watched == owner_ && dialog_->isVisible()) {
            ownerEvent(event->type());
        }
        return false;
    }

private:
    // How often in a row the dialog is put back after moves of its own before
    // the keeper gives way (a window manager that insists on its place).
    static constexpr int kMaxCorrections = 4;

    void dialogEvent(QEvent::Type type)
    {
        switch (type) {
        case QEvent::Show:
            corrections_ = 0;
            place();
            break;
        case QEvent::Resize:
            place();
            break;
        case QEvent::Move:
            if (dialog_->isVisible() && dialog_->pos() != ModalPlacement::centredPosition(dialog_) &&
                corrections_ < kMaxCorrections) {
                ++corrections_;
                // After the move is done: a window manager may still be at work.
                QTimer::singleShot(0, this, [this] { place(); });
            }
            break;
        default:
            break;
        }
    }

    void ownerEvent(QEvent::Type type)
    {
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
            corrections_ = 0;
            place();
            break;
        default:
            break;
        }
    }

    void place()
    {
        if (!dialog_) {
            return;
        }
        // Its frame (a title bar the desktop adds) must fit too; a dialog
        // shrunk here does not grow again with its window.
        const QSize frame = dialog_->frameGeometry().size() - dialog_->size();
        const QSize fits = (ModalPlacement::room(owner_).size() - frame)
                               .boundedTo(dialog_->size())
                               .expandedTo(dialog_->minimumSize());
        if (fits != dialog_->size()) {
            dialog_->resize(fits);
        }
        dialog_->move(ModalPlacement::centredPosition(dialog_));
    }

    QPointer<QWidget> dialog_;
    QPointer<QWidget> owner_;
    int corrections_ = 0;
};

} // namespace

namespace ModalPlacement {

QRect room(const QWidget* owner)
{
    // A dialog opened from a dialog (a file dialog from the share window)
    // may use the whole main window, not only the dialog it comes from.
    const QWidget* window = owner ? owner->window() : nullptr;
    while (window && qobject_cast<const QDialog*>(window) && window->parentWidget()) {
        window = window->parentWidget()->window();
    }
    const QScreen* shownOn = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect screen = shownOn ? shownOn->availableGeometry() : QRect();
    QRect area = window ? window->geometry() : screen;
    if (screen.isValid()) {
        area &= screen;
    }
    const bool roomForMargin = area.width() > 4 * kMargin && area.height() > 4 * kMargin;
    return roomForMargin ? area.adjusted(kMargin, kMargin, -kMargin, -kMargin) : area;
}

QSize fitted(const QSize& wanted, const QWidget* owner, const QSize& minimum)
{
    return wanted.boundedTo(room(owner).size()).expandedTo(minimum);
}

QPoint centredPosition(const QWidget* dialog)
{
    const QWidget* owner = ownerWindow(dialog);
    const QRect area = room(owner);
    const QSize frame = dialog->frameGeometry().size();
    const QPoint centre = owner ? owner->geometry().center() : area.center();
    QPoint corner = centre - QPoint(frame.width() / 2, frame.height() / 2);
    // Inside the room as far as it goes; a dialog larger than the room keeps
    // its top left corner (and its title) in view.
    corner.setX(qMax(area.left(), qMin(corner.x(), area.right() + 1 - frame.width())));
    corner.setY(qMax(area.top(), qMin(corner.y(), area.bottom() + 1 - frame.height())));
    return corner;
}

void attach(QWidget* dialog)
{
    new PlacementKeeper(dialog, ownerWindow(dialog));
}

} // namespace ModalPlacement
