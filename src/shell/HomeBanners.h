#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One page of the phone home's carousel: the feature it introduces and opens.
struct HomeBannerItem {
    QString title;
    // The fixed line, shown when no live status applies.
    QString subtitle;
    quint32 bg = 0;
    // The router title a click opens; the banner shows while that feature does.
    QString featureTitle;
};

// The carousel's sixteen banners and the lines they show.
namespace HomeBanners {

const QList<HomeBannerItem>& all();
// The banners of the visible features, in table order; the to-do banner always.
QList<HomeBannerItem> displayed(const QStringList& visibleFeatureTitles);
// The live line of the banner's feature from WorkbenchStatusSources, or the
// banner's own line when the feature has none to give.
QString subtitle(const HomeBannerItem& banner);

} // namespace HomeBanners
