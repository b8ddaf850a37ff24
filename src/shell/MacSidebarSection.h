#pragma once

#include "shell/MacSidebarItem.h"

#include <QList>
#include <QString>

// A group of sidebar rows; an empty title shows no header.
struct MacSidebarSection {
    QString title;
    QList<MacSidebarItem> items;
};
