#pragma once

#include <QObject>
#include <QStringList>

class LabeledOptionField;

// The kind choices of a form: the catalogue's titles, each tied to its kind id
// by position, since two kinds may share a title. A kind that left the
// catalogue stays as the last choice under its own title, and while the
// teacher has not picked one the record's own kind is kept as it is.
class TodoKindChoice : public QObject {
    Q_OBJECT
public:
    TodoKindChoice(LabeledOptionField* field, const QString& ownKind, QObject* parent = nullptr);

    // Reloads the catalogue, keeping the chosen kind while it is a choice.
    void refresh();
    // The record's own kind until the teacher picks, then the picked one.
    QString chosenKind() const;

private:
    LabeledOptionField* field_;
    QString ownKind_;
    QStringList kindIds_;
    bool picked_ = false;
};
