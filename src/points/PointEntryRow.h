#pragma once

#include "points/PointEntry.h"

#include "points/PointListRow.h"

#include <optional>

class QLabel;

// One line of a student's ledger: "+2  课堂发言" over the day and the note.
// Without an entry it is the placeholder "还没有流水". The context menu's
// "撤销" and the Delete key run onUndo.
class PointEntryRow : public PointListRow {
    Q_OBJECT
public:
    explicit PointEntryRow(QWidget* parent = nullptr);

    void bind(const std::optional<PointEntry>& entry);
    const std::optional<PointEntry>& entry() const { return entry_; }
    QString mainText() const;
    QString detailText() const;

    std::function<void()> onUndo;

protected:
    std::function<void()> rowAction() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColors();

    std::optional<PointEntry> entry_;
    QLabel* mainLabel_ = nullptr;
    QLabel* detailLabel_ = nullptr;
};
