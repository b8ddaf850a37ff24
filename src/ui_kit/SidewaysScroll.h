#pragma once

#include <QObject>

class QScrollArea;
class QToolButton;

// A row that scrolls sideways without a scroll bar (chips, shortcuts): the
// mouse wheel scrolls it, and a small round arrow sits over an end while more
// of the row lies beyond it, so a chip cut at the edge reads as "there is
// more"; a click on the arrow scrolls that way by most of the row. At either
// end the wheel goes on to the page around the row.
class SidewaysScroll : public QObject {
    Q_OBJECT
public:
    static constexpr int kArrowSize = 24;

    static SidewaysScroll* install(QScrollArea* scroll);

    // The arrows (object names "sidewaysMoreLeft" and "sidewaysMoreRight"),
    // shown while more of the row lies on their side.
    QToolButton* leftArrow() const { return left_; }
    QToolButton* rightArrow() const { return right_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SidewaysScroll(QScrollArea* scroll);
    QToolButton* makeArrow(const QString& objectName, int direction);
    bool scrollByWheel(QEvent* event);
    void updateArrows();

    QScrollArea* scroll_;
    QToolButton* left_ = nullptr;
    QToolButton* right_ = nullptr;
};
