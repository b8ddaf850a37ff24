#pragma once

#include "ui_kit/ViewController.h"

class DutyGroupedList;

// A duty screen that manages one kind of the class's duty records (groups,
// roles), one row each in a DutyGroupedList: a click or Enter opens the
// record, "删除" deletes it at once, and the list is reloaded whenever the
// duty data changes.
class DutyManageScreen : public ViewController {
    Q_OBJECT
public:
    virtual void reload() = 0;

protected:
    DutyManageScreen(const QString& objectName, const QString& title, const QString& tableName,
                     QWidget* parent);

    DutyGroupedList* list() const { return list_; }

    // How many records the rows show; openItem and deleteItem get one of them.
    virtual qsizetype itemCount() const = 0;
    virtual void openItem(int row) = 0;
    virtual void deleteItem(int row) = 0;

private:
    bool listed(int row) const { return row >= 0 && row < itemCount(); }

    DutyGroupedList* list_ = nullptr;
};
