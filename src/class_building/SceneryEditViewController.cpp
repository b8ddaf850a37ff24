/*
 * Builds the form for one scenery record on top of the shared photo record editor, which supplies
 * item_, photos_ and the saving frame. The constructor creates the widgets, fills them from item_
 * and then marks the inputs as saved; that order is required. Saving runs the other way:
 * applyForm() writes the inputs into item_ and SceneryStore stores it. Deleting goes through a
 * confirmation and then closes the page.
 */
#include "class_building/SceneryEditViewController.h"

#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStore.h"
#include "platform/Clock.h"
#include "storage/CaseTitles.h"
#include "storage/DatedTitle.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/EditorButtons.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/PhotoStripView.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Whether the record is new is decided by looking its id up in the store, not by a flag from the
// caller. The lookup uses the parameter because item_ does not exist until the base is
// constructed.
SceneryEditViewController::SceneryEditViewController(const SceneryRecord& item, QWidget* parent)
    : PhotoRecordEditViewController(item, !isStored([&] { return SceneryStore::shared().load(item.localId); }),
                                    {QStringLiteral("sceneryEdit"), QStringLiteral("拍入建设相册"),
                                     QStringLiteral("编辑记录"), QStringLiteral("scenerySaveBarButton")},
                                    SceneryPhotoStore::files(), SceneryStore::shared(),
                                    {.maximumPhotos = kMaximumPhotos,
                                     .addTitle = QStringLiteral("拍照入库"),
                                     .namePrefix = QStringLiteral("scenery"),
                                     .chooserTitle = QStringLiteral("拍入建设相册"),
                                     .chooserMessage = QStringLiteral("拍班级活动、荣誉、板报或教室布置，或从图片导入。")},
                                    parent)
{
    buildUI();
    fill();
    // Taken after fill(), so opening a record and leaving it untouched does not count as a change.
    inputs_.keepAsSaved();
}

void SceneryEditViewController::buildUI()
{
    titleField_ = new LabeledField(QStringLiteral("说明（选填）"),
                                   QStringLiteral("有照片可不填。如：春季运动会、卫生流动红旗"));
    titleField_->setObjectName(QStringLiteral("sceneryTitleField"));
    // The selection given here is a starting value; fill() replaces it with the record's album.
    albumField_ =
        new LabeledOptionField(QStringLiteral("分类"), titlesOf(allCases<SceneryAlbum>(), sceneryAlbumTitle),
                               sceneryAlbumTitle(SceneryAlbum::Activity));
    albumField_->setObjectName(QStringLiteral("sceneryAlbumField"));
    dateField_ = new LabeledDateField(QStringLiteral("日期"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("sceneryDateField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("备注（选填）"), 88, false);
    noteArea_->setObjectName(QStringLiteral("sceneryNoteArea"));
    saveButton_ =
        EditorButtons::save(QStringLiteral("保存到本机"), QStringLiteral("scenerySaveButton"), [this] { saveTap(); });
    deleteButton_ = EditorButtons::remove(QStringLiteral("删除这条记录"), QStringLiteral("sceneryDeleteButton"),
                                          [this] { deleteTap(); });
    // A new record has nothing in the store to delete.
    deleteButton_->setVisible(!isNew_);

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("sceneryEditScroll")).rows;
    // The strip belongs to the base's photos_, so photos added here are not read by applyForm()
    // from a field of this class.
    stack->addWidget(FormCard::make(QStringLiteral("照片"),
                                    QStringLiteral("拍活动、荣誉、板报或教室布置，可加多张。有照片即可入库。"),
                                    {photos_.strip()}));
    stack->addWidget(FormCard::make(QStringLiteral("归档"), QStringLiteral("按活动、荣誉、板报分类，班会和检查时好找。"),
                                    {titleField_, albumField_, dateField_, noteArea_}));
    stack->addWidget(saveButton_);
    stack->addWidget(deleteButton_, 0, Qt::AlignHCenter);
}

void SceneryEditViewController::fill()
{
    // Only the store's own "<album> M/d" is left out; "班级活动 春游" stays.
    const bool generated = DatedTitle::isGenerated(item_.title, sceneryAlbumTitle(item_.album));
    // A generated title such as "班级活动 3/5" leaves the field empty. Shown as text, it would be
    // saved back as if typed, and would keep the old album and day after either is changed.
    titleField_->textField()->setText(generated ? QString() : item_.title);
    albumField_->applySelection(sceneryAlbumTitle(item_.album));
    dateField_->setDateString(item_.occurDate);
    noteArea_->textView()->setPlainText(item_.note.value_or(QString()));
}

void SceneryEditViewController::applyForm()
{
    // A title of blanks becomes empty, the same as one not filled in.
    item_.title = titleField_->textField()->text().trimmed();
    // Turns the shown title back into its album, "荣誉墙" into Honor for example, and falls back on
    // Other when no title matches. This works because the album titles are all different.
    item_.album = caseShownAs(albumField_->selectedValue(), allCases<SceneryAlbum>(), sceneryAlbumTitle,
                              SceneryAlbum::Other);
    // With no date chosen the record gets today's date, taken from Clock.
    item_.occurDate = dateField_->dateString().value_or(StudentDateFormat::day(Clock::today()));
    item_.note = noteArea_->text();
    storePhotos();
}

bool SceneryEditViewController::saveBeforeLeaving()
{
    // applyForm() must run before save(), which is given item_ and would otherwise get the values
    // from before the edit. Both run inside storeForm(), whose result tells the caller whether
    // leaving is possible.
    return storeForm([this] {
        applyForm();
        SceneryStore::shared().save(item_);
    });
}

void SceneryEditViewController::deleteTap()
{
    // The id is copied into the closure, so the deletion does not depend on what happens to item_
    // after the question is asked.
    confirmAndDelete(
        this, QStringLiteral("删除这条记录？"), QStringLiteral("照片会一并从本机删除。"),
        [id = item_.localId] { SceneryStore::shared().deleteRecord(id); }, [this] { popSelf(); });
}
