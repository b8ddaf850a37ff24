#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class LabeledField;
class LabeledOptionField;
class QLabel;
class QPushButton;
struct GuardianRecord;

// The card that edits one guardian of a student: numbered badge, optional
// delete button, name, phone and relation, and the button that adds a
// relation the family uses. The owning form numbers the cards and reads each
// one back with makeRecord().
class GuardianEditorView : public QWidget {
    Q_OBJECT
public:
    GuardianEditorView(const GuardianRecord& record, bool canDelete, QWidget* parent = nullptr);
    ~GuardianEditorView() override;

    // Runs on the delete button; the card never removes itself.
    std::function<void()> onDelete;

    QString localId() const { return localId_; }
    int sortOrder() const { return sortOrder_; }

    // The card's 0-based position (negative counts as 0) and whether the
    // delete button shows.
    void setIndex(int index, bool canDelete);
    GuardianRecord makeRecord(const QString& studentLocalId) const;
    // Rebuilds the relation list, keeping the shown choice when no title is given.
    void reloadRelationOptions(const std::optional<QString>& selected);

    // What Tab goes through on the card: the fields in their order, then
    // the buttons, "删除该监护人" last.
    QList<QWidget*> tabOrder() const;

    LabeledField* nameField() const { return nameField_; }
    LabeledField* phoneField() const { return phoneField_; }
    LabeledOptionField* relationField() const { return relationField_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeaderRow();
    QWidget* makeAddRow();
    void showIndex(int sortOrder, bool canDelete);
    void addRelationTap();

    QString localId_;
    LabeledField* nameField_ = nullptr;
    LabeledField* phoneField_ = nullptr;
    LabeledOptionField* relationField_ = nullptr;
    QPushButton* addRelationButton_ = nullptr;
    QLabel* badgeLabel_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    int sortOrder_ = 0;
};
