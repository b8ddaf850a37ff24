#pragma once

#include <QWidget>
#include <functional>

class QLabel;
struct BehaviorRecord;

// One behaviour note of a student's history: its day, a tinted kind badge and
// its text. A click edits it; the context menu and the Delete key delete it.
class BehaviorHistoryCell : public QWidget {
    Q_OBJECT
public:
    explicit BehaviorHistoryCell(QWidget* parent = nullptr);

    void bind(const BehaviorRecord& record);

    std::function<void()> onOpen;
    std::function<void()> onDelete;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* dateLabel_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* contentLabel_ = nullptr;
};
