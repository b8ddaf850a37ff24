#pragma once

#include "storage/GuardianRelation.h"

#include <QList>
#include <QPair>
#include <QString>

// Titles of the guardian relations, and the custom relations met during this
// run (remembered in memory only, shared by all classes) so pickers can offer
// them again. Safe to use from any thread.
class GuardianRelationCatalog {
public:
    GuardianRelationCatalog() = delete;

    // The (code, title) rows in order; two older snake-case spellings of the
    // maternal grandparents are accepted too.
    static const QList<QPair<QString, QString>>& builtinTitles();

    static QString title(const QString& rawValue);
    // Titles and codes give the built-in relation; any other text is
    // remembered and becomes a custom relation. The text is taken as the
    // stores keep names: without invisible characters, trimmed.
    static GuardianRelation match(const QString& title);
    static void remember(const QString& rawValue);
    // The seven built-ins, then the remembered custom relations in order.
    static QList<GuardianRelation> pickerRelations();
    // Throws StudentStoreError (Invalid) for an empty or over-long name.
    static GuardianRelation addCustom(const QString& name);

    // Forgets the remembered relations, as at launch.
    static void forgetRemembered();
};
