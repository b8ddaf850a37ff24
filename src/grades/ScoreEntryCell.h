#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
struct StudentListItem;

// One student's row on the score entry screen: the rank in score order, the
// avatar, the name over the number, and the score field. The row belongs to
// its student for the whole life of the screen, so moving it keeps the field's
// text, focus and cursor with that student.
class ScoreEntryCell : public QWidget {
    Q_OBJECT
public:
    explicit ScoreEntryCell(QWidget* parent = nullptr);

    // Runs with the field's text on every edit by the teacher.
    std::function<void(const QString&)> onChange;

    // Leaves the field's text alone when it already shows `scoreText`, so the
    // cursor stays where the teacher is typing.
    void bind(const StudentListItem& item, const QString& scoreText, double fullScore, std::optional<int> rank);

    QLineEdit* scoreField() const { return scoreField_; }

private:
    QLabel* rankLabel_ = nullptr;
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* noLabel_ = nullptr;
    QLineEdit* scoreField_ = nullptr;
};
