#pragma once

#include "shell/HomeFeature.h"
#include "shell/HomeFeaturePref.h"

#include <QList>
#include <QString>
#include <optional>

// The fifteen feature modules and the teacher's choice of which of them the
// home grids show, in which order. Nothing is cached: every call reads the
// stored value again.
namespace HomeFeatureStore {

inline const QString didChange = QStringLiteral("kivora.homeFeaturesDidChange");
inline const QString storageKey = QStringLiteral("kivora.home.features");

const QList<HomeFeature>& catalog();
QList<HomeFeaturePref> defaultPrefs();
// The stored list with unknown and repeated ids dropped and missing modules
// appended visible, in catalogue order. Never writes.
QList<HomeFeaturePref> prefs();
QList<HomeFeature> visibleItems();
QList<HomeFeature> hiddenItems();
std::optional<HomeFeature> feature(const QString& id);

void save(const QList<HomeFeaturePref>& prefs);
void setVisible(const QString& id, bool visible);
// Stores the given ids in this order (with their own visibility), then every
// hidden module.
void applyVisibleOrder(const QStringList& ids);

} // namespace HomeFeatureStore
