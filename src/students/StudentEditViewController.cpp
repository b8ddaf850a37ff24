/*
 * Builds the student form as cards in a scrolling column and fills it from the student store. The
 * constructor sets the order: the controls and the custom columns come first, then the student is
 * loaded and copied into them, so the load can rely on each control being there. After that the
 * form reacts to edits: an ID number sets birthday and gender, the residence type shows or hides
 * the dorm fields, and the student number is cleaned as it changes. The guardian cards follow one
 * list, guardianEditors_; adding or removing one lays out that part again and renews its tab order
 * and numbering.
 */
#include "students/StudentEditViewController.h"

#include "platform/KivoraError.h"
#include "storage/ChineseIdCard.h"
#include "storage/GuardianRecord.h"
#include "storage/RecordSync.h"
#include "storage/StudentNumber.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipGroupView.h"
#include "ui_kit/DashedHLineView.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/FormSectionHeader.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/GuardianEditorView.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SoftCardView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// The list is built on the first call and shared from then on. Callers that need an extra entry,
// such as showEthnicity, must copy it first.
const QStringList& ethnicityOptions()
{
    static const QStringList options{"汉族", "蒙古族", "回族", "藏族",  "维吾尔族", "苗族", "彝族",   "壮族",
                                     "布依族", "朝鲜族", "满族", "侗族", "瑶族",     "白族", "土家族", "其他"};
    return options;
}

// Makes a control and sets its object name in one step. The control type has to be spelled out by
// the caller, and the remaining arguments go to its constructor. Unless a parent is among them the
// control has none, so it must then be put into a card or layout that takes it over.
template <typename Control, typename... Args>
Control* named(const QString& objectName, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(objectName);
    return control;
}

// An absent value and an empty one look the same in a text field, so both become an empty string
// here.
QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

} // namespace

// The title and the student's id both depend on whether an id was given. A new student gets its id
// right away, because the first guardian record made in loadIfNeeded already has to refer to it.
StudentEditViewController::StudentEditViewController(const std::optional<QString>& localId, QWidget* parent)
    : ViewController(QStringLiteral("studentEdit"),
                     localId ? QStringLiteral("编辑学生") : QStringLiteral("新增学生"), parent)
    , editingLocalId_(localId)
    , studentLocalId_(localId.value_or(RecordSync::newLocalId()))
{
    setRightBarButtonItems({BarButtonItem::save(QStringLiteral("studentSaveBarButton"), [this] { saveTap(); })});
    setMainBarItem(QStringLiteral("studentSaveBarButton"));
    buildUI();
    loadIfNeeded();
    // This has to stay last: values filled in by the load, and the blank guardian of a new
    // student, belong to the starting state and are not edits by the user.
    inputs_.keepAsSaved();
}

