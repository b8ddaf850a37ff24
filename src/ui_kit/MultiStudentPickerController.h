#pragma once

#include "ui_kit/ViewController.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

class QListWidget;
struct StudentListItem;

// The checklist behind LabeledMultiStudentField: a first row that clears the
// choice, then one row "姓名（学号）" per student. Only "完成" reports, with
// the chosen ids in list order.
class MultiStudentPickerController : public ViewController {
    Q_OBJECT
public:
    MultiStudentPickerController(const QString& noneTitle, const QList<StudentListItem>& students,
                                 const QSet<QString>& selected,
                                 std::function<void(const QStringList&)> onDone);
    ~MultiStudentPickerController() override;

private:
    void toggleRow(int row);
    void reloadChecks();
    void doneTap();
    void cancelTap();

    QList<StudentListItem> students_;
    QSet<QString> selected_;
    std::function<void(const QStringList&)> onDone_;
    QListWidget* list_ = nullptr;
};
