#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

enum class CommentKind;
struct BehaviorRecord;
struct StudentCommentProfile;
struct StudentListItem;
struct StudentScore;

// Writes comment texts from a student's data. The comments feature installs
// its composer; until one is installed the store generates no comments.
class CommentComposer {
public:
    virtual ~CommentComposer();

    // The facts a comment is written from; `scores` in any order.
    virtual StudentCommentProfile profile(const StudentListItem& student, const QList<StudentScore>& scores,
                                          const QList<BehaviorRecord>& behaviors,
                                          int attendanceIssues) const = 0;
    // The comment text, never empty.
    virtual QString compose(const StudentCommentProfile& profile, CommentKind kind) const = 0;

    static void install(std::shared_ptr<const CommentComposer> composer);
    static std::shared_ptr<const CommentComposer> installed();

    // The school year and term of today and the kind's title, for example
    // "2025-2026学年第二学期期末评语" in March 2026.
    static QString defaultTitle(CommentKind kind);
    static QString defaultTitle(CommentKind kind, const QDate& today);
    // True when the title is the kind's default title of some term, as the
    // comment export writes it beside an empty comment.
    static bool isDefaultTitle(CommentKind kind, const QString& title);

    // Today in the local calendar; tests put another day in its place (an
    // empty function restores the clock).
    static QDate today();
};
