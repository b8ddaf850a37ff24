#pragma once

#include <QAbstractButton>
#include <QColor>

// One tappable row of the settings hub: a tinted icon badge, the title and a
// chevron on its group's card, in the input fill while pressed. The first and
// the last row of a group keep the card's rounded corners free.
class MineRowButton : public QAbstractButton {
    Q_OBJECT
public:
    MineRowButton(const QString& title, const QString& symbol, const QColor& tint, bool destructive,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Which of the row's edges are the group card's rounded top or bottom.
    void setRoundedEdges(Qt::Edges edges);

    // The corner radius of a group's content, inside the card's outline.
    static constexpr qreal groupCornerRadius = 20;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges roundedEdges_;
};
