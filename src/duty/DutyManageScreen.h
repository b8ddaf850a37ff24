#pragma once

#include "ui_kit/CurrentRecordRow.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/ViewController.h"

class DutyGroupedList;

// A duty screen that manages one kind of the class's duty records (groups,
// roles), one row each in a DutyGroupedList: a click or Enter opens the
// record, "删除" in its menu deletes it at once, Delete or Backspace asks
// first, and the list is reloaded whenever the duty data changes, the keys
// staying on the record they were on.
class DutyManageScreen : public ViewController {
    Q_OBJECT
public:
    virtual void reload() = 0;

protected:
    DutyManageScreen(const QString& objectName, const QString& title, const QString& tableName,
                     QWidget* parent);

    DutyGroupedList* list() const { return list_; }
    // Lists the records again, the current row kept on its record.
    void relist();
    // The record `key` she has just added or changed becomes the current
    // row, with the keys once the prompt that saved it has closed.
    void showSaved(const QString& key);

    // How many records the rows show; openItem and deletionOf get one of them.
    virtual qsizetype itemCount() const = 0;
    // What tells the record of `row` from the others (its local id).
    virtual QString itemKey(int row) const = 0;
    virtual void openItem(int row) = 0;
    // The question a key asks before the record goes, and its deletion.
    virtual RecordDeletion deletionOf(int row) = 0;
    // `question` over `name` asked before `remove` runs; a refusal shows "无法删除".
    RecordDeletion deletionAsking(const QString& question, const QString& name, std::function<void()> remove);

private:
    bool listed(int row) const { return row >= 0 && row < itemCount(); }
    QString keyAt(int index) const;

    DutyGroupedList* list_ = nullptr;
    CurrentRecordRow current_;
};
