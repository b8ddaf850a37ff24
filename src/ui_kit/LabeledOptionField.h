#pragma once

#include "ui_kit/LabeledBoxField.h"

#include <QStringList>
#include <functional>
#include <optional>

// A titled single choice from a list of texts, picked in the list popover.
// It always shows one of its options, or nothing when it has none.
class LabeledOptionField : public LabeledBoxField {
    Q_OBJECT
public:
    LabeledOptionField(const QString& title, const QStringList& options,
                       const std::optional<QString>& selected = std::nullopt, QWidget* parent = nullptr);

    // Runs after the teacher picks an option; the host reads selectedValue().
    std::function<void()> onChange;

    QStringList options() const { return options_; }
    // The shown text; else the first option; else "".
    QString selectedValue() const;
    // The position of the shown option (options may repeat a text); -1 when there are none.
    int selectedIndex() const;
    // Shows the option at `index`, else the first option.
    void selectIndex(int index);

    void setOptions(const QStringList& options, const std::optional<QString>& selected);
    // Shows `selected` when it is an option, else the first option.
    void applySelection(const std::optional<QString>& selected);

private:
    void desktopPick();

    QStringList options_;
    int selectedIndex_ = -1;
};
