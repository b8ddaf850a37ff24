#pragma once

#include "shell/HomeFeature.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class ToggleSwitch;

// One row of the feature settings: the feature's badge and title and the
// switch that shows or hides it on the workbench.
class HomeFeatureSettingCell : public QWidget {
    Q_OBJECT
public:
    explicit HomeFeatureSettingCell(QWidget* parent = nullptr);

    void bind(const std::optional<HomeFeature>& feature, bool visible);

    std::function<void(bool isOn)> onToggle;
    const QString& featureId() const { return featureId_; }
    QLabel* titleLabel() const { return titleLabel_; }
    ToggleSwitch* toggle() const { return toggle_; }

private:
    void toggleChanged();
    void applyTitleColor(bool visible);
    void refreshTitleColor();

    QString featureId_;
    QLabel* iconWrap_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    ToggleSwitch* toggle_ = nullptr;
    bool titleVisible_ = true;
};
