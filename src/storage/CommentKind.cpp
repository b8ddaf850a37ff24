/*
 * Gives comment kinds their titles and maps free text back to a kind. Matching goes from exact
 * title or code to keywords and then to a default, so every text yields a kind.
 */
#include "storage/CommentKind.h"

#include "storage/TextCleanup.h"

QString commentKindTitle(CommentKind kind)
{
    static constexpr std::pair<CommentKind, const char*> titles[] = {
        {CommentKind::TermEnd, "期末评语"}, {CommentKind::Midterm, "期中评语"},
        {CommentKind::Conduct, "操行评语"}, {CommentKind::Progress, "进步寄语"},
        {CommentKind::Notice, "需关注"},
    };
    return caseText(titles, kind);
}

CommentKind matchCommentKind(const QString& text)
{
    const QString trimmed = TextCleanup::cleanedName(text);
    for (const CommentKind kind : allCases<CommentKind>()) {
        if (trimmed == commentKindTitle(kind) || trimmed == storedCode(kind)) {
            return kind;
        }
    }
    // The order of rows decides when several words occur: text with both 期末 and 进步 becomes
    // TermEnd, because its row comes first.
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