// Creates the fields before the cards that hold them. The connections are made here too, before
// any student is loaded, so the handlers for textChanged already run while the form is being
// filled.
void StudentEditViewController::buildUI()
{
    nameField_ = named<LabeledField>(QStringLiteral("studentNameField"), QStringLiteral("姓名 *"),
                                     QStringLiteral("请输入学生姓名"));
    genderField_ = named<LabeledSegmentField>(QStringLiteral("studentGenderField"), QStringLiteral("性别 *"),
                                              QStringList{QStringLiteral("男"), QStringLiteral("女")}, 0);
    studentNoField_ = named<LabeledField>(QStringLiteral("studentNoField"), QStringLiteral("学号 *"),
                                          QStringLiteral("请输入学号"), false, Qt::ImhLatinOnly);
    birthdayField_ = named<LabeledDateField>(QStringLiteral("studentBirthdayField"), QStringLiteral("出生日期（选填）"),
                                             QStringLiteral("请选择出生日期"), false);
    ethnicityField_ = named<LabeledOptionField>(QStringLiteral("studentEthnicityField"), QStringLiteral("民族"),
                                                ethnicityOptions(), QStringLiteral("汉族"));
    idCardField_ = named<LabeledField>(QStringLiteral("studentIdCardField"), QStringLiteral("身份证号（非必填）"),
                                       QStringLiteral("18 位身份证号"), false, Qt::ImhLatinOnly);
    phoneField_ = named<LabeledField>(QStringLiteral("studentPhoneField"), QStringLiteral("联系方式（选填）"),
                                      QStringLiteral("学生本人电话"), false, Qt::ImhDialableCharactersOnly);
    // textEdited fires for the user's edits only, not for setText. Loading a student therefore
    // does not run the overwriting variant, and a stored birthday or gender is not replaced by
    // what the ID number says.
    connect(idCardField_->textField(), &QLineEdit::textEdited, this, [this] { applyBirthdayFromIdCard(true); });
    // textChanged fires for setText as well, so a loaded number is remembered too. With "2024001"
    // loaded, typing one digit gives 8 - 7 = 1, a keystroke; against a remembered empty text the
    // growth would be 8 and look like a paste.
    connect(studentNoField_->textField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { numberShown_ = text; });
    connect(studentNoField_->textField(), &QLineEdit::textEdited, this,
            [this](const QString& text) { studentNoChanged(text); });

    // The guardian cards get a container of their own, so relayoutGuardianStack can empty and
    // refill its layout without touching the button and the fields below it.
    auto* guardians = new QWidget;
    guardianStack_ = new QVBoxLayout(guardians);
    guardianStack_->setContentsMargins(0, 0, 0, 0);
    guardianStack_->setSpacing(10);
    addGuardianButton_ = FormStyle::textButton(QStringLiteral("+ 添加监护人"), 16, AppTheme::Colors::primary(),
                                               Qt::AlignLeft, QStringLiteral("studentAddGuardianButton"));
    connect(addGuardianButton_, &QPushButton::clicked, this, [this] { addGuardianTap(); });
    addressField_ = named<LabeledField>(QStringLiteral("studentAddressField"), QStringLiteral("家庭住址"),
                                        QStringLiteral("请输入家庭住址"));
    situationChips_ = named<ChipGroupView>(QStringLiteral("studentSituationChips"), QStringLiteral("家庭情况（可多选）"),
                                           allTitles<FamilySituation>(), QStringList());
    familyNoteArea_ = named<LabeledTextArea>(QStringLiteral("studentFamilyNoteArea"), QStringLiteral("家庭情况备注"), 88);

    bloodField_ = named<LabeledOptionField>(QStringLiteral("studentBloodField"), QStringLiteral("血型（选填）"),
                                            allTitles<BloodType>(), storedTitle(BloodType::Unknown));
    allergyField_ = named<LabeledField>(QStringLiteral("studentAllergyField"), QStringLiteral("过敏史（选填）"),
                                        QStringLiteral("如：青霉素、海鲜等"));
    chronicField_ = named<LabeledField>(QStringLiteral("studentChronicField"), QStringLiteral("慢性病 / 特殊体质（选填）"),
                                        QStringLiteral("如：哮喘、心脏病等"));
    healthNoteArea_ = named<LabeledTextArea>(QStringLiteral("studentHealthNoteArea"), QStringLiteral("健康备注（选填）"), 72);

    saveButton_ = named<GradientButton>(QStringLiteral("studentSaveButton"), QStringLiteral("保存到本地"));
    saveButton_->setFixedHeight(50);
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveTap(); });

    const FormColumn column = FormColumn::fill(this, QStringLiteral("studentEditScroll"));
    scrollView_ = column.scroll;
    stack_ = column.rows;
    stack_->addWidget(FormCard::make(QStringLiteral("1. 学生基础信息"), QString(),
                               {nameField_, genderField_, studentNoField_, birthdayField_, ethnicityField_,
                                idCardField_, phoneField_}));
    stack_->addWidget(FormCard::make(QStringLiteral("2. 家庭信息"), QStringLiteral("选填。有家长电话时，名单里可一键拨打"),
                               {guardians, addGuardianButton_, addressField_, situationChips_, familyNoteArea_}));
    stack_->addWidget(FormCard::make(QStringLiteral("3. 健康基础信息"), QStringLiteral("全部选填，便于突发情况联系家长"),
                               {bloodField_, allergyField_, chronicField_, healthNoteArea_}));
    stack_->addWidget(makeResidenceCard());
    stack_->addWidget(saveButton_);
    // Runs after the save button is in stack_, because the custom card is placed by looking up
    // that button's position.
    rebuildCustomCard();
}

