#pragma once

#include "storage/ExamKind.h"

#include <QList>
#include <QPair>
#include <QString>

// Titles of the six built-in exam kinds and of the current class's own kinds.
// The own kinds are cached in memory; the cache may be read from any thread
// while another refreshes it.
class ExamKindCatalog {
public:
    ExamKindCatalog() = delete;

    // The built-in (code, title) pairs in picker order.
    static const QList<QPair<QString, QString>>& builtinTitles();

    // Reloads the current class's own kinds; any failure leaves an empty cache.
    static void refreshCustomCache();
    // Forgets the loaded own kinds, as at launch.
    static void resetCustomCache();

    // Reads the cache as it stands; never loads it.
    static QString title(const QString& code);
    // The own kinds for pickers, in ascending code order; no refresh.
    static QList<ExamKind> customKinds();
    // The kind whose title is the text as the stores keep names (without
    // invisible characters, trimmed); unknown titles give unit.
    static ExamKind match(const QString& title);
};
