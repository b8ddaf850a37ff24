#pragma once

#include <QMargins>
#include <QObject>

class QWidget;
class RowListView;

// A bar or button that floats over the foot of a list (the point board's
// undo bar, a floating sort or filter button): a child of the screen laid
// over the list in no layout, so its coming and going moves no row under the
// pointer. It keeps its place as the screen resizes and as its own contents
// change, and the list keeps room under its last row for it, reached by
// scrolling to the end, so it never hides a row for good.
class ListFootFloat : public QObject {
    Q_OBJECT
public:
    enum class Span { Across, Right };

    // Lays `floating` (a child of the screen) `margins` in from the screen's
    // bottom and sides: across the whole width, or at the right at its size hint.
    static ListFootFloat* lay(QWidget* floating, RowListView* list, QMargins margins, Span span);

    // Places it again now, after its contents changed.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListFootFloat(QWidget* floating, RowListView* list, QMargins margins, Span span);

    QWidget* floating_;
    RowListView* list_;
    QMargins margins_;
    Span span_;
    int room_ = 0;
};
