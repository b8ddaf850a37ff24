/*
 * Reads the student form back into one StudentAggregate and stores it. saveTap goes through
 * saveBeforeLeaving, which calls buildAggregate, and that gathers the parts from the read methods.
 * The profile, health and residence start from the copies in existing_, so what the form does not
 * show survives an edit; a new student starts from blank records, tied together by
 * studentLocalId_. Only a save that did not throw marks the inputs as saved and announces the
 * change.
 */
#include "students/StudentEditViewController.h"

#include "platform/KivoraError.h"
#include "storage/ChineseIdCard.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentNumber.h"
#include "storage/StudentStore.h"
#include "ui_kit/ChipGroupView.h"
#include "ui_kit/GuardianEditorView.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledSegmentField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/SegmentedControl.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace {

// Clearing a field stores no value rather than an empty string. Nothing is trimmed here, so a text
// of spaces still counts as filled.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::make_optional(text);
}

// Turns the chosen option's title back into its enum case; a title that matches no case gives the
// fallback, which the callers below set to Unknown.
template <typename E>
E titledCase(const LabeledOptionField* field, E fallback)
{
    return caseTitled<E>(field->selectedValue()).value_or(fallback);
}

// The stored student's record of one kind (health, residence) for the form to
// write over, or a blank one for a new student.
template <typename Part>
Part storedOrBlankPart(const std::optional<StudentAggregate>& stored, Part StudentAggregate::*part,
                       const QString& studentLocalId)
{
    Part record = stored ? (*stored).*part : Part::blank(studentLocalId);
    // Set on both paths, so the record belongs to the student being edited whatever id the stored
    // copy carried.
    record.studentLocalId = studentLocalId;
    return record;
}

} // namespace

StudentProfile StudentEditViewController::readProfile() const
{
    // A new student is created in the class that is current when the form is read; an existing one
    // keeps the owner of its stored profile.
    StudentProfile profile =
        existing_ ? existing_->profile : StudentProfile::blank(ClassStore::shared().currentClassId());
    profile.localId = studentLocalId_;
    profile.name = nameField_->text();
    // Index 1 alone means female; every other index, a missing selection included, is stored as
    // male.
    profile.gender = genderField_->segmented()->selectedIndex() == 1 ? Gender::Female : Gender::Male;
    profile.studentNo = StudentNumber::cleaned(studentNoField_->text());
    const QString idCard = idCardField_->text();
    profile.birthday = birthdayField_->dateString();
    // A date in the birthday field wins; the ID card number supplies the birthday only when that
    // field is empty.
    if (!profile.birthday || profile.birthday->isEmpty()) {
        profile.birthday = ChineseIdCard::birthday(idCard);
    }
    profile.ethnicity = ethnicityField_->selectedValue();
    profile.idCard = nonEmpty(idCard);
    profile.phone = nonEmpty(phoneField_->text());
    profile.homeAddress = nonEmpty(addressField_->text());
    // The profile may be a stored copy, so without this the chosen situations would be appended to
    // the old ones and an unticked one would stay.
    profile.familySituations.clear();
    const QSet<QString> chosen = situationChips_->selected();
    // Walking the enum rather than the set gives a fixed order, since a QSet has none of its own.
    // Chips are matched by their stored title, so the chip texts must equal storedTitle.
    for (FamilySituation situation : allCases<FamilySituation>()) {
        if (chosen.contains(storedTitle(situation))) {
            profile.familySituations.append(situation);
        }
    }
    profile.familyNote = nonEmpty(familyNoteArea_->text());
    return profile;
}

HealthRecord StudentEditViewController::readHealth() const
{
    HealthRecord health = storedOrBlankPart(existing_, &StudentAggregate::health, studentLocalId_);
    health.bloodType = titledCase(bloodField_, BloodType::Unknown);
    health.allergies = nonEmpty(allergyField_->text());
    health.chronicDiseases = nonEmpty(chronicField_->text());
    health.notes = nonEmpty(healthNoteArea_->text());
    return health;
}

