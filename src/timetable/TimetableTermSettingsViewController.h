#pragma once

#include "timetable/TimetableSettings.h"
#include "ui_kit/FormInputs.h"
#include "ui_kit/ViewController.h"

#include <optional>

class GradientButton;
class LabeledDateField;
class LabeledField;

// "大小周设置": the first day of term, the number of teaching weeks and a week
// fixed by hand, which decide the week the timetable shows.
class TimetableTermSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit TimetableTermSettingsViewController(QWidget* parent = nullptr);

    void saveTermTap();
    bool hasUnsavedChanges() const override;
    bool saveBeforeLeaving() override;

private:
    // Writes the settings; the week they give today, or none after telling
    // why they could not be written.
    std::optional<int> saveTerm();
    void buildUI();
    void reload();
    // The week fields as `settings` hold them.
    void showWeeks(const TimetableSettings& settings);

    TimetableSettings settings_;
    LabeledDateField* termStartField_ = nullptr;
    LabeledField* totalWeeksField_ = nullptr;
    LabeledField* currentWeekField_ = nullptr;
    GradientButton* saveTermButton_ = nullptr;
    FormInputs inputs_{this};
};