// Creates the residence fields and their card. The three dorm fields share one container, so they
// can be shown or hidden together.
QWidget* StudentEditViewController::makeResidenceCard()
{
    residenceTypeField_ = named<LabeledOptionField>(QStringLiteral("studentResidenceTypeField"),
                                                    QStringLiteral("住宿类型（选填）"), allTitles<ResidenceType>(),
                                                    storedTitle(ResidenceType::Unknown));
    dormBuildingField_ = named<LabeledField>(QStringLiteral("studentDormBuildingField"), QStringLiteral("宿舍楼（选填）"),
                                             QStringLiteral("如 1 号楼、男生 A 栋"));
    dormRoomField_ = named<LabeledField>(QStringLiteral("studentDormRoomField"), QStringLiteral("宿舍号（选填）"),
                                         QStringLiteral("如 302"));
    bedNoField_ = named<LabeledField>(QStringLiteral("studentBedNoField"), QStringLiteral("床位号（选填）"),
                                      QStringLiteral("如 1 号床、上铺"));
    dormFieldsStack_ = new QWidget;
    dormFieldsStack_->setObjectName(QStringLiteral("studentDormFields"));
    auto* dorm = new QVBoxLayout(dormFieldsStack_);
    dorm->setContentsMargins(0, 0, 0, 0);
    dorm->setSpacing(14);
    for (QWidget* field : {static_cast<QWidget*>(dormBuildingField_), static_cast<QWidget*>(dormRoomField_),
                           static_cast<QWidget*>(bedNoField_)}) {
        dorm->addWidget(field);
    }
    mealsField_ = named<LabeledOptionField>(QStringLiteral("studentMealsField"), QStringLiteral("是否在校就餐（选填）"),
                                            allTitles<TriState>(), storedTitle(TriState::Unknown));
    eveningStudyField_ =
        named<LabeledOptionField>(QStringLiteral("studentEveningStudyField"), QStringLiteral("是否参加晚托/晚自习（选填）"),
                                  allTitles<TriState>(), storedTitle(TriState::Unknown));
    commuteField_ = named<LabeledOptionField>(QStringLiteral("studentCommuteField"), QStringLiteral("上下学方式（选填）"),
                                              allTitles<CommuteMode>(), storedTitle(CommuteMode::Unknown));
    residenceNoteArea_ =
        named<LabeledTextArea>(QStringLiteral("studentResidenceNoteArea"), QStringLiteral("住宿备注（选填）"), 72);
    QPointer<StudentEditViewController> self(this);
    // onChange is a plain callback and not a Qt connection, so it is not dropped when the form is
    // destroyed. The QPointer check makes a late call do nothing.
    residenceTypeField_->onChange = [self] {
        if (self) {
            self->updateDormFieldsVisibility();
        }
    };
    QWidget* card = FormCard::make(QStringLiteral("4. 住宿信息"), QStringLiteral("全部选填。查寝、放学组织、就餐统计时会用到"),
                             {residenceTypeField_, dormFieldsStack_, mealsField_, eveningStudyField_, commuteField_,
                              residenceNoteArea_});
    // The type starts as Unknown, so the dorm fields start hidden. This waits until the card is
    // made: showing a widget that has no parent yet would open it as a window of its own.
    updateDormFieldsVisibility();
    return card;
}

// Replaces the card with one text field per custom column. customFields_ and customFieldViews_ run
// in parallel, and fillCustom pairs them by index, so both must be renewed together and in the
// same order.
void StudentEditViewController::rebuildCustomCard()
{
    if (customCard_) {
        delete customCard_;
        customCard_ = nullptr;
    }
    // The views were children of the deleted card, so the pointers kept here must go with it.
    customFieldViews_.clear();
    try {
        customFields_ = StudentStore::shared().listCustomFields();
    } catch (const KivoraError&) {
        // If the columns can't be read, the form is still usable and merely has no custom card,
        // just as when no columns are defined.
        customFields_.clear();
    }
    if (customFields_.isEmpty()) {
        return;
    }
    QList<QWidget*> views;
    for (const StudentCustomField& field : customFields_) {
        auto* view = new LabeledField(field.title, QStringLiteral("选填"));
        view->setObjectName(QStringLiteral("studentCustomField"));
        customFieldViews_.append(view);
        views.append(view);
    }
    customCard_ = FormCard::make(QStringLiteral("5. 自定义信息"), QStringLiteral("在「学生表格列」里添加的列"), views);
    customCard_->setObjectName(QStringLiteral("studentCustomCard"));
    // Inserting at the save button's index pushes the button down, so the card lands after the
    // residence card and saving stays at the bottom.
    stack_->insertWidget(stack_->indexOf(saveButton_), customCard_);
}

