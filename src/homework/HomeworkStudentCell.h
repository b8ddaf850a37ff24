#pragma once

#include "homework/HomeworkCheck.h"
#include "storage/StudentListItem.h"
#include "ui_kit/StudentRow.h"

#include <functional>
#include <optional>

class ChipRow;

// One student of the roll call: the student row with the status and note,
// and the five status chips with the student's status lit. A right click
// asks for the note.
class HomeworkStudentCell : public StudentRow {
    Q_OBJECT
public:
    explicit HomeworkStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const std::optional<HomeworkCheck>& check);
    const StudentListItem& student() const { return student_; }

    // A chip was clicked, the lit one included.
    std::function<void(HomeworkStatus status)> onPick;
    std::function<void()> onNote;

private:
    StudentListItem student_;
    ChipRow* chipRow_ = nullptr;
};
