#include "shell/FeatureWiringParts.h"

#include "mistakes/MistakePhotoStore.h"
#include "storage/StudentStore.h"

void FeatureWiring::wireMistakes()
{
    StudentStore::setMistakePhotoRemover(MistakePhotoStore::removeRecord);
}
