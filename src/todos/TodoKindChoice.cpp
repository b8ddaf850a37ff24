/*
 * Keeps a form's kind field in step with the catalogue. Each refresh rebuilds the titles and the
 * ids side by side, and chosenKind turns the selected position back into an id.
 */
#include "todos/TodoKindChoice.h"

#include "platform/NotificationCenter.h"
#include "todos/TodoKindStore.h"
#include "ui_kit/LabeledOptionField.h"

TodoKindChoice::TodoKindChoice(LabeledOptionField* field, const QString& ownKind, QObject* parent)
    : QObject(parent)
    , field_(field)
    , ownKind_(ownKind)
{
    field_->onChange = [this] { picked_ = true; };
    refresh();
    NotificationCenter::shared().addObserver(TodoKindStore::didChange, this, [this](const QVariantMap&) { refresh(); });
}

QString TodoKindChoice::chosenKind() const
{
    // A position outside kindIds_, such as -1 for no selection, also falls back to the record's
    // own kind.
    return picked_ ? kindIds_.value(field_->selectedIndex(), ownKind_) : ownKind_;
}

void TodoKindChoice::refresh()
{
    // Read before kindIds_ is cleared, because a picked kind is found through the old positions.
    const QString chosen = chosenKind();
    QStringList titles;
    kindIds_.clear();
    for (const TodoKindItem& kind : TodoKindStore::all()) {
        titles << kind.title;
        kindIds_ << kind.id;
    }
    if (!kindIds_.contains(ownKind_)) {
        titles << TodoKindStore::title(ownKind_);
        kindIds_ << ownKind_;
    }
    field_->setOptions(titles, std::nullopt);
    const qsizetype index = kindIds_.indexOf(chosen);
    field_->selectIndex(int(index >= 0 ? index : kindIds_.indexOf(ownKind_)));
}
