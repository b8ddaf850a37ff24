#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The round button that stands in for the desktop ball inside the main window
// where no floating window can be made. It follows the pointer while dragged.
class MacFloatOverlayButton : public QAbstractButton {
    Q_OBJECT
public:
    MacFloatOverlayButton(const QPixmap& icon, QWidget* window);

Q_SIGNALS:
    // A release after moving 6 px or more; a shorter one is a click.
    void dragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap icon_;
};
