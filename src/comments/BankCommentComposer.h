#pragma once

#include "comments/CommentCategory.h"
#include "comments/CommentSnippet.h"
#include "storage/CommentComposer.h"

#include <optional>

// Writes comments from the sentence bank: one sentence per category that the
// kind calls for, chosen among those suiting the student's tags by a seed
// from the student's id and the kind, so a student keeps the same comment for
// the same data and bank, also after a restart.
class BankCommentComposer : public CommentComposer {
public:
    StudentCommentProfile profile(const StudentListItem& student, const QList<StudentScore>& scores,
                                  const QList<BehaviorRecord>& behaviors,
                                  int attendanceIssues) const override;
    // Reads the current class's bank once and composes from it.
    QString compose(const StudentCommentProfile& profile, CommentKind kind) const override;
    static QString compose(const StudentCommentProfile& profile, CommentKind kind,
                           const QList<CommentSnippet>& bank);

    // The sentence with "{name}", then "{ta的}" and "{ta}" put in for the student.
    static QString fill(const QString& sentence, const StudentCommentProfile& profile);

    // FNV-1a, 64 bits, over the UTF-8 bytes: the same in every run.
    static quint64 textHash(const QString& text);

    // Used when the bank offers no sentence for any slot.
    static QString fallbackSentence()
    {
        return QStringLiteral("{name}本学期整体表现平稳，希望{ta}继续努力，下学期更进一步。");
    }

private:
    static std::optional<CommentSnippet> pick(const QList<CommentSnippet>& bank, CommentCategory category,
                                              const CommentTagSet& tags, qint64 seed,
                                              const QSet<QString>& used);
};
