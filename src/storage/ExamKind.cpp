/*
 * Trims exam kind codes and lists the built-in kinds.
 */
#include "storage/ExamKind.h"

ExamKind::ExamKind(const QString& rawValue)
    : rawValue_(rawValue.trimmed())
{
    // Tested after trimming, so a code of spaces also becomes "unit".
    if (rawValue_.isEmpty()) {
        rawValue_ = QStringLiteral("unit");
    }
}

QList<ExamKind> ExamKind::builtins()
{
    return {quiz(), unit(), monthly(), midterm(), finalExam(), homework()};
}
