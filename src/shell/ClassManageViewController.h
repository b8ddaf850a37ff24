#pragma once

#include "storage/SchoolClass.h"
#include "ui_kit/ViewController.h"

#include <QList>

class ClassCell;
class QLabel;
class RowStack;

// The teacher's classes: a tap switches, the detail button or the row's menu
// edits, the menu also deletes, and the plus creates a class.
class ClassManageViewController : public ViewController {
    Q_OBJECT
public:
    explicit ClassManageViewController(QWidget* parent = nullptr);

    const QList<SchoolClass>& items() const { return items_; }
    QList<ClassCell*> cells() const { return cells_; }

    void reload();
    void addTap();
    void confirmDelete(const SchoolClass& schoolClass);

protected:
    void viewWillAppear() override;

private:
    void rebuildRows();
    void selectRow(const SchoolClass& schoolClass);
    void switchClass(const QString& localId);
    void pushEditor(const SchoolClass& schoolClass);

    QList<SchoolClass> items_;
    QList<ClassCell*> cells_;
    QLabel* hintLabel_ = nullptr;
    RowStack* rows_ = nullptr;
};
