/*
 * Holds a list of chosen student ids, shows them as names in the value box and lets the checklist
 * popover change them. bind() sets the candidates and filters the choice against them, and each
 * change of the choice ends in refreshSummary(). When the roster cannot be read, bindRoster()
 * keeps the ids unfiltered and sets rosterUnavailable_, which turns the summary into a count and
 * makes openPicker() read the roster again first.
 */
#include "ui_kit/LabeledMultiStudentField.h"

#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentListItem.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopValueBox.h"
#include "ui_kit/FormFocus.h"
#include "ui_kit/MultiStudentPickerController.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QPointer>
#include <QSet>

LabeledMultiStudentField::LabeledMultiStudentField(const QString& title, const QString& noneTitle,
                                                   QWidget* parent)
    : LabeledBoxField(title, QStringLiteral("studentsValueBox"), parent)
    , noneTitle_(noneTitle)
{
    desktopBox()->setPlaceholder(noneTitle_);
    desktopBox()->onTap = [this] { openPicker(); };
    refreshSummary();
}

// Defined here because the header only declares StudentListItem, and destroying the list of them
// needs the complete type.
LabeledMultiStudentField::~LabeledMultiStudentField() = default;

void LabeledMultiStudentField::bind(const QList<StudentListItem>& students, const QStringList& selectedIds)
{
    // The candidates must be in place before candidateIds() runs, since it filters against
    // students_.
    students_ = sortedByStudentNo(students);
    rosterUnavailable_ = false;
    selectedIds_ = candidateIds(selectedIds);
    refreshSummary();
}

void LabeledMultiStudentField::bindRoster(const QStringList& selectedIds)
{
    try {
        bind(StudentStore::shared().list(), selectedIds);
    } catch (const KivoraError&) {
        students_.clear();
        rosterUnavailable_ = true;
        // Assigned directly: candidateIds() would drop every id now that students_ is empty.
        selectedIds_ = selectedIds;
        refreshSummary();
    }
}

void LabeledMultiStudentField::setSelectedIds(const QStringList& ids)
{
    selectedIds_ = candidateIds(ids);
    refreshSummary();
    if (onChange) {
        onChange();
    }
}

// Keeps the order and any repeats of the ids passed in; with candidates a and b, the ids b, x, a
// give b, a.
QStringList LabeledMultiStudentField::candidateIds(const QStringList& ids) const
{
    QSet<QString> known;
    for (const StudentListItem& student : students_) {
        known.insert(student.localId);
    }
    QStringList kept;
    for (const QString& id : ids) {
        if (known.contains(id)) {
            kept.append(id);
        }
    }
    return kept;
}

void LabeledMultiStudentField::refreshSummary()
{
    QString summary;
    if (rosterUnavailable_ && !selectedIds_.isEmpty()) {
        // Without the roster there are no names to show, but the links stay.
        summary = QStringLiteral("已关联 %1 名学生").arg(selectedIds_.size());
    } else {
        const QHash<QString, QString> nameById = StudentShownName(students_).namesById();
        summary =
            LinkedStudentIds::names(LinkedStudentIds::encode(selectedIds_), nameById).value_or(QString());
    }
    // A summary equal to noneTitle_ is left to the placeholder, so "nobody chosen" is an empty box
    // and not a value.
    desktopBox()->setText(summary == noneTitle_ ? QString() : summary);
    desktopBox()->setPlaceholder(noneTitle_);
}

void LabeledMultiStudentField::openPicker()
{
    ViewController* owner = ViewController::owning(this);
    if (!owner) {
        return;
    }
    if (rosterUnavailable_) {
        try {
            // A successful read clears rosterUnavailable_ and drops stored ids that are not in the
            // roster; a failed one leaves the choice untouched and opens no checklist.
            bind(StudentStore::shared().list(), selectedIds_);
        } catch (const KivoraError& error) {
            SimpleAlert::present(owner, QStringLiteral("无法加载"), error.userMessage());
            return;
        }
    }
    // The keys stay with the box until the popover takes them, and come
    // back to it when it closes (FocusKeeper).
    QPointer<LabeledMultiStudentField> self(this);
    // The set is built from two iterators, which must belong to one and the same list; the local
    // copy provides that.
    const QStringList chosen = selectedIds_;
    auto* picker = new MultiStudentPickerController(
        noneTitle_, students_, QSet<QString>(chosen.begin(), chosen.end()), [self](const QStringList& ids) {
            if (self) {
                self->setSelectedIds(ids);
            }
        });
    // The arrow keys and Space choose as the popover opens, without a Tab first.
    if (DesktopChoice::presentPopover(new NavigationController(picker), desktopBox(), QSize(320, 420))) {
        FormFocus::focusFirstStop(picker);
    }
}
