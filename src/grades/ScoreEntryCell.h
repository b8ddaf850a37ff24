#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class ScoreField;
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
    // Runs when Enter is pressed in the field; without it Enter ends editing.
    std::function<void()> onReturn;

    // Leaves the field's text alone when it already shows `scoreText`, so the
    // cursor stays where the teacher is typing.
    void bind(const StudentListItem& item, const QString& scoreText, double fullScore, std::optional<int> rank);

    ScoreField* scoreField() const { return scoreField_; }

private:
    QLabel* rankLabel_ = nullptr;
    QLabel* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* noLabel_ = nullptr;
    ScoreField* scoreField_ = nullptr;
};
