#pragma once

#include "shell/MacSidebarSection.h"
#include "ui_kit/ViewController.h"

#include <functional>

class MacSidebarList;

// The sidebar's rows as a sheet, for windows too narrow for the sidebar.
// Dismissing the sheet and opening the pick are the caller's.
class MacSidebarMenuController : public ViewController {
    Q_OBJECT
public:
    MacSidebarMenuController(const QList<MacSidebarSection>& sections, const FeatureDestination& selected,
                             std::function<void(const FeatureDestination&)> onPick, QWidget* parent = nullptr);

    MacSidebarList* list() const { return list_; }

private:
    MacSidebarList* list_ = nullptr;
};
