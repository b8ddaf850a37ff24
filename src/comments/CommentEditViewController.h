#pragma once

#include "comments/CommentBankGroup.h"
#include "storage/StudentComment.h"
#include "storage/StudentCommentProfile.h"
#include "storage/StudentListItem.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <optional>

class LabeledField;
class LabeledOptionField;
class LabeledTextArea;
class PieceWrapLabel;
class QPushButton;

// One student's comment of one kind: the facts it is written from, the kind,
// title and text, composing in one click or adding bank sentences, and saving
// through the student store. Opens on the comment it is given (the student's
// latest), and leaves its stack after a save once the teacher has read the
// confirmation.
class CommentEditViewController : public ViewController {
    Q_OBJECT
public:
    CommentEditViewController(const StudentListItem& student, const std::optional<StudentComment>& comment,
                              QWidget* parent = nullptr);

    void autoTap();
    void insertTap();
    void saveTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    void buildUI();
    void loadProfile();
    void kindChanged();
    void showStoredKind(const StudentComment& stored);
    void fillForm(const std::optional<StudentComment>& comment);
    void pickSnippet(const CommentBankGroup& group, const StudentCommentProfile& profile);
    void appendBody(const QString& sentence);
    CommentKind shownKind() const;
    void close();

    StudentListItem student_;
    std::optional<StudentComment> current_;
    // How the text came about: "manual", "auto", or the source of the comment
    // last loaded into the form.
    QString lastSource_ = QStringLiteral("manual");
    std::optional<StudentCommentProfile> profile_;
    // The kind the form's title and text belong to.
    CommentKind formKind_ = CommentKind::TermEnd;
    LabeledOptionField* kindField_ = nullptr;
    LabeledField* titleField_ = nullptr;
    LabeledTextArea* bodyArea_ = nullptr;
    PieceWrapLabel* statsLabel_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    FormInputs inputs_{this};
};
