#pragma once

#include <QMargins>
#include <QObject>

class QWidget;
class RowListView;

// A bar or button that floats over the foot of a list (the point board's
// undo bar, a floating sort or filter button): a child of the screen laid
// over the list in no layout, so its coming and going moves no row under the
// pointer. It keeps its place as the screen resizes and as its own contents
// change, and the list keeps room for it so that it never hides a row for good.
class ListFootFloat : public QObject {
    Q_OBJECT
public:
    enum class Span { Across, Right };
    // Where the list keeps that room: under its last row, reached by
    // scrolling to the end (a small button); or as a band at its foot that
    // the rows never enter (a bar that comes with every click on a row, so
    // that it covers no row the teacher may click next).
    enum class Room { AtTheEnd, Band };

    // Lays `floating` (a child of the screen) `margins` in from the screen's
    // bottom and sides: across the whole width, or at the right at its size hint.
    static ListFootFloat* lay(QWidget* floating, RowListView* list, QMargins margins, Span span,
                              Room room = Room::AtTheEnd);

    // Places it again now, after its contents changed.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListFootFloat(QWidget* floating, RowListView* list, QMargins margins, Span span, Room room);

    QWidget* floating_;
    RowListView* list_;
    QMargins margins_;
    Span span_;
    Room roomKind_;
    int room_ = 0;
};
