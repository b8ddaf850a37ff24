#pragma once

#include "homework/HomeworkCheck.h"
#include "storage/StudentListItem.h"

#include <QWidget>
#include <functional>
#include <optional>

class ChipRow;
class QLabel;

// One student of the roll call: the avatar, name, number, status and note,
// and the five status chips with the student's status lit. A right click
// asks for the note.
class HomeworkStudentCell : public QWidget {
    Q_OBJECT
public:
    explicit HomeworkStudentCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const std::optional<HomeworkCheck>& check);
    const StudentListItem& student() const { return student_; }

    // A chip was clicked, the lit one included.
    std::function<void(HomeworkStatus status)> onPick;
    std::function<void()> onNote;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    StudentListItem student_;
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    ChipRow* chipRow_ = nullptr;
};
