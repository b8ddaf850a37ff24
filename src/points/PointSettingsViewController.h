#pragma once

#include "points/PointRule.h"
#include "points/PointSettings.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <optional>

class PointSettingsRow;
class QScrollArea;
class QVBoxLayout;

// "积分设置": the board's display switches and the class's default pet, the
// point rules (add, edit, delete, restore the built-ins) and the semester reset.
class PointSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit PointSettingsViewController(QWidget* parent = nullptr);

    void reload();
    void addRuleTap();
    void editRule(const std::optional<PointRule>& rule);
    void pickSpecies();

    const PointSettings& settings() const { return settings_; }
    const QList<PointRule>& rules() const { return rules_; }

private:
    void load();
    void buildDisplaySection(QVBoxLayout* column);
    void buildRuleSection(QVBoxLayout* column);
    void buildSemesterSection(QVBoxLayout* column);
    PointSettingsRow* switchRow(const QString& objectName, const QString& title, const QString& detail, bool on,
                                void (*apply)(PointSettings&, bool));
    void saveSettingsCopy(const PointSettings& next);
    // A refusal shows over `prompt`, which keeps what was typed.
    bool saveRuleFromEditor(QWidget* prompt, const std::optional<PointRule>& rule, const QString& name,
                            const QString& value);
    void confirmRestore();
    void confirmReset();

    QList<PointRule> rules_;
    // The rows of the rules shown, by the rules' local ids.
    QHash<QString, QPointer<PointSettingsRow>> ruleRows_;
    PointSettings settings_;
    CoalescedReload reloader_;
    QScrollArea* scroll_ = nullptr;
};
