#pragma once

#include "shell/FeatureDestination.h"

#include <QColor>
#include <QString>

// One row of the sidebar and of its compact menu.
struct MacSidebarItem {
    FeatureDestination destination;
    QString title;
    QString symbol;
    QColor tint;
};
