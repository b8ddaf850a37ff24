#pragma once

#include "ui_kit/ViewController.h"
#include "widget_shared/OstrelWidgetPrefs.h"

class QVBoxLayout;
class WidgetModuleList;

// "桌面小组件": how to add the widget, and its mode, layout and modules. Every
// change is saved at once and the widget republished.
class WidgetSettingsViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString addGuideSeenKey = QStringLiteral("kivora.widget.addGuideSeen");

    explicit WidgetSettingsViewController(QWidget* parent = nullptr);

    const OstrelWidgetPrefs& prefs() const { return prefs_; }

    void selectMode(OstrelWidgetMode mode);
    void selectLayout(OstrelWidgetLayout layout);
    void toggleModule(int row, bool visible);
    // Moves a module row; `to` beyond the list lands on the last place.
    void moveModule(int from, int to);
    void restoreTap();
    WidgetModuleList* moduleList() const { return moduleList_; }

    void viewWillDisappear() override;

private:
    void buildUI();
    void rebuildChoices();
    void rebuildModules();
    void saveAndPublish();
    void showFirstVisitHintIfNeeded();

    OstrelWidgetPrefs prefs_;
    QVBoxLayout* modeRows_ = nullptr;
    QVBoxLayout* layoutRows_ = nullptr;
    WidgetModuleList* moduleList_ = nullptr;
};
