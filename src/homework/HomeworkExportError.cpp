/*
 * Gives the error its one user message, whichever case is passed.
 */
#include "homework/HomeworkExportError.h"

HomeworkExportError::HomeworkExportError(Case errorCase)
    : CaseError(errorCase, QStringLiteral("无法生成图片，请稍后重试"))
{
}
