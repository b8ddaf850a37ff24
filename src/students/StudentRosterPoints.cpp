/*
 * Reads the points board and words it for the roster and the student sheet. load() takes one copy
 * of totals, settings and pet titles, from which text() then builds each row without touching the
 * store, while sheetCells() asks the store afresh for a single student. Each read has its own
 * catch for KivoraError, so one failure costs only its own part of the display.
 */
#include "students/StudentRosterPoints.h"

#include "platform/KivoraError.h"
#include "points/PointPetStage.h"
#include "points/PointStore.h"
#include "points/PointTier.h"

namespace {

QString petLine(const QString& speciesTitle, qint64 points)
{
    return speciesTitle + QStringLiteral("·") + PointPetStage::from(points).title();
}

PointPetSpecies sheetSpecies(const QString& studentLocalId)
{
    PointStore& store = PointStore::shared();
    try {
        // Tries the student's own pet, then the class default, then the dragon; each failed read
        // moves on to the next.
        return store.resolvePet(studentLocalId).species;
    } catch (const KivoraError&) {
    }
    try {
        return store.settings().petSpecies;
    } catch (const KivoraError&) {
        return PointPetSpecies::Dragon;
    }
}

} // namespace

StudentRosterPoints StudentRosterPoints::load()
{
    PointStore& store = PointStore::shared();
    StudentRosterPoints points;
    try {
        points.totals = store.pointsMap();
    } catch (const KivoraError&) {
        points.totals.clear();
    }
    try {
        const PointSettings settings = store.settings();
        points.showPet = settings.showPet;
        points.showTier = settings.showTier;
        points.defaultPetTitle = settings.petSpecies.title();
    } catch (const KivoraError&) {
        // The totals read above are kept and both switches are still off, so a row shows the plain
        // total, such as \"30 分\".
        return points;
    }
    // The pet titles are read only when they will be shown.
    if (points.showPet) {
        try {
            const QHash<QString, PointPetSpecies> own = store.petSpeciesMap();
            for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
                points.ownPetTitles.insert(it.key(), it->title());
            }
        } catch (const KivoraError&) {
            points.ownPetTitles.clear();
        }
    }
    return points;
}

QString StudentRosterPoints::text(const QString& studentLocalId) const
{
    const qint64 total = totals.value(studentLocalId, 0);
    QString line = QString::number(total) + QStringLiteral(" 分");
    // The pet wins when both switches are on; the tier shows only with the pet off.
    if (showPet) {
        line += QStringLiteral(" · ") + petLine(ownPetTitles.value(studentLocalId, defaultPetTitle), total);
    } else if (showTier) {
        line += QStringLiteral(" · ") + PointTier::from(total).title();
    }
    return line;
}

StudentRosterPoints::SheetCells StudentRosterPoints::sheetCells(const QString& studentLocalId)
{
    qint64 total = 0;
    try {
        total = PointStore::shared().points(studentLocalId);
    } catch (const KivoraError&) {
        total = 0;
    }
    // After a failed read the tier and the pet's stage are those of 0 points, matching the \"0\"
    // in the first cell.
    return {QString::number(total), PointTier::from(total).title(), petLine(sheetSpecies(studentLocalId).title(), total)};
}