ResidenceRecord StudentEditViewController::readResidence() const
{
    ResidenceRecord residence = storedOrBlankPart(existing_, &StudentAggregate::residence, studentLocalId_);
    residence.residenceType = titledCase(residenceTypeField_, ResidenceType::Unknown);
    residence.dormBuilding = nonEmpty(dormBuildingField_->text());
    residence.dormRoom = nonEmpty(dormRoomField_->text());
    residence.bedNo = nonEmpty(bedNoField_->text());
    residence.mealsAtSchool = titledCase(mealsField_, TriState::Unknown);
    residence.eveningStudy = titledCase(eveningStudyField_, TriState::Unknown);
    residence.commuteMode = titledCase(commuteField_, CommuteMode::Unknown);
    residence.notes = nonEmpty(residenceNoteArea_->text());
    return residence;
}

// Gives one value per field in customFields_, in that order and even when the text is empty. A
// stored value whose field is not in that list is not carried over.
QList<StudentCustomValue> StudentEditViewController::readCustomValues() const
{
    const QList<StudentCustomValue> stored = existing_ ? existing_->customValues : QList<StudentCustomValue>();
    // A value added to an existing student takes that student's owner, not the current class,
    // which may be a different one.
    const QString owner = existing_ ? existing_->profile.ownerUserId : ClassStore::shared().currentClassId();
    QList<StudentCustomValue> values;
    // customFields_ and customFieldViews_ are parallel lists: index i must mean the same field in
    // both, or texts land under the wrong column.
    for (int i = 0; i < customFields_.size(); ++i) {
        const QString& fieldId = customFields_.at(i).localId;
        const auto found = std::find_if(stored.cbegin(), stored.cend(),
                                        [&](const StudentCustomValue& value) { return value.fieldLocalId == fieldId; });
        StudentCustomValue value;
        if (found != stored.cend()) {
            // The whole stored record is copied, so its id and sync fields stay and the text set
            // below replaces the old one instead of making a second value for the field.
            value = *found;
        } else {
            value.localId = RecordSync::newLocalId();
            value.ownerUserId = owner;
            value.studentLocalId = studentLocalId_;
            value.fieldLocalId = fieldId;
            value.createdAt = RecordSync::nowMs();
            value.updatedAt = value.createdAt;
            value.syncStatus = SyncStatus::PendingCreate;
            value.syncVersion = 1;
        }
        value.value = customFieldViews_.at(i)->text();
        values.append(value);
    }
    return values;
}

// Builds the full record without writing anything. Guardians come out in editor order, with the
// blank ones left out.
StudentAggregate StudentEditViewController::buildAggregate() const
{
    StudentAggregate aggregate;
    aggregate.profile = readProfile();
    for (const GuardianEditorView* editor : guardianEditors_) {
        const GuardianRecord guardian = editor->makeRecord(studentLocalId_);
        // A blank editor writes nothing; a stored guardian behind it goes.
        if (!guardian.name.isEmpty() || !guardian.phone.isEmpty()) {
            aggregate.guardians.append(guardian);
        }
    }
    aggregate.health = readHealth();
    aggregate.residence = readResidence();
    aggregate.customValues = readCustomValues();
    // The form has no inputs for these three lists; without the copy an edited student would go to
    // the store with empty ones.
    if (existing_) {
        aggregate.attendance = existing_->attendance;
        aggregate.scores = existing_->scores;
        aggregate.behaviors = existing_->behaviors;
    }
    return aggregate;
}

bool StudentEditViewController::hasUnsavedChanges() const
{
    return inputs_.changed();
}

// Returns false when the store refuses the record, after telling the user why, so the caller must
// stay on the form. Only KivoraError is handled; any other exception passes through.
bool StudentEditViewController::saveBeforeLeaving()
{
    try {
        StudentStore::shared().save(buildAggregate());
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return false;
    }
    // Must follow the save: a refused one returns above and leaves the form's changes still marked
    // as unsaved.
    inputs_.keepAsSaved();
    // Delivered on the next turn of the event loop, after the editor's own reply.
    QMetaObject::invokeMethod(
        qApp, [] { StoreNotifications::post(StoreNotifications::studentDataDidChange); }, Qt::QueuedConnection);
    return true;
}

void StudentEditViewController::saveTap()
{
    if (!saveBeforeLeaving()) {
        return;
    }
    // The alert's callback can run after this controller is gone; the QPointer is null by then and
    // leave() is skipped.
    QPointer<StudentEditViewController> self(this);
    presentSimpleAlert(QStringLiteral("已保存"), QStringLiteral("学生档案已写入本地，后续可同步到服务器"), [self] {
        if (self) {
            self->leave();
        }
    });
}
