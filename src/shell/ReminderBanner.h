#pragma once

#include "ui_kit/SoftCardView.h"

#include <QList>
#include <QString>
#include <functional>

class QHBoxLayout;

// A reminder the program shows itself: a card over the top right of the main
// window, under the navigation bar, with the reminder's buttons beside
// "知道了". It comes without taking the keys: what the teacher is typing goes
// on into her field, so no keystroke she began before it showed can answer
// it. A click answers it and leaves the keys where they were; so do the keys
// once she moves to it with Tab (Escape there answers "知道了"), and then
// they go back where she was, with her selection. Reminders that come together stand
// one under the other. Without a window it stands on its own at the top
// right of the screen, still without taking the keys.
class ReminderBanner : public SoftCardView {
    Q_OBJECT
public:
    struct Button {
        QString title;
        std::function<void()> handler;
    };

    // `dismiss` is "知道了"'s; each handler runs once the card is gone.
    static ReminderBanner* show(QWidget* window, const QString& title, const QString& message,
                                std::function<void()> dismiss, const QList<Button>& buttons);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReminderBanner(QWidget* window, const QString& title, const QString& message);
    void addButton(const QString& title, bool isDefault, std::function<void()> handler);
    void answer(const std::function<void()>& handler);
    void place();
    void placeAll() const;

    QWidget* window_;
    std::function<void()> dismiss_;
    QHBoxLayout* buttonRow_ = nullptr;
};
