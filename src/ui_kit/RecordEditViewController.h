#pragma once

#include "ui_kit/FormInputs.h"
#include "ui_kit/StoreCall.h"
#include "ui_kit/ViewController.h"

#include <functional>
#include <utility>

// The base of one record's editor: the record as the form last wrote it, and
// whether it is new, that is not in the store when the editor opened (so
// there is nothing to delete yet). The title says which, and the bar's
// "保存" runs saveTap() and is the main action (Enter, Ctrl+S). The form
// holds unsaved changes while its inputs differ from what the editor last
// kept as saved (once filled, and after each save).
template <typename Record>
class RecordEditViewController : public ViewController {
public:
    bool isNew() const { return isNew_; }
    const Record& item() const { return item_; }

    // Writes the form to the store and leaves, or says why it cannot.
    virtual void saveTap()
    {
        if (saveBeforeLeaving()) {
            popSelf();
        }
    }

    bool hasUnsavedChanges() const override { return inputs_.changed(); }
    // Writes the form to the store (storeForm); false, after telling why,
    // when it could not.
    bool saveBeforeLeaving() override = 0;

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
            setMainBarItem(names.saveBarButton);
        }
    }

    // Runs the store write of a save; a failure shows "无法保存" and keeps
    // the form as it is, a success keeps its inputs as saved.
    bool storeForm(const std::function<void()>& write)
    {
        if (!runOrAlert(this, QStringLiteral("无法保存"), write)) {
            return false;
        }
        inputs_.keepAsSaved();
        wroteRecord_ = true;
        return true;
    }

    Record item_;
    bool isNew_;
    FormInputs inputs_{this};
    // Whether storeForm has written the record.
    bool wroteRecord_ = false;
};
