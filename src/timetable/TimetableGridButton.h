#pragma once

#include <QAbstractButton>
#include <QColor>

// The rounded, filled buttons of the week grid. The grid sets their colours;
// the text is drawn centred on up to `maximumLines` lines.
class TimetableGridButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TimetableGridButton(QWidget* parent = nullptr);

    QColor fillColor() const { return fillColor_; }
    void setFillColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    // A second, smaller line under the text (the period's start time).
    QString detailText() const { return detailText_; }
    void setDetailText(const QString& text, const QColor& color);
    void setMaximumLines(int lines) { maximumLines_ = lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter opens the cell as Space does, as it opens rows everywhere else.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor fillColor_;
    QColor textColor_;
    QString detailText_;
    QColor detailColor_;
    int maximumLines_ = 4;
};
