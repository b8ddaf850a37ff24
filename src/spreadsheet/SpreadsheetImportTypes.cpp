#include "spreadsheet/SpreadsheetImportTypes.h"

#include <QMimeDatabase>

namespace {

void appendKnown(QStringList& types, const QMimeType& type) {
    if (type.isValid() && !type.isDefault() && !types.contains(type.name())) {
        types.append(type.name());
    }
}

} // namespace

namespace SpreadsheetImportTypes {

QStringList contentTypes() {
    const QMimeDatabase db;
    QStringList types;
    appendKnown(types, db.mimeTypeForFile(QStringLiteral("sheet.xlsx"), QMimeDatabase::MatchExtension));
    appendKnown(types, db.mimeTypeForFile(QStringLiteral("sheet.xls"), QMimeDatabase::MatchExtension));
    appendKnown(types, db.mimeTypeForFile(QStringLiteral("sheet.ods"), QMimeDatabase::MatchExtension));
    appendKnown(types, db.mimeTypeForName(QStringLiteral("text/csv")));
    appendKnown(types, db.mimeTypeForName(QStringLiteral("text/plain")));
    appendKnown(types, db.mimeTypeForFile(QStringLiteral("sheet.csv"), QMimeDatabase::MatchExtension));
    return types;
}

} // namespace SpreadsheetImportTypes
