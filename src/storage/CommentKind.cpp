#include "storage/CommentKind.h"

QString commentKindTitle(CommentKind kind)
{
    switch (kind) {
    case CommentKind::TermEnd:
        return QStringLiteral("期末评语");
    case CommentKind::Midterm:
        return QStringLiteral("期中评语");
    case CommentKind::Conduct:
        return QStringLiteral("操行评语");
    case CommentKind::Progress:
        return QStringLiteral("进步寄语");
    case CommentKind::Notice:
        return QStringLiteral("需关注");
    }
    return {};
}
