#pragma once

#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <QSet>
#include <functional>
#include <optional>

class SeatingListView;

// "选择学生": the student for one seat, each marked as sitting there, sitting
// elsewhere (and moving here) or without a seat.
class SeatingStudentPickerViewController : public ViewController {
    Q_OBJECT
public:
    SeatingStudentPickerViewController(const QList<StudentListItem>& students, const QSet<QString>& seated,
                                       const std::optional<QString>& current, QWidget* parent = nullptr);

    std::function<void(const QString& studentLocalId)> onPick;

    SeatingListView* list() const { return list_; }

private:
    void choose(int index);

    QList<StudentListItem> students_;
    SeatingListView* list_ = nullptr;
};
