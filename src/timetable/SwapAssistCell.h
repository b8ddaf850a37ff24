#pragma once

#include "ui_kit/ActionRow.h"

class BadgeLabel;
class QLabel;
struct SwapChange;

// One row of the lesson-swap list: the kind badge, the summary and the meta
// line.
class SwapAssistCell : public ActionRow {
    Q_OBJECT
public:
    explicit SwapAssistCell(QWidget* parent = nullptr);

    void bind(const SwapChange& change, const QString& summary);

    QLabel* badge() const;
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* metaLabel() const { return metaLabel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BadgeLabel* badge_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
};
