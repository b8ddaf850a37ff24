#pragma once

#include <QObject>

class QGraphicsOpacityEffect;
class QScrollArea;

// A row that scrolls sideways without a scroll bar (chips, shortcuts): the
// mouse wheel scrolls it, and an end fades out while more of the row lies
// beyond it, so a chip cut at the edge reads as "there is more". At either
// end the wheel goes on to the page around the row.
class SidewaysScroll : public QObject {
    Q_OBJECT
public:
    // Width of the fade at an end that has more beyond it, in pixels.
    static constexpr int kFadeWidth = 28;

    static SidewaysScroll* install(QScrollArea* scroll);

    // Whether the left or the right end is faded now.
    bool fadesLeft() const { return fadesLeft_; }
    bool fadesRight() const { return fadesRight_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SidewaysScroll(QScrollArea* scroll);
    bool scrollByWheel(QEvent* event);
    void updateFades();

    QScrollArea* scroll_;
    QGraphicsOpacityEffect* fade_;
    bool fadesLeft_ = false;
    bool fadesRight_ = false;
};
