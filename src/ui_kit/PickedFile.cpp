/*
 * Ties a temporary file's life to an object: destruction deletes it.
 */
#include "ui_kit/PickedFile.h"

#include <QFile>

PickedFile::PickedFile(const QString& path, const QString& originalName)
    : path_(path)
    , originalName_(originalName)
{
}

PickedFile::~PickedFile()
{
    QFile::remove(path_);
}
