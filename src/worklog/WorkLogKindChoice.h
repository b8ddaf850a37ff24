#pragma once

#include <QObject>
#include <QStringList>

class LabeledOptionField;

// The kind choices of the editor: the kind list's titles, each tied to its
// id by position, since two kinds may share a title. Until the teacher picks
// one, the record keeps its own kind, even one that left the list; the field
// then shows that kind (under its new title after a rename), else the option
// with its title, else the first option.
class WorkLogKindChoice : public QObject {
    Q_OBJECT
public:
    WorkLogKindChoice(LabeledOptionField* field, const QString& ownKind, QObject* parent = nullptr);

    // Reloads the kind list, keeping the chosen kind while it is listed.
    void refresh();
    // The record's own kind until the teacher picks, then the picked one.
    QString chosenKind() const;

private:
    int indexForOwnKind(const QStringList& titles) const;

    LabeledOptionField* field_;
    QString ownKind_;
    QStringList kindIds_;
    bool picked_ = false;
};
