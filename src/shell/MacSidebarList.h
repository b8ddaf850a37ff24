#pragma once

#include "shell/MacSidebarSection.h"

#include <QList>
#include <QScrollArea>
#include <functional>

class MacSidebarCell;

// The sections of the sidebar as a scrolling column of rows, shared by the
// sidebar and its compact menu. For the keyboard the list is one Tab stop,
// the row the arrow keys reached last or else the selected one; Up, Down,
// Home and End move among the rows and Enter or Space opens the row that has
// the focus. A click opens a row without taking the keys into the list.
class MacSidebarList : public QScrollArea {
    Q_OBJECT
public:
    enum class Mode { Sidebar, Menu };

    MacSidebarList(const QList<MacSidebarSection>& sections, Mode mode, QWidget* parent = nullptr);

    void setSelected(const FeatureDestination& selected);
    // Whether the row of `destination` has the keys.
    bool keysOn(const FeatureDestination& destination) const;
    QList<MacSidebarCell*> cells() const { return cells_; }

    std::function<void(const FeatureDestination&)> onPick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindCells();
    void makeTabStop(const MacSidebarCell* stop);

    Mode mode_;
    FeatureDestination selected_ = FeatureDestination::home();
    QList<MacSidebarItem> items_;
    QList<MacSidebarCell*> cells_;
};
