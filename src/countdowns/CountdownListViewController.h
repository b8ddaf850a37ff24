#pragma once

#include "countdowns/CountdownRecord.h"
#include "ui_kit/ViewController.h"

#include <QHash>

class ChipRow;
class CountdownListModel;
class QLabel;
class QMenu;
class RecordListView;
class SegmentedControl;
class SoftCardView;

// The class's countdowns: the nearest upcoming day in the hero card, the
// filter, one-tap presets and the list. A click or Return opens a row; its
// context menu pins (or unpins) and deletes it, Delete asks first.
class CountdownListViewController : public ViewController {
    Q_OBJECT
public:
    explicit CountdownListViewController(QWidget* parent = nullptr);

    void reload();
    void addTap();
    void heroTap();
    void presetTap(const QString& title);
    void importBirthdays();
    QMenu* contextMenuFor(int row);
    QList<CountdownRecord> visibleItems() const;

    void viewWillAppear() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUI();
    void buildList();
    void loadItems();
    void openEdit(const CountdownRecord& record);
    void togglePinned(const QString& localId);
    void deleteRecord(const QString& localId);
    void showHero();

    QList<CountdownRecord> items_;
    // Record id → the title shown (a number beside two birthdays titled alike).
    QHash<QString, QString> shownTitles_;
    int filterIndex_ = 0;
    int heroIndex_ = -1;

    SoftCardView* heroCard_ = nullptr;
    QLabel* heroTitle_ = nullptr;
    QLabel* heroDays_ = nullptr;
    QLabel* heroMeta_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    CountdownListModel* model_ = nullptr;
    RecordListView* list_ = nullptr;
};
