#pragma once

#include "duty/DutyGroup.h"
#include "duty/DutyRole.h"
#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <QStringList>

class DutyGroupedList;
class LabeledField;

// "新建小组" / "编辑小组": a group's name and its ordered members; position i
// takes role i of the class's roles. Loads once; "保存" writes the group, its
// members and their removal from other groups in one store operation.
class DutyGroupEditViewController : public ViewController {
    Q_OBJECT
public:
    DutyGroupEditViewController(const DutyGroup& group, bool isNew, QWidget* parent = nullptr);

    void saveTap();
    // A changed name or a changed choice or order of members.
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;
    void presentRolePicker(int index);
    void assign(const QString& studentId, int roleIndex);

    const QStringList& selectedIds() const { return selectedIds_; }

private:
    void render();
    QString roleLabel(qsizetype position) const;
    void rowActivated(int section, int row);
    QList<StudentListItem> availableStudents() const;
    const StudentListItem* student(const QString& id) const;

    DutyGroup group_;
    bool isNew_ = false;
    QList<StudentListItem> students_;
    QStringList selectedIds_;
    // The members as stored (or as a new group starts).
    QStringList savedIds_;
    QString savedTitle_;
    QList<DutyRole> roles_;
    LabeledField* nameField_ = nullptr;
    DutyGroupedList* tableView_ = nullptr;
};
