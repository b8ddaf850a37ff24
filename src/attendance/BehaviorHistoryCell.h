#pragma once

#include <QWidget>

class QLabel;
struct BehaviorRecord;

// One behaviour note of a student's history, a row of its record list: its
// day, a tinted kind badge and its text.
class BehaviorHistoryCell : public QWidget {
    Q_OBJECT
public:
    explicit BehaviorHistoryCell(QWidget* parent = nullptr);

    void bind(const BehaviorRecord& record);

private:
    QLabel* dateLabel_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* contentLabel_ = nullptr;
};
