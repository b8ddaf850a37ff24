#pragma once

#include "seating/SeatingChart.h"
#include "ui_kit/ViewController.h"

class QLabel;
class SeatingListView;

// "历史方案": the saved plans of the class; saves the current seating under a
// name, restores a plan after asking, deletes one from its context menu.
class SeatingHistoryViewController : public ViewController {
    Q_OBJECT
public:
    explicit SeatingHistoryViewController(QWidget* parent = nullptr);

    void reload();
    SeatingListView* list() const { return list_; }
    QLabel* emptyLabel() const { return emptyLabel_; }

    // "<6>×<8>  ·  已坐 45 人  ·  2025年3月1日 星期六".
    static QString detailOf(const SeatingChart& plan);

private:
    void saveCurrent();
    void askRestore(int index);
    void deletePlan(int index);

    QList<SeatingChart> items_;
    SeatingListView* list_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
