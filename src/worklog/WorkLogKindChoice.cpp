/*
 * Fills the option field from the kind list and turns its selected position back into a kind id.
 * The constructor, and later each change of the kind list, runs refresh, which rebuilds titles and
 * ids side by side and then restores the selection.
 */
#include "worklog/WorkLogKindChoice.h"

#include "platform/NotificationCenter.h"
#include "ui_kit/LabeledOptionField.h"
#include "worklog/WorkLogKindStore.h"

#include <algorithm>

WorkLogKindChoice::WorkLogKindChoice(LabeledOptionField* field, const QString& ownKind, QObject* parent)
    : QObject(parent)
    , field_(field)
    , ownKind_(ownKind)
{
    field_->onChange = [this] { picked_ = true; };
    refresh();
    NotificationCenter::shared().addObserver(WorkLogKindStore::didChange, this,
                                             [this](const QVariantMap&) { refresh(); });
}

QString WorkLogKindChoice::chosenKind() const
{
    // A position outside the list, as when no kinds are left, falls back to the record's own kind.
    return picked_ ? kindIds_.value(field_->selectedIndex(), ownKind_) : ownKind_;
}

void WorkLogKindChoice::refresh()
{
    // Must be read before kindIds_ is cleared, since the field's index still refers to the old
    // list.
    const QString picked = picked_ ? chosenKind() : QString();
    QStringList titles;
    kindIds_.clear();
    for (const WorkLogKindItem& kind : WorkLogKindStore::all()) {
        titles << kind.title;
        kindIds_ << kind.id;
    }
    field_->setOptions(titles, std::nullopt);
    if (picked_) {
        // A picked kind that was deleted gives way to the first one.
        field_->selectIndex(int(std::max<qsizetype>(kindIds_.indexOf(picked), 0)));
    } else {
        field_->selectIndex(indexForOwnKind(titles));
    }
}

int WorkLogKindChoice::indexForOwnKind(const QStringList& titles) const
{
    if (const qsizetype index = kindIds_.indexOf(ownKind_); index >= 0) {
        return int(index);
    }
    // With no matching title indexOf gives -1, which max turns into 0, the first option.
    return int(std::max<qsizetype>(titles.indexOf(WorkLogKindStore::title(ownKind_)), 0));
}