void StudentEditViewController::updateDormFieldsVisibility()
{
    // Hiding keeps what was typed; the store drops it for a student who is not boarding.
    dormFieldsStack_->setVisible(residenceTypeField_->selectedValue() == storedTitle(ResidenceType::Boarding));
}

// A new student starts with one blank guardian that can't be deleted. For an existing one the
// store is read, and a failure is only noted here, since this runs in the constructor;
// viewDidAppear reports it. In that case fill is skipped and the form has no guardian cards.
void StudentEditViewController::loadIfNeeded()
{
    if (!editingLocalId_) {
        addGuardianEditor(GuardianRecord::blank(studentLocalId_, 0), false);
        return;
    }
    try {
        existing_ = StudentStore::shared().load(*editingLocalId_);
    } catch (const KivoraError& error) {
        loadError_ = error.userMessage();
        return;
    }
    // Set before fill, which uses this id for a blank guardian when the student has none.
    studentLocalId_ = existing_->profile.localId;
    fill(*existing_);
}

void StudentEditViewController::viewDidAppear()
{
    if (!loadError_) {
        return;
    }
    const QString message = *loadError_;
    // Cleared before the alert is shown, so a later appearance of the form does not report the
    // same failure again.
    loadError_.reset();
    QPointer<StudentEditViewController> self(this);
    // The form is left only once the alert calls back. The form may be gone by then, hence the
    // QPointer.
    presentSimpleAlert(QStringLiteral("无法打开"), message, [self] {
        if (self) {
            self->leave();
        }
    });
}

// Does nothing when the form is not inside a navigation controller.
void StudentEditViewController::leave()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}

void StudentEditViewController::showEthnicity(const QString& ethnicity)
{
    // A stored ethnicity outside the list (an imported 土族) is offered as it
    // stands, so saving without touching it keeps it.
    QStringList options = ethnicityOptions();
    if (!ethnicity.isEmpty() && !options.contains(ethnicity)) {
        options.append(ethnicity);
    }
    ethnicityField_->setOptions(options, ethnicity);
}

// Copies a loaded student into the controls, card by card. The ID number and the stored birthday
// must both be in place before applyBirthdayFromIdCard is called, as it reads the first and checks
// the second.
void StudentEditViewController::fill(const StudentAggregate& aggregate)
{
    const StudentProfile& profile = aggregate.profile;
    nameField_->textField()->setText(profile.name);
    studentNoField_->textField()->setText(profile.studentNo);
    idCardField_->textField()->setText(textOf(profile.idCard));
    phoneField_->textField()->setText(textOf(profile.phone));
    addressField_->textField()->setText(textOf(profile.homeAddress));
    // Index 0 is 男 and 1 is 女, the order given in buildUI. A gender other than Female shows as 男.
    genderField_->segmented()->setSelectedIndex(profile.gender == Gender::Female ? 1 : 0);
    birthdayField_->setDateString(profile.birthday);
    showEthnicity(profile.ethnicity);
    QSet<QString> situations;
    for (FamilySituation situation : profile.familySituations) {
        situations.insert(storedTitle(situation));
    }
    situationChips_->setSelected(situations);
    familyNoteArea_->textView()->setPlainText(textOf(profile.familyNote));
    // Without overwriting, this only fills a birthday that is missing; the stored gender stays as
    // it is.
    applyBirthdayFromIdCard(false);

    bloodField_->applySelection(storedTitle(aggregate.health.bloodType));
    allergyField_->textField()->setText(textOf(aggregate.health.allergies));
    chronicField_->textField()->setText(textOf(aggregate.health.chronicDiseases));
    healthNoteArea_->textView()->setPlainText(textOf(aggregate.health.notes));

    const ResidenceRecord& residence = aggregate.residence;
    residenceTypeField_->applySelection(storedTitle(residence.residenceType));
    mealsField_->applySelection(storedTitle(residence.mealsAtSchool));
    eveningStudyField_->applySelection(storedTitle(residence.eveningStudy));
    commuteField_->applySelection(storedTitle(residence.commuteMode));
    dormBuildingField_->textField()->setText(textOf(residence.dormBuilding));
    dormRoomField_->textField()->setText(textOf(residence.dormRoom));
    bedNoField_->textField()->setText(textOf(residence.bedNo));
    residenceNoteArea_->textView()->setPlainText(textOf(residence.notes));
    // Called directly, so the dorm fields match the loaded type whether or not applySelection
    // triggers onChange.
    updateDormFieldsVisibility();

    QList<GuardianRecord> guardians = aggregate.guardians;
    // The form shows at least one guardian card, so a student stored without guardians gets a
    // blank one, as a new student does.
    if (guardians.isEmpty()) {
        guardians.append(GuardianRecord::blank(studentLocalId_, 0));
    }
    for (const GuardianRecord& guardian : guardians) {
        addGuardianEditor(guardian, guardians.size() != 1);
    }
    fillCustom(aggregate);
}

