#include "grades/GradeSubjectHeader.h"

#include "grades/GradeSheetReading.h"

#include <QStringList>

std::optional<GradeSubjectHeader> GradeSubjectHeader::read(const QString& key,
                                                           GradeSheetReading::CatalogMatches& catalog)
{
    static const QString rawScore = QStringLiteral("原始分");
    // 赋分 and 等级 are converted from the score, ranks are counted from it:
    // none of them is a score the exam takes.
    static const QStringList derivedFigures = {QStringLiteral("赋分"), QStringLiteral("等级"),
                                               QStringLiteral("排名"), QStringLiteral("名次")};
    // The longest name first: 信息技术等级 is of 信息技术, not of 信息.
    for (qsizetype length = key.size() - 1; length > 0; --length) {
        const QString name = key.left(length);
        if (catalog.subject(name) == Subject::other()) {
            continue;
        }
        const QString rest = key.mid(length);
        if (rest == rawScore) {
            return GradeSubjectHeader{Role::rawScore, name};
        }
        for (const QString& figure : derivedFigures) {
            if (rest.contains(figure)) {
                return GradeSubjectHeader{Role::derivedFigure, name};
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}
