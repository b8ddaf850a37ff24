#pragma once

#include "points/PointEntry.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// One line of a student's ledger: "+2  课堂发言" over the day and the note.
// Without an entry it is the placeholder "还没有流水". The context menu's
// "撤销" and the Delete key run onUndo.
class PointEntryRow : public QWidget {
    Q_OBJECT
public:
    explicit PointEntryRow(QWidget* parent = nullptr);

    void bind(const std::optional<PointEntry>& entry);
    const std::optional<PointEntry>& entry() const { return entry_; }
    QString mainText() const;
    QString detailText() const;

    std::function<void()> onUndo;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();

    std::optional<PointEntry> entry_;
    QLabel* mainLabel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
};
