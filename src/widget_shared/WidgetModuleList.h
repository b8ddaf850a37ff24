#pragma once

#include <QListWidget>
#include <functional>

// The module rows of the widget settings: reordered by dragging a row with
// the mouse, only within this list. A drop below the last row lands on the
// last place; a drag from anywhere else is refused.
class WidgetModuleList : public QListWidget {
    Q_OBJECT
public:
    explicit WidgetModuleList(QWidget* parent = nullptr);

    // Runs for a drop that moves row `from` to row `to`.
    std::function<void(int from, int to)> onMove;

    // The row a drop at `position` lands on, clamped to the existing rows.
    int dropRow(const QPoint& position) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
