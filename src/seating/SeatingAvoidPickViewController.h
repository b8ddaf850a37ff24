#pragma once

#include "storage/StudentListItem.h"
#include "ui_kit/ViewController.h"

#include <functional>
#include <optional>

class SeatingListView;

// Picks the two students of a new avoid pair, one after the other; the first
// pick cannot be picked again.
class SeatingAvoidPickViewController : public ViewController {
    Q_OBJECT
public:
    explicit SeatingAvoidPickViewController(const QList<StudentListItem>& students, QWidget* parent = nullptr);

    std::function<void(const QString& first, const QString& second)> onPick;

    SeatingListView* list() const { return list_; }

private:
    void showRows();
    void choose(int index);

    QList<StudentListItem> students_;
    std::optional<QString> firstId_;
    SeatingListView* list_ = nullptr;
};
