/*
 * Runs the form behind both creating and editing a class, with isNew_ choosing the button text,
 * the delete button and the way of saving. The save button calls saveTap(), which settles whether
 * the screen may be left and then has saveBeforeLeaving() copy the fields into item_ and store it.
 * Saving a new class also switches to it, so other editors are asked before that happens.
 */
#include "shell/ClassEditViewController.h"

#include "shell/ClassDeletePrompt.h"
#include "storage/ClassStore.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/StoreCall.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

ClassEditViewController::ClassEditViewController(const std::optional<SchoolClass>& item, QWidget* parent)
    : RecordEditViewController(
          item.value_or(SchoolClass::blank()), !item.has_value(),
          {QStringLiteral("classEdit"), QStringLiteral("新建班级"), QStringLiteral("编辑班级"), {}}, parent)
{
    // A class that is not stored yet has nothing to delete.
    if (!isNew_) {
        setRightBarButtonItems({BarButtonItem::withText(
            QStringLiteral("删除"), QStringLiteral("classDeleteButton"), [this] { deleteTap(); })});
    }
    buildUI();
    // Comes after buildUI(), so the values just put into the fields are the ones taken as saved.
    inputs_.keepAsSaved();
}

void ClassEditViewController::buildUI()
{
    nameField_ = new LabeledField(QStringLiteral("班级名称 *"), QStringLiteral("如：三年二班"));
    nameField_->setObjectName(QStringLiteral("classNameField"));
    nameField_->textField()->setText(item_.name);
    noteField_ = new LabeledField(QStringLiteral("备注（选填）"), QStringLiteral("如：2026 学年 / 实验班"));
    noteField_->setObjectName(QStringLiteral("classNoteField"));
    noteField_->textField()->setText(item_.note.value_or(QString()));
    saveButton_ = EditorButtons::save(isNew_ ? QStringLiteral("创建班级") : QStringLiteral("保存"),
                                      QStringLiteral("classSaveButton"), [this] { saveTap(); });
    setMainAction(saveButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 20, 16, 0);
    layout->addWidget(FormCard::make(QString(), QString(), {nameField_, noteField_, saveButton_}, 16,
                                     QMargins(18, 20, 18, 20)));
    // The stretch takes up the height left over and keeps the card at the top.
    layout->addStretch(1);
}

void ClassEditViewController::saveTap()
{
    // For a new class the callback may run after prompts have been answered, when this screen may
    // be gone.
    QPointer<ClassEditViewController> self(this);
    auto saveAndLeave = [self] {
        // self is tested twice on purpose: saving a new class switches classes, which can destroy
        // this screen before popSelf() is reached.
        if (self && self->saveBeforeLeaving() && self) {
            self->popSelf();
        }
    };
    // Editing leaves the current class as it is, so no other screen is dropped and no other editor
    // needs asking.
    if (!isNew_) {
        saveAndLeave();
        return;
    }
    // A new class becomes the current one, which drops every open screen.
    NavigationController::canLeaveEverywhere(
        [saveAndLeave](bool mayLeave) {
            if (mayLeave) {
                saveAndLeave();
            }
        },
        this);
}

bool ClassEditViewController::saveBeforeLeaving()
{
    // item_ takes the typed values before the store is called, so it holds them even if the store
    // refuses.
    item_.name = nameField_->text();
    // An empty field becomes an empty string, not a missing note; the class list shows the two
    // alike.
    item_.note = noteField_->text();
    return storeForm([this] {
        // The record the store returns supplies the id to switch to, not item_.
        const SchoolClass saved = ClassStore::shared().save(item_);
        if (isNew_) {
            ClassStore::shared().switchTo(saved.localId);
        }
    });
}

// The prompt runs the callback only while this screen exists, so capturing this is enough.
void ClassEditViewController::deleteTap()
{
    ClassDeletePrompt::present(
        this, item_.localId,
        QStringLiteral("将删除「") + item_.displayName() + QStringLiteral("」及其全部数据，且无法恢复。"),
        [this] { popSelf(); });
}

