#pragma once

#include "spreadsheet/SheetImportConventions.h"

#include <QStringList>

// The sample row that the import template carries under its header. A sheet
// imported unchanged still holds it, and its number is the one a class's
// first student most likely has, so the import passes it over.
namespace StudentTemplateSample {

// Whether every cell of `cells`, read through the header `columns`, equals
// the template's sample of its column (empty under a column without one).
bool matches(const QStringList& cells, const SheetImportConventions::HeaderMap& columns);

} // namespace StudentTemplateSample
