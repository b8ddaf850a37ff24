#pragma once

#include "ui_kit/RecordEditViewController.h"
#include "worklog/WorkLogFormSnapshot.h"
#include "worklog/WorkLogRecord.h"

#include <QImage>
#include <QMap>
#include <functional>
#include <optional>

class WorkLogSignatureRow;

class GradientButton;
class LabeledDateField;
class LabeledField;
class LabeledMultiStudentField;
class LabeledOptionField;
class LabeledTextArea;
class QPushButton;
class QVBoxLayout;
class WorkLogAttachmentCard;
class WorkLogKindChoice;

// "新建留痕" / "编辑留痕": one work-log record's form. Nothing is written to
// the record until the teacher saves (or exports it); attachment and
// signature files are stored as they are added, and those of a record that is
// never stored are removed when the editor goes. Leaving it any way asks
// before dropping unsaved edits (ViewController::canLeave).
class WorkLogEditViewController : public RecordEditViewController<WorkLogRecord> {
    Q_OBJECT
public:
    explicit WorkLogEditViewController(const WorkLogRecord& item, QWidget* parent = nullptr);
    ~WorkLogEditViewController() override;

    QList<WorkLogAttachment> draftAttachments() const;
    const std::optional<QString>& draftSignaturePath() const { return draftSignaturePath_; }
    const QMap<QString, QString>& draftStudentSignatures() const { return draftStudentSignatures_; }
    WorkLogAttachmentCard* attachmentCard() const { return attachmentCard_; }
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

    void backTap();
    void exportTap();
    void deleteTap();

    // The signature steps; `studentId` empty is the whole record's signature.
    void signTap(const QString& studentId);
    void clearSignatureTap(const QString& studentId);
    void saveSignature(const QImage& image, const QString& studentId);

    void viewWillDisappear() override;

private:
    void buildUI();
    QPushButton* makeBottomButton(const QString& text, const QString& objectName);
    void fill();
    WorkLogFormSnapshot currentSnapshot() const;
    void applyForm();
    bool storeForm(const QString& failureTitle);
    void rebuildSignatureRows();
    void chainSignatureTabs(const QList<WorkLogSignatureRow*>& rows);
    QStringList linkedIds() const;
    // A linked student as the rows and the pad name one ("刘洋（2024004）"
    // beside a namesake); the id for a student the roster does not hold.
    QString studentName(const QString& studentId) const;
    // `signer`: the student who signs, none for the whole record.
    void presentSignaturePad(const QString& signer, std::function<void(const QImage&)> onComplete);

    std::optional<QString> draftSignaturePath_;
    QMap<QString, QString> draftStudentSignatures_;
    std::optional<WorkLogFormSnapshot> baseline_;

    WorkLogKindChoice* kindChoice_ = nullptr;
    LabeledOptionField* kindField_ = nullptr;
    LabeledDateField* dateField_ = nullptr;
    LabeledField* titleField_ = nullptr;
    LabeledTextArea* bodyArea_ = nullptr;
    LabeledMultiStudentField* studentField_ = nullptr;
    LabeledField* placeField_ = nullptr;
    LabeledField* durationField_ = nullptr;
    WorkLogAttachmentCard* attachmentCard_ = nullptr;
    QVBoxLayout* signatureStack_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
