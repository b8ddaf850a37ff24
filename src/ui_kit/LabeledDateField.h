#pragma once

#include "ui_kit/LabeledBoxField.h"

#include <QDate>
#include <functional>
#include <optional>

// A titled calendar day, kept as "yyyy-MM-dd" text and picked in the date
// popover. A field for past days only offers nothing after today; a field
// that allows future days is the one whose popover offers "清除".
class LabeledDateField : public LabeledBoxField {
    Q_OBJECT
public:
    LabeledDateField(const QString& title, const QString& placeholder, bool allowsFuture,
                     QWidget* parent = nullptr);

    // Runs after the teacher picks a day; never for a clear or a host's write.
    std::function<void(const QDate&)> onChange;

    bool allowsClear() const { return allowsClear_; }

    // The shown day, or nothing when the field is empty.
    std::optional<QString> dateString() const;
    // A text that is no valid day empties the field; the popover then opens
    // on the last valid day.
    void setDateString(const std::optional<QString>& text);

    // The days the popover offers, computed from today at every opening.
    QDate minimumDate() const;
    QDate maximumDate() const;

private:
    void desktopPick();

    bool allowsClear_ = false;
    QDate storedDate_;
};