// Finds the value for each column by the column's id, not by position. Deleted values are skipped,
// the first remaining match wins, and a column without one shows an empty field.
void StudentEditViewController::fillCustom(const StudentAggregate& aggregate)
{
    for (int i = 0; i < customFields_.size(); ++i) {
        const auto value =
            std::find_if(aggregate.customValues.cbegin(), aggregate.customValues.cend(), [&](const StudentCustomValue& v) {
                return !v.deletedAt && v.fieldLocalId == customFields_.at(i).localId;
            });
        customFieldViews_.at(i)->textField()->setText(value == aggregate.customValues.cend() ? QString() : value->value);
    }
}

// Shared by loading and by the add button. The new editor has no parent until
// relayoutGuardianStack puts it into the layout. The canDelete given here is only a start value:
// the refresh at the end sets it again for all cards from their number.
void StudentEditViewController::addGuardianEditor(const GuardianRecord& record, bool canDelete)
{
    auto* editor = new GuardianEditorView(record, canDelete);
    QPointer<StudentEditViewController> self(this);
    QPointer<GuardianEditorView> weakEditor(editor);
    editor->onDelete = [self, weakEditor] {
        if (self && weakEditor) {
            self->removeGuardian(weakEditor);
        }
    };
    guardianEditors_.append(editor);
    relayoutGuardianStack();
    refreshGuardianDeleteButtons();
}

void StudentEditViewController::addGuardianTap()
{
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // Starting from -1 gives order 0 when there are no cards. Otherwise the new guardian goes
    // after the largest order in use: with 0 and 2 left after a removal it gets 3, where counting
    // the cards would give 2 a second time.
    int largest = -1;
    for (const GuardianEditorView* editor : guardianEditors_) {
        largest = std::max(largest, editor->sortOrder());
    }
    GuardianRecord record = GuardianRecord::blank(studentLocalId_, largest + 1);
    // Only the second guardian is preset as mother; further ones keep the relation of a blank
    // record.
    if (guardianEditors_.size() == 1) {
        record.relation = GuardianRelation::mother();
    }
    addGuardianEditor(record, true);
    GuardianEditorView* added = guardianEditors_.last();
    QPointer<QScrollArea> scroll(scrollView_);
    QPointer<GuardianEditorView> shown(added);
    // Scrolling is queued because the new card has no final position until the layout has run. By
    // then the card or the form may have been deleted, so both are held as QPointer.
    QMetaObject::invokeMethod(
        this,
        [scroll, shown] {
            if (scroll && shown) {
                scroll->ensureWidgetVisible(shown, 0, 24);
            }
        },
        Qt::QueuedConnection);
}

void StudentEditViewController::removeGuardian(GuardianEditorView* editor)
{
    // The last card stays, in line with the rule that the form shows at least one guardian.
    if (guardianEditors_.size() <= 1) {
        return;
    }
    guardianEditors_.removeAll(editor);
    // The call comes from the editor's own onDelete, so deleting it at once would destroy the
    // callback while it is running. It disappears right away all the same, because the relayout
    // takes it out of its parent and does not put it back.
    editor->deleteLater();
    relayoutGuardianStack();
    refreshGuardianDeleteButtons();
}

