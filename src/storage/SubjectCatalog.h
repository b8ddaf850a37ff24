#pragma once

#include "storage/SchoolStage.h"
#include "storage/Subject.h"

#include <QList>
#include <QString>
#include <QStringList>

// The 29 built-in subjects with their titles, colours, stages and other
// names, plus the current class's own subjects. The own subjects are cached
// in memory; the cache may be read from any thread while another refreshes it.
class SubjectCatalog {
public:
    SubjectCatalog() = delete;

    // Reloads the current class's own subjects; any failure leaves an empty cache.
    static void refreshCustomCache();
    // Forgets the loaded own subjects, as at launch.
    static void resetCustomCache();

    static QString title(const QString& code);
    // 0xRRGGBB.
    static quint32 colorHex(const QString& code);
    static SchoolStages stages(const QString& code);
    // What subject pickers offer for a stage filter: built-ins in table order,
    // then the class's own subjects.
    static QList<Subject> pickerSubjects(SchoolStage stage);
    static QStringList coreSubjectCodes(SchoolStage stage);
    // The subject meant by a typed or imported name (titles and other names,
    // compared after TextCleanup::compacted); unknown names give other.
    static Subject match(const QString& title);

    // The stage grade screens use, remembered per class.
    static SchoolStage preferredStage();
    static void setPreferredStage(SchoolStage stage);
    static QString preferredStageKey();

    // The stage whose default full score applies to the subject; never All or Custom.
    static SchoolStage effectiveStage(SchoolStage stage, const Subject& subject);
    static double defaultFullScore(const QString& code, SchoolStage stage);
    // The default full score at effectiveStage(stage, subject).
    static double defaultFullScore(const Subject& subject, SchoolStage stage);
    static QString defaultFullScoreHint(const Subject& subject, SchoolStage stage);
    static QString defaultFullScoreSummary(const QList<Subject>& subjects, SchoolStage stage);
};
