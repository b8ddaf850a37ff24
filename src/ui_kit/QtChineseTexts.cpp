/*
 * Loads two of Qt's catalogues as translators owned by the application, skipping one that is
 * missing.
 */
#include "ui_kit/QtChineseTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtChineseTexts {

bool install(QCoreApplication& app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool foundBase = false;
    for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            // Only qtbase counts: finding qtmultimedia alone still gives false, and missing it
            // does not undo a found qtbase.
            foundBase = foundBase || qstrcmp(catalogue, "qtbase") == 0;
        } else {
            delete translator;
        }
    }
    return foundBase;
}

} // namespace QtChineseTexts
