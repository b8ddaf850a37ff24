#pragma once

#include <QString>
#include <QtGlobal>

// One module of the feature catalogue: the title is how the rest of the system
// names the feature; the colours are 0xRRGGBB, drawn opaque in both appearances.
struct HomeFeature {
    QString id;
    QString title;
    QString symbol;
    quint32 bgHex = 0;
    quint32 fgHex = 0;

    bool operator==(const HomeFeature&) const = default;
};
