#pragma once

#include <QLabel>

// A one-line label whose text ends in "…" when it does not fit, instead of
// widening its row or its pane; text() stays the whole text, and hovering a
// cut text shows it whole.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // What the label shows at its present width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
