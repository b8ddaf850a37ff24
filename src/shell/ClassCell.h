#pragma once

#include "ui_kit/ActionRow.h"

class QLabel;
class QToolButton;
struct SchoolClass;

// One row of the class list: a mark, the class name and its note line, and
// the detail button that opens the class's edit screen.
class ClassCell : public ActionRow {
    Q_OBJECT
public:
    explicit ClassCell(QWidget* parent = nullptr);

    void bind(const SchoolClass& schoolClass, bool current);

    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* noteLabel() const { return noteLabel_; }
    QToolButton* detailButton() const { return detailButton_; }
    bool isMarkedCurrent() const { return current_; }

Q_SIGNALS:
    void detailClicked();

private:
    void refreshMark();

    QLabel* markView_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QToolButton* detailButton_ = nullptr;
    bool current_ = false;
};
