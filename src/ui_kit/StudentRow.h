#pragma once

#include "storage/Gender.h"
#include "ui_kit/RecordListView.h"

#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;

// One row of a per-student list (roll call, homework, behaviour, points): the
// round avatar with the name's first character (or what the feature puts in
// its place), the name over the meta line, what trails them, and a line of
// controls under them, on the card colour over a separator. A click or Enter
// runs onOpen; a right-click offers `actions`. The labels are named
// "<prefix>Avatar", "<prefix>Name" and "<prefix>Meta".
class StudentRow : public QWidget {
    Q_OBJECT
public:
    explicit StudentRow(const QString& namePrefix, QWidget* parent = nullptr);

    // The avatar and the name; the avatar is pink for a girl and in the
    // theme's primary colour otherwise.
    void showStudent(const QString& name, Gender gender);
    static QColor avatarColor(Gender gender);
    void setMeta(const QString& text);

    QLabel* avatar() const { return avatar_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* metaLabel() const { return metaLabel_; }
    // Widgets before the name (they stand where the avatar is, which the
    // feature hides when it shows its own), after the texts, and under them.
    QBoxLayout* leading() const { return leading_; }
    QBoxLayout* trailing() const { return trailing_; }
    void setBelow(QWidget* controls);

    std::function<void()> onOpen;
    // The right-click menu: its items and the menu's object name.
    std::function<QList<RecordRowAction>()> actions;
    QString menuName;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QBoxLayout* leading_ = nullptr;
    QBoxLayout* trailing_ = nullptr;
    QBoxLayout* column_ = nullptr;
};
