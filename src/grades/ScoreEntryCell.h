#pragma once

#include "ui_kit/ListCellDelegate.h"

#include <functional>

class ScoreField;

// How a student's row of score entry is painted: the rank in score order, the
// avatar, the name over the number, and the score in its field. The field is
// the row's part: a click on it (or Enter on the row) opens the one live
// score field there, which moves with its student while the rows re-sort, so
// the text, the focus and the cursor stay with that student.
class ScoreEntryCell : public ListCellDelegate {
public:
    // How the field is left: Enter, Tab or Shift+Tab.
    enum class Leave { Enter, Tab, Backtab };

    // `onChange` runs with the student's id and the field's text on every edit
    // by the teacher; `onLeave` when a key leaves the field, and says whether
    // it moved the focus itself; `onEdit` when a row's field is clicked.
    ScoreEntryCell(std::function<void(const QString& studentLocalId, const QString& text)> onChange,
                   std::function<bool(const QString& studentLocalId, Leave leave)> onLeave,
                   std::function<void(int row)> onEdit, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Where the score field of a row drawn in `row` stands.
    static QRect fieldRect(const QRect& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&, const QString&)> onChange_;
    std::function<bool(const QString&, Leave)> onLeave_;
};
