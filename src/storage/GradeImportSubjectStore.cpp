/*
 * Keeps the chosen grade import subjects in the user defaults under a key ending in the current
 * class id, so each class has its own selection. Reading falls back to the core subjects of the
 * preferred stage when the stored value is not usable.
 */
#include "storage/GradeImportSubjectStore.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/SubjectCatalog.h"

QString GradeImportSubjectStore::key()
{
    return QStringLiteral("kivora.grade.importSubjects.v2.") + ClassStore::shared().currentClassId();
}

QStringList GradeImportSubjectStore::defaultCodes(std::optional<SchoolStage> stage)
{
    SchoolStage chosen = stage.value_or(SubjectCatalog::preferredStage());
    if (chosen == SchoolStage::All) {
        chosen = SchoolStage::Junior;
    }
    const QStringList core = SubjectCatalog::coreSubjectCodes(chosen);
    QStringList codes;
    // Filtering the picker list by the core codes, not the reverse, is what gives the result
    // picker order.
    for (const Subject& subject : SubjectCatalog::pickerSubjects(chosen)) {
        if (core.contains(subject.code())) {
            codes.append(subject.code());
        }
    }
    return codes;
}

QStringList GradeImportSubjectStore::selectedCodes()
{
    const QVariant stored = UserDefaults::standard().value(key());
    if (stored.typeId() == QMetaType::QVariantList) {
        const QVariantList elements = stored.toList();
        const bool allTexts = std::all_of(elements.begin(), elements.end(),
                                          [](const QVariant& v) { return v.typeId() == QMetaType::QString; });
        // One element that is not text rejects the whole list. all_of is true for an empty list,
        // hence the second test.
        if (allTexts && !elements.isEmpty()) {
            return stored.toStringList();
        }
    }
    return defaultCodes();
}

void GradeImportSubjectStore::save(const QStringList& codes)
{
    UserDefaults::standard().setValue(key(), QVariant(codes));
}
