#pragma once

#include "shell/MacSidebarSection.h"

#include <QList>
#include <QScrollArea>
#include <functional>

class MacSidebarCell;

// The sections of the sidebar as a scrolling column of rows, shared by the
// sidebar and its compact menu.
class MacSidebarList : public QScrollArea {
    Q_OBJECT
public:
    enum class Mode { Sidebar, Menu };

    MacSidebarList(const QList<MacSidebarSection>& sections, Mode mode, QWidget* parent = nullptr);

    void setSelected(const FeatureDestination& selected);
    QList<MacSidebarCell*> cells() const { return cells_; }

    std::function<void(const FeatureDestination&)> onPick;

private:
    void bindCells();

    Mode mode_;
    FeatureDestination selected_ = FeatureDestination::home();
    QList<MacSidebarItem> items_;
    QList<MacSidebarCell*> cells_;
};
