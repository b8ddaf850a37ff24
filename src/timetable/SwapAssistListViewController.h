#pragma once

#include "timetable/SwapChange.h"
#include "timetable/TimetableSnapshot.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class QLabel;
class RowStack;
class SegmentedControl;
class SwapAssistCell;

// The lesson-swap assistant: the class's records filtered by date, chips that
// start a record of each kind, and per row the copy of its parent notice and
// its deletion.
class SwapAssistListViewController : public ViewController {
    Q_OBJECT
public:
    explicit SwapAssistListViewController(QWidget* parent = nullptr);

    // 0 未到期, 1 今天, 2 全部.
    int filterIndex() const { return filterIndex_; }
    QList<SwapChange> visibleItems() const;
    QList<SwapAssistCell*> cells() const { return cells_; }
    QLabel* emptyLabel() const { return emptyLabel_; }

    void reload();
    void addTap();
    void chipTap(int tag);
    void filterChanged(int index);
    void copyNotice(const SwapChange& change);
    void deleteItem(const SwapChange& change);

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;

private:
    QWidget* makeChipRow();
    void rebuildRows();
    void openEditor(const SwapChange& change);
    void focusRowOf(const QString& localId);

    QList<SwapChange> items_;
    std::optional<TimetableSnapshot> snapshot_;
    int filterIndex_ = 0;
    SegmentedControl* filter_ = nullptr;
    RowStack* rows_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QList<SwapAssistCell*> cells_;
    // The record of each row, in the rows' order.
    QStringList rowIds_;
    // The record whose editor is open, to give its row the keys back.
    QString openedId_;
};
