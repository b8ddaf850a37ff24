#pragma once

#include <QLabel>

// A one-line label whose text ends in "…" when it does not fit, instead of
// widening its row or its pane; text() stays the whole text, and hovering a
// cut text shows it whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // What the label shows at its present width (lines joined by "\n").
    QString shownText() const;

    // Up to `lines` lines wrapped at the label's width, the last ending in
    // "…" when the text goes on; 1 (one line) unless set. With more than one,
    // the label is as high as the lines it shows at a width.
    int maximumLineCount() const { return maximumLines_; }
    void setMaximumLineCount(int lines);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString shownText(bool* cut) const;
    QStringList wrappedLines(int width, bool* cut) const;

    int maximumLines_ = 1;
};
