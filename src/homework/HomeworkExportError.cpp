#include "homework/HomeworkExportError.h"

HomeworkExportError::HomeworkExportError(Case errorCase)
    : KivoraError(QStringLiteral("无法生成图片，请稍后重试"))
    , case_(errorCase)
{
}
