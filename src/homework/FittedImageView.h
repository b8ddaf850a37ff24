#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A picture shown whole (aspect fit) on white with rounded corners, as high
// as its width and the given proportion ask, never wider than `maximumWidth`.
class FittedImageView : public QWidget {
    Q_OBJECT
public:
    FittedImageView(double heightPerWidth, int cornerRadius, QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    // A 1-px outline; invalid for none.
    void setBorderColor(const QColor& color);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    double heightPerWidth_;
    int cornerRadius_;
    QColor borderColor_;
};
