#pragma once

#include <QStringList>

// The file kinds a spreadsheet import's file picker offers.
namespace SpreadsheetImportTypes {

// MIME types in order: xlsx, xls, ods (refused with what to do when picked),
// comma-separated text, plain text, and the type of ".csv" when it is not
// already listed. Kinds the system does not know are left out.
QStringList contentTypes();

} // namespace SpreadsheetImportTypes
