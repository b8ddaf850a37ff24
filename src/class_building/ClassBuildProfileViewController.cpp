/*
 * Edits a copy of the class card and writes it back through SceneryStore. The constructor fills
 * the inputs from the profile and then marks that state as saved, so unsaved changes are measured
 * against it. Both save buttons go through saveTap(), which calls saveBeforeLeaving() and closes
 * the page if that succeeds. After a failed save the page stays open with the texts as typed.
 */
#include "class_building/ClassBuildProfileViewController.h"

#include "class_building/SceneryStore.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/StoreCall.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ClassBuildProfileViewController::ClassBuildProfileViewController(const ClassBuildProfile& profile, QWidget* parent)
    : ViewController(QStringLiteral("classBuildProfile"), QStringLiteral("班级名片"), parent)
    , profile_(profile)
{
    setRightBarButtonItems({BarButtonItem::save(QStringLiteral("profileSaveBarButton"), [this] { saveTap(); })});
    // Must be the name given to the bar button in the line before.
    setMainBarItem(QStringLiteral("profileSaveBarButton"));
    mottoArea_ = new LabeledTextArea(QStringLiteral("班训"), 72, false);
    mottoArea_->setObjectName(QStringLiteral("profileMottoArea"));
    styleField_ = new LabeledField(QStringLiteral("班风（选填）"), QStringLiteral("例如：团结、勤奋、诚实"));
    styleField_->setObjectName(QStringLiteral("profileStyleField"));
    goalArea_ = new LabeledTextArea(QStringLiteral("班级目标（选填）"), 88, false);
    goalArea_->setObjectName(QStringLiteral("profileGoalArea"));
    rulesArea_ = new LabeledTextArea(QStringLiteral("班规（选填，可分行）"), 140, false);
    rulesArea_->setObjectName(QStringLiteral("profileRulesArea"));
    mottoArea_->textView()->setPlainText(profile_.motto);
    styleField_->textField()->setText(profile_.style);
    goalArea_->textView()->setPlainText(profile_.goal);
    rulesArea_->textView()->setPlainText(profile_.rules);
    auto* save = new GradientButton(QStringLiteral("保存"));
    save->setObjectName(QStringLiteral("profileSaveButton"));
    save->setFixedHeight(50);
    connect(save, &QPushButton::clicked, this, [this] { saveTap(); });

    QVBoxLayout* stack = FormColumn::fill(this, QString()).rows;
    stack->addWidget(FormCard::make(QStringLiteral("写给全班看的话"),
                                    QStringLiteral("班训、目标、班规存在本机，开班会或家长会可以对照着讲。"),
                                    {mottoArea_, styleField_, goalArea_, rulesArea_}));
    stack->addWidget(save);
    // Has to follow the filling of the inputs: taken earlier, the texts loaded from the profile
    // would count as unsaved changes.
    inputs_.keepAsSaved();
}

bool ClassBuildProfileViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

bool ClassBuildProfileViewController::saveBeforeLeaving()
{
    // The form is copied into profile_ before the store is called, so after a failure profile_
    // already holds the typed texts. ownerUserId is not touched and stays as passed to the
    // constructor.
    profile_.motto = mottoArea_->text();
    profile_.style = styleField_->textField()->text().trimmed();
    profile_.goal = goalArea_->text();
    profile_.rules = rulesArea_->text();
    // Returning before keepAsSaved() leaves the form marked as changed, so the edits are not taken
    // for stored ones.
    if (!runOrAlert(this, QStringLiteral("无法保存"), [this] { SceneryStore::shared().saveProfile(profile_); })) {
        return false;
    }
    inputs_.keepAsSaved();
    return true;
}

void ClassBuildProfileViewController::saveTap()
{
    if (saveBeforeLeaving()) {
        popSelf();
    }
}