// Empties the layout and fills it again from guardianEditors_, with a dashed line between
// neighbours: three guardians give two lines. The lines are deleted and made anew, while the
// editors are reused and keep what was typed into them.
void StudentEditViewController::relayoutGuardianStack()
{
    while (QLayoutItem* item = guardianStack_->takeAt(0)) {
        QWidget* widget = item->widget();
        // takeAt hands the layout item over to the caller. Deleting the item leaves its widget
        // alive, so the widget is dealt with separately below.
        delete item;
        if (qobject_cast<DashedHLineView*>(widget)) {
            delete widget;
        } else if (widget) {
            widget->setParent(nullptr);
        }
    }
    for (int i = 0; i < guardianEditors_.size(); ++i) {
        if (i > 0) {
            guardianStack_->addWidget(new DashedHLineView);
        }
        guardianStack_->addWidget(guardianEditors_.at(i));
        // Taking away the parent has hidden the editor, so it must be shown again. addWidget has
        // to come first, as it gives the editor its parent; shown without one, it would open as a
        // separate window.
        guardianEditors_.at(i)->show();
    }
    orderGuardianTabs();
}

void StudentEditViewController::orderGuardianTabs()
{
    // Tab goes from 联系方式 through the guardian cards, as they show, to
    // "+ 添加监护人" and 家庭住址: the cards are made after the rest of the form.
    QList<QWidget*> chain{phoneField_->textField()};
    for (GuardianEditorView* editor : std::as_const(guardianEditors_)) {
        chain.append(editor->tabOrder());
    }
    chain.append(addGuardianButton_);
    FormFocus::chainTabs(chain);
}

// Renumbers the cards from 0 in their shown order, so a removal leaves no gap. With a single card
// left, deleting is turned off.
void StudentEditViewController::refreshGuardianDeleteButtons()
{
    const bool canDelete = guardianEditors_.size() > 1;
    for (int i = 0; i < guardianEditors_.size(); ++i) {
        guardianEditors_.at(i)->setIndex(i, canDelete);
    }
}

// Runs from textEdited, which the line edit sends before textChanged, so numberShown_ still holds
// the old text. Pasting "2024001.0" into an empty field grows it by 9 and counts as a paste;
// typing "." after "2024001" grows it by 1 and does not.
void StudentEditViewController::studentNoChanged(const QString& text)
{
    // Spaces, "*" and invisible characters go as they are typed. A pasted
    // number also loses its decimal part ("2024001.0"); a typed point stays
    // until the save drops it, or the digits typed next would join the number.
    const bool pasted = text.size() - numberShown_.size() > 1;
    const auto clean = [pasted](const QString& part) {
        return pasted ? StudentNumber::cleaned(part) : TextCleanup::compacted(part);
    };
    const QString cleaned = clean(text);
    if (cleaned == text) {
        return;
    }
    QLineEdit* field = studentNoField_->textField();
    // setText moves the cursor to the end, so its place is worked out first by cleaning just the
    // text before it. With "20 24" and the cursor after the space, that part becomes "20" and the
    // cursor goes to 2. The part is cleaned on its own and might come out longer than the whole,
    // hence the limit.
    const qsizetype cursor = std::min(clean(text.left(field->cursorPosition())).size(), cleaned.size());
    // setText does not send textEdited, so this does not call the method again.
    field->setText(cleaned);
    field->setCursorPosition(int(cursor));
}

// Takes the birthday, and when overwriting also the gender, from the ID number. It runs on each
// edit of that field; as long as no birthday can be read from the number, both fields keep what
// they show.
void StudentEditViewController::applyBirthdayFromIdCard(bool overwrite)
{
    const QString idCard = idCardField_->text();
    const std::optional<QString> birthday = ChineseIdCard::birthday(idCard);
    if (!birthday) {
        return;
    }
    if (!overwrite) {
        if (!birthdayField_->dateString()) {
            birthdayField_->setDateString(birthday);
        }
        return;
    }
    birthdayField_->setDateString(birthday);
    if (const std::optional<Gender> gender = ChineseIdCard::gender(idCard)) {
        genderField_->segmented()->setSelectedIndex(*gender == Gender::Female ? 1 : 0);
    }
}
