#pragma once

#include "timetable/TimetablePeriod.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <optional>

class GradientButton;
class LabeledField;
class LabeledOptionField;
class LabeledTimeField;
class TimetableColorRow;

// Adds a period to the current board or edits one: title, place in the list,
// times and colour. Moving an edited period's start asks whether the later
// periods move by as many minutes.
class TimetablePeriodEditViewController : public ViewController {
    Q_OBJECT
public:
    TimetablePeriodEditViewController(const std::optional<TimetablePeriod>& period,
                                      const QString& defaultTitle, QWidget* parent = nullptr);

    struct InsertOption {
        QString label;
        QString afterId;
    };

    QList<InsertOption> insertOptions() const { return insertOptions_; }
    void saveTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    void buildUI();
    void rebuildInsertOptions();
    QString currentInsertAfterId() const;
    // The stored period with the form's title, times and colour.
    TimetablePeriod editedPeriod() const;
    void promptShiftFollowing(int delta, int followingCount);
    // Adds the period, or writes and moves the edited one; false after
    // telling why it could not.
    bool write(int shiftFollowingByMinutes);
    void commit(int shiftFollowingByMinutes);

    std::optional<TimetablePeriod> period_;
    LabeledField* titleField_ = nullptr;
    LabeledOptionField* insertField_ = nullptr;
    LabeledTimeField* startField_ = nullptr;
    LabeledTimeField* endField_ = nullptr;
    TimetableColorRow* colorRow_ = nullptr;
    GradientButton* saveButton_ = nullptr;
    QList<InsertOption> insertOptions_;
    QString initialInsertAfter_;
    FormInputs inputs_{this};
};
