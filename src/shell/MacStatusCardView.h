#pragma once

#include "ui_kit/SoftCardView.h"

class QLabel;

// One status card of the workbench: a tinted symbol, a small heading and the
// feature's one-line status. A click, or Enter or Space once Tab reached it,
// opens its feature.
class MacStatusCardView : public SoftCardView {
    Q_OBJECT
public:
    MacStatusCardView(const QString& title, const QString& subtitle, const QColor& tint, const QString& symbol,
                      QWidget* parent = nullptr);

    QString subtitle() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* subtitleLabel_ = nullptr;
};
