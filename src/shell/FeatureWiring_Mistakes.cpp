#include "shell/FeatureWiringParts.h"

#include "mistakes/MistakePhotoStore.h"
#include "storage/StudentStore.h"

void FeatureWiring::wireMistakes()
{
    StudentStore::setMistakePhotoRemover(
        [](const QString& ownerId, const QString& recordId) { MistakePhotoStore::files().removeRecord(ownerId, recordId); });
}
