#pragma once

#include <QWidget>

// The card container: card-coloured, corners of 10 px and a flat 1-px outline
// in the separator colour (no shadow). Repaints when the style changes.
class SoftCardView : public QWidget {
    Q_OBJECT
public:
    explicit SoftCardView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
