#pragma once

#include "ui_kit/ViewController.h"

#include <utility>

// The base of one record's editor: the record as the form last wrote it, and
// whether it is new, that is not in the store when the editor opened (so
// there is nothing to delete yet). The title says which, and the bar's
// "保存" runs saveTap().
template <typename Record>
class RecordEditViewController : public ViewController {
public:
    bool isNew() const { return isNew_; }
    const Record& item() const { return item_; }

    // Writes the form to the store and leaves, or says why it cannot.
    virtual void saveTap() = 0;

protected:
    struct Names {
        QString objectName;
        QString newTitle;  // "新建倒数日"
        QString editTitle; // "编辑倒数日"
        // The bar's "保存" button; none when empty.
        QString saveBarButton;
    };

    RecordEditViewController(Record item, bool isNew, const Names& names, QWidget* parent)
        : ViewController(names.objectName, isNew ? names.newTitle : names.editTitle, parent)
        , item_(std::move(item))
        , isNew_(isNew)
    {
        if (!names.saveBarButton.isEmpty()) {
            setRightBarButtonItems({BarButtonItem::save(names.saveBarButton, [this] { saveTap(); })});
        }
    }

    Record item_;
    bool isNew_;
};
