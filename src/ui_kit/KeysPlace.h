#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ViewController;

// Where in its screen the widget with the keys stands: which of its likes (the
// same kind of control under the same name: a rule's row, a period's ⊖) it is,
// in the order Tab goes through them, and what holds it (the list around a
// row). When the widget goes with its row, as a list is made again, the keys
// can take its place: the like that now stands there, else what held it, else
// the screen's first stop.
class KeysPlace {
public:
    KeysPlace() = default;
    // `widget`'s place in the screen that shows it; an empty place outside any.
    static KeysPlace of(QWidget* widget);

    QWidget* widget() const { return widget_; }
    ViewController* screen() const;
    // Whether the widget has gone (deleted, or hidden with its row) while its
    // screen still shows.
    bool wasLeft() const;

    // Gives the keys to what now stands in the widget's place; false when the
    // screen has gone or takes no keys.
    bool takeKeys() const;

private:
    QWidget* likeInPlace() const;
    QWidget* nearestHolder() const;

    QPointer<QWidget> widget_;
    QPointer<QWidget> screen_;
    QByteArray kind_;
    QString name_;
    int rank_ = -1;
    // Its parents up to the screen, nearest first.
    QList<QPointer<QWidget>> holders_;
};
