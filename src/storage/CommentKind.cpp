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

CommentKind matchCommentKind(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const CommentKind kind : allCases<CommentKind>()) {
        if (trimmed == commentKindTitle(kind) || trimmed == storedCode(kind)) {
            return kind;
        }
    }
    static const std::pair<const char16_t*, CommentKind> keywords[] = {
        {u"期末", CommentKind::TermEnd}, {u"期中", CommentKind::Midterm},  {u"操行", CommentKind::Conduct},
        {u"品德", CommentKind::Conduct}, {u"进步", CommentKind::Progress}, {u"关注", CommentKind::Notice},
        {u"改进", CommentKind::Notice},
    };
    for (const auto& [keyword, kind] : keywords) {
        if (trimmed.contains(QStringView(keyword))) {
            return kind;
        }
    }
    return CommentKind::TermEnd;
}
