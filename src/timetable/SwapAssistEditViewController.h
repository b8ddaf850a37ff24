#pragma once

#include "timetable/SwapChange.h"
#include "timetable/TimetableSnapshot.h"
#include "ui_kit/RecordEditViewController.h"

#include <QList>
#include <optional>

class GradeSubjectPicker;
class LabeledDateField;
class LabeledField;
class LabeledOptionField;
class LabeledSegmentField;
class LabeledSwitchRow;
class LabeledTextArea;
class QLabel;
class QPushButton;

// Creates or edits one lesson-swap record: kind, the affected lesson, the
// target or the cover, a reason, and whether the weekly timetable changes
// too; a live preview shows the parent notice, which saving copies.
class SwapAssistEditViewController : public RecordEditViewController<SwapChange> {
    Q_OBJECT
public:
    explicit SwapAssistEditViewController(const SwapChange& item, QWidget* parent = nullptr);

    struct Choice {
        QString id;
        QString title;
    };

    // The record as the controls hold it now.
    SwapChange draft() const;
    QLabel* previewLabel() const { return previewLabel_; }

    void saveTap() override;
    bool saveBeforeLeaving() override;
    void copyTap();
    void deleteTap();
    // The question before a swap is deleted ("删除这条调课？"), then the
    // deletion; `deleted` runs after it succeeded.
    static void deleteAsking(QWidget* presenter, const QString& localId, std::function<void()> deleted);

    // The period choices of a day: "第2节 08:50–09:30 · 数学" from this week's lessons.
    static QList<Choice> choices(const QString& date, const std::optional<TimetableSnapshot>& snapshot);

private:
    void buildUI();
    void fill();
    void refreshPeriodOptions();
    void refreshKindUI();
    void previewChanged();
    SwapKind selectedKind() const;

    std::optional<TimetableSnapshot> snapshot_;
    QList<Choice> fromChoices_;
    QList<Choice> toChoices_;
    LabeledSegmentField* kindField_ = nullptr;
    QLabel* kindHint_ = nullptr;
    LabeledDateField* fromDateField_ = nullptr;
    LabeledOptionField* fromPeriodField_ = nullptr;
    LabeledDateField* toDateField_ = nullptr;
    LabeledOptionField* toPeriodField_ = nullptr;
    GradeSubjectPicker* coverSubjectPicker_ = nullptr;
    LabeledField* coverTeacherField_ = nullptr;
    LabeledTextArea* reasonArea_ = nullptr;
    LabeledSwitchRow* weeklyRow_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
