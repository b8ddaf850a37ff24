#pragma once

#include "storage/StoredCodes.h"

#include <QString>

// The kinds of student comments; a student has at most one of each.
enum class CommentKind { TermEnd, Midterm, Conduct, Progress, Notice };

template <> struct StoredCodes<CommentKind> {
    static constexpr std::pair<CommentKind, const char*> table[] = {
        {CommentKind::TermEnd, "term_end"}, {CommentKind::Midterm, "midterm"},
        {CommentKind::Conduct, "conduct"},  {CommentKind::Progress, "progress"},
        {CommentKind::Notice, "notice"},
    };
};

// "期末评语", "期中评语", "操行评语", "进步寄语", "需关注".
QString commentKindTitle(CommentKind kind);

// The kind a spreadsheet cell or picker names, never failing: the text as the
// stores keep names (without invisible characters, trimmed) as a title or a
// code, else the first of the words 期末, 期中, 操行, 品德, 进步, 关注, 改进
// that it contains, else the end-of-term kind.
CommentKind matchCommentKind(const QString& text);
