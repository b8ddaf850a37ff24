#pragma once

#include "storage/StudentExportSection.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <functional>
#include <set>

class StudentExportCell;
#include <QStringList>

// "导出档案": which sections of one student's archive go into the file, kept
// for every student, and the four exports, each run off the window behind the
// progress veil and handed to the share sheet.
class StudentExportViewController : public ViewController {
    Q_OBJECT
public:
    explicit StudentExportViewController(const QString& localId, QWidget* parent = nullptr);

    const std::set<StudentExportSection>& selected() const { return selected_; }

private:
    QWidget* makeRows();
    QWidget* makeFooter();
    void refresh();
    void toggle(StudentExportSection section);
    void toggleAll();
    void exportFiles(const std::function<QStringList(const QString&, const std::set<StudentExportSection>&)>& make);

    QString localId_;
    std::set<StudentExportSection> selected_;
    QList<StudentExportCell*> cells_;
};
