/*
 * Reads a student's points, pet and ledger from the points store into a plain
 * StudentArchivePoints, and registers that reader and the write operations with
 * StudentArchiveSources. Each store read has its own try block, so a failure costs its own part of
 * the result and the rest still loads. Stage and tier are computed from the total, which therefore
 * has to be read before them.
 */
#include "students/StudentArchivePointSource.h"

#include "points/PointEntry.h"
#include "points/PointPetStage.h"
#include "points/PointRule.h"
#include "points/PointSettings.h"
#include "points/PointStore.h"
#include "points/PointTier.h"
#include "students/StudentArchiveSources.h"

namespace StudentArchivePointSource {

namespace {

std::optional<StudentArchivePoints::NextLevel> nextLevel(const std::optional<PointProgress>& progress)
{
    // No progress means no level to aim for; the empty result makes the summary lines leave out
    // the distance.
    if (!progress) {
        return std::nullopt;
    }
    return StudentArchivePoints::NextLevel{progress->remain, progress->nextTitle};
}

} // namespace

StudentArchivePoints read(const QString& studentLocalId)
{
    PointStore& store = PointStore::shared();
    StudentArchivePoints result;
    std::optional<PointSettings> settings;
    try {
        settings = store.settings();
    } catch (const std::exception&) {
    }
    // Tells a failed read apart from a class that has switched both pets and tiers off, since the
    // two flags are false in either case.
    result.settingsRead = settings.has_value();
    result.showPet = settings && settings->showPet;
    result.showTier = settings && settings->showTier;
    try {
        result.points = store.points(studentLocalId);
    } catch (const std::exception&) {
        result.points = 0;
    }
    // Set before the pet lookup, so that a throw there leaves the class's species, or the dragon
    // without settings, and customPet stays false.
    PointPetSpecies species = settings ? settings->petSpecies : PointPetSpecies(PointPetSpecies::Dragon);
    try {
        const PointStore::ResolvedPet pet = store.resolvePet(studentLocalId);
        species = pet.species;
        result.customPet = pet.custom;
    } catch (const std::exception&) {
    }
    result.petSpecies = species.rawValue();
    result.petSpeciesTitle = species.title();
    const PointPetStage stage = PointPetStage::from(result.points);
    result.stageTitle = stage.title();
    result.nextStage = nextLevel(stage.progress(result.points));
    // The tier lookup gets at least 0, so a total of -5 selects the tier for 0, while progress()
    // below still receives -5.
    const PointTier tier = PointTier::from(std::max<qint64>(result.points, 0));
    result.tierTitle = tier.title();
    result.nextTier = nextLevel(tier.progress(result.points));
    try {
        // The store returns its full list before the first entry is added, so a throw from it
        // leaves the ledger empty, not partly filled.
        for (const PointEntry& entry : store.listEntries(studentLocalId)) {
            result.entries << StudentArchivePoints::Entry{entry.title, entry.delta, entry.occurDate, entry.note};
        }
    } catch (const std::exception&) {
    }
    return result;
}

void install()
{
    StudentArchiveSources& sources = StudentArchiveSources::shared();
    sources.points = &read;
    // Unlike read(), this hook and the write hooks below catch nothing, so store errors reach
    // whoever calls them.
    sources.pointRules = [] {
        QList<StudentArchiveSources::PointRule> rules;
        for (const PointRule& rule : PointStore::shared().listRules()) {
            rules << StudentArchiveSources::PointRule{rule.localId, rule.title, rule.delta};
        }
        return rules;
    };
    sources.applyPoints = [](const QString& studentLocalId, const QString& title, qint64 delta,
                             const std::optional<QString>& ruleLocalId) {
        PointStore::shared().apply(studentLocalId, title, delta, ruleLocalId);
    };
    sources.setPetSpecies = [](const QString& studentLocalId, const QString& species) {
        // The archive passes the species as its stored text, converted here; the store takes the
        // species first and the student second.
        PointStore::shared().setPetSpecies(PointPetSpecies::fromStored(species), studentLocalId);
    };
    sources.clearPetSpecies = [](const QString& studentLocalId) { PointStore::shared().clearPetSpecies(studentLocalId); };
}

} // namespace StudentArchivePointSource
