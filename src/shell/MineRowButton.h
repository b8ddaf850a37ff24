#pragma once

#include <QAbstractButton>
#include <QColor>

// One tappable row of the settings hub: a tinted icon badge, the title and a
// chevron, on the card colour (the input fill while pressed).
class MineRowButton : public QAbstractButton {
    Q_OBJECT
public:
    MineRowButton(const QString& title, const QString& symbol, const QColor& tint, bool destructive,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
