#pragma once

#include "shell/FeatureDestination.h"
#include "shell/MacSidebarSection.h"
#include "ui_kit/ViewController.h"

#include <functional>

class MacSidebarList;
class QLabel;

// The left pane of the main window: the program's icon and name, the current
// class, and every feature of the catalogue whatever the workbench hides.
class MacSidebarController : public ViewController {
    Q_OBJECT
public:
    explicit MacSidebarController(QWidget* parent = nullptr);

    // The fixed sections: 工作台, 待办 and 学生, then 班务, then 账户.
    static QList<MacSidebarSection> makeSections();

    const QList<MacSidebarSection>& sections() const { return sections_; }
    const FeatureDestination& selected() const { return selected_; }
    void select(const FeatureDestination& destination);
    void reloadClass();
    MacSidebarList* list() const { return list_; }

    // Called with the tapped row's destination; the selection moves only when
    // the root layout calls select().
    std::function<void(const FeatureDestination&)> onSelect;

private:
    QWidget* buildHeader();

    QLabel* classTitle_ = nullptr;
    QLabel* classCaption_ = nullptr;
    QList<MacSidebarSection> sections_;
    FeatureDestination selected_ = FeatureDestination::home();
    MacSidebarList* list_ = nullptr;
};
