#pragma once

#include "timetable/TimetableSettings.h"
#include "ui_kit/ViewController.h"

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

private:
    void buildUI();
    void reload();

    TimetableSettings settings_;
    LabeledDateField* termStartField_ = nullptr;
    LabeledField* totalWeeksField_ = nullptr;
    LabeledField* currentWeekField_ = nullptr;
    GradientButton* saveTermButton_ = nullptr;
};
