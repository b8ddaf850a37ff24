#pragma once

#include <QWidget>

// The scanner's veil: black at 0.45 over the preview except a square with
// rounded corners, 0.62 of the width and centred 12 px above the middle, whose
// white outline shows where to hold the code. Clicks pass through.
class ScanVeilView : public QWidget {
    Q_OBJECT
public:
    explicit ScanVeilView(QWidget* parent = nullptr);

    QRectF cutout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
