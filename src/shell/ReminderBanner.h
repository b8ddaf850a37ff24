#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class ElidedLabel;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class SoftCardView;

// Reminders the program shows itself: one card in a band along the foot of
// the main window, for which the window makes room, so it covers no field,
// button or row at any size. However many reminders come, the card shows one, the
// newest, with "另有 N 条提醒" to go through the others; answering one shows
// the next. The reminder's buttons stand beside "知道了". It comes without
// taking the keys: what the teacher is typing goes on into her field, so no
// keystroke she began before it showed can answer it. A click answers it and
// leaves the keys where they were; so do the keys once she moves to it with
// Tab (Escape there answers "知道了"), and then they go back where she was,
// with her selection. While the pointer or the keys are on the card, a newer
// reminder waits behind the one she is answering. One that comes while a
// sheet, an alert or a prompt is open over the window shows once that
// closes: until then she could not answer it, and its room would be taken
// from under the sheet. Without a window it stands on its own at the top
// right of the screen, still without taking the keys.
class ReminderBanner : public QWidget {
    Q_OBJECT
public:
    struct Button {
        QString title;
        std::function<void()> handler;
    };

    // `dismiss` is "知道了"'s; each handler runs once its reminder is gone.
    // Returns the banner of `window`, made for the first reminder.
    static ReminderBanner* show(QWidget* window, const QString& title, const QString& message,
                                std::function<void()> dismiss, const QList<Button>& buttons);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reminder {
        QString title;
        QString message;
        // "知道了" first.
        QList<Button> buttons;
    };

    explicit ReminderBanner(QWidget* window);
    static ReminderBanner* bannerOf(QWidget* window);
    void add(Reminder reminder);
    bool isInUse() const;
    // Shows the card, or waits for the window's sheet, alert or prompt.
    void appear();
    QWidget* modalOverWindow() const;
    void showFront();
    QPushButton* makeButton();
    void answer(qsizetype buttonIndex);
    void showAnother();
    void place();
    void setWide(bool wide);
    void makeRoom(int height);

    QWidget* window_;
    SoftCardView* card_ = nullptr;
    // The reminder shown first, then the others, newest first.
    QList<Reminder> reminders_;
    QLabel* title_ = nullptr;
    ElidedLabel* message_ = nullptr;
    QPushButton* others_ = nullptr;
    QBoxLayout* body_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QList<QPushButton*> buttons_;
    // The sheet, alert or prompt the card waits for.
    QPointer<QWidget> awaited_;
};
