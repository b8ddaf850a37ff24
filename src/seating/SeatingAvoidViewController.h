/*
 * Declares a view controller that keeps a list of avoid pairs and gives out its list view and
 * empty label through getters.
 */
#pragma once

#include "seating/SeatingAvoidPair.h"
#include "ui_kit/ViewController.h"

#include <QList>

class QLabel;
class SeatingListView;

// "同学避免相邻": the pairs random seating and the arrangement keep apart.
class SeatingAvoidViewController : public ViewController {
    Q_OBJECT
public:
    explicit SeatingAvoidViewController(QWidget* parent = nullptr);

    void reload();
    SeatingListView* list() const { return list_; }
    QLabel* emptyLabel() const { return emptyLabel_; }

private:
    void addTap();
    void deletePair(int index);

    QList<SeatingAvoidPair> pairs_;
    // Null until assigned, so list() can return null before then.
    SeatingListView* list_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
};
