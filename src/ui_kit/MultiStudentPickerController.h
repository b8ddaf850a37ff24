#pragma once

#include "ui_kit/ViewController.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

class QListWidget;
struct StudentListItem;

// The checklist behind LabeledMultiStudentField: a first row that clears the
// choice (none when `noneTitle` is empty), then one row "姓名（学号）" per
// student, under `sectionHeader` when given. Only "完成" reports, with the
// chosen ids in list order; it closes the popover or sheet showing the list.
// A changed choice is unsaved work: leaving the sheet another way asks, and
// "保存" there reports it as "完成" does. From the keyboard, Space checks or
// unchecks the current row and Enter presses "完成".
class MultiStudentPickerController : public ViewController {
    Q_OBJECT
public:
    MultiStudentPickerController(const QString& noneTitle, const QList<StudentListItem>& students,
                                 const QSet<QString>& selected,
                                 std::function<void(const QStringList&)> onDone,
                                 const QString& sectionHeader = QString());
    ~MultiStudentPickerController() override;

    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList chosenIds() const;
    void toggleRow(int row);
    void reloadChecks();
    void doneTap();
    void cancelTap();

    QList<StudentListItem> students_;
    QSet<QString> selected_;
    // The choice as last reported (or as given).
    QSet<QString> picked_;
    std::function<void(const QStringList&)> onDone_;
    QListWidget* list_ = nullptr;
    int firstStudentRow_ = 1;
};
