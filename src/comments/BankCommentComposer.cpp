/*
 * Turns a student's scores, behavior records and attendance into a written comment. profile()
 * condenses the data into counts, an average and a trend; compose() derives tags from that
 * profile, lets the kind and tags decide a sequence of categories, and picks one bank sentence for
 * each slot. The picked sentences are filled in and joined in sequence order. Nothing is kept
 * between calls, so the result depends on the profile, the kind and the bank, including the bank's
 * order.
 */
#include "comments/BankCommentComposer.h"

#include "comments/CommentBank.h"
#include "comments/CommentProfile.h"
#include "storage/BehaviorRecord.h"
#include "storage/CommentKind.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentCommentProfile.h"
#include "storage/StudentScore.h"

#include <algorithm>

namespace {

// Slots of one comment step their seeds apart by this much.
constexpr qint64 kSlotSeedStep = 17;

using enum CommentCategory;

// The order of the result is the order of the sentences in the comment. A midterm comment with
// HomeworkGood and one progress record, but no attendance or trend tag, gives Opening, Study,
// Classroom, Homework, Progress, Character, Closing. A kind without a case here would give an
// empty sequence, and compose() would use the fallback sentence.
QList<CommentCategory> categorySequence(CommentKind kind, const CommentTagSet& tags,
                                        const StudentCommentProfile& profile)
{
    const auto has = [&](CommentTag tag) { return tags.contains(tag); };
    QList<CommentCategory> sequence;
    switch (kind) {
    case CommentKind::TermEnd:
    case CommentKind::Midterm:
        sequence = {Opening, Study, Classroom};
        if (has(CommentTag::HomeworkNeed) || has(CommentTag::HomeworkGood)) {
            sequence << Homework;
        }
        if (has(CommentTag::AttendanceIssue)) {
            sequence << Attendance;
        }
        if (has(CommentTag::TrendUp) || has(CommentTag::TrendDown) || profile.progressCount > 0) {
            sequence << Progress;
        }
        sequence << Character << Closing;
        break;
    case CommentKind::Conduct:
        sequence = {Opening, Conduct, Character};
        if (has(CommentTag::AttendanceIssue)) {
            sequence << Attendance;
        }
        sequence << Closing;
        break;
    case CommentKind::Progress:
        sequence = {Opening, Progress, Study, Closing};
        break;
    case CommentKind::Notice:
        sequence = {Opening, Concern};
        if (has(CommentTag::AcademicWeak) || has(CommentTag::AcademicAverage)) {
            sequence << Study;
        }
        if (has(CommentTag::HomeworkNeed)) {
            sequence << Homework;
        }
        if (has(CommentTag::AttendanceIssue)) {
            sequence << Attendance;
        }
        sequence << Closing;
        break;
    }
    return sequence;
}

// Seeds wrap around in 64 bits like the platform's integer hash arithmetic.
qint64 wrappingSeed(quint64 value)
{
    // Values of 2^63 and above come out negative, which pick() allows for when it turns the seed
    // into an index.
    return static_cast<qint64>(value);
}

// A sentence without tags suits every student; otherwise one shared tag is enough.
bool suits(const CommentSnippet& snippet, const CommentTagSet& tags)
{
    return snippet.tags.isEmpty() || snippet.tags.intersects(tags);
}

} // namespace

StudentCommentProfile BankCommentComposer::profile(const StudentListItem& student,
                                                   const QList<StudentScore>& scores,
                                                   const QList<BehaviorRecord>& behaviors,
                                                   int attendanceIssues) const
{
    QList<StudentScore> ordered = scores;
    // Works on a copy, as the caller's list is const. Creation time decides between exams on the
    // same date.
    std::stable_sort(ordered.begin(), ordered.end(), [](const StudentScore& a, const StudentScore& b) {
        if (a.examDate != b.examDate) {
            return a.examDate < b.examDate;
        }
        return a.createdAt < b.createdAt;
    });
    StudentCommentProfile result;
    result.student = student;
    if (const std::optional<ScoreTrendStats> stats = ScoreTrendStats::from(ordered)) {
        result.average = stats->average;
        // The trend needs two values: latest 88 and previous 80 give +8. With fewer, trendDelta
        // stays as it was initialized.
        if (stats->latest && stats->previous) {
            result.trendDelta = *stats->latest - *stats->previous;
        }
    }
    result.examCount = static_cast<int>(scores.size());
    for (const BehaviorRecord& record : behaviors) {
        switch (record.kind) {
        // Duty counts as praise, while Other below changes no count.
        case BehaviorKind::Praise:
        case BehaviorKind::Duty:
            ++result.praiseCount;
            break;
        case BehaviorKind::Discipline:
            ++result.disciplineCount;
            break;
        case BehaviorKind::Homework:
            ++result.homeworkIssueCount;
            break;
        case BehaviorKind::Progress:
            ++result.progressCount;
            break;
        case BehaviorKind::Other:
            break;
        }
    }
    result.attendanceIssues = attendanceIssues;
    return result;
}

QString BankCommentComposer::compose(const StudentCommentProfile& profile, CommentKind kind) const
{
    return compose(profile, kind, CommentBank::snippets());
}

QString BankCommentComposer::compose(const StudentCommentProfile& profile, CommentKind kind,
                                     const QList<CommentSnippet>& bank)
{
    const CommentTagSet tags = CommentProfile::tags(profile);
    // Unsigned arithmetic wraps without undefined behavior. Changing the factor or the hash would
    // give students different sentences for unchanged data.
    const quint64 base = textHash(profile.student.localId) * 31u + textHash(storedCode(kind));
    QSet<QString> used;
    QString body;
    const QList<CommentCategory> sequence = categorySequence(kind, tags, profile);
    for (qsizetype slot = 0; slot < sequence.size(); ++slot) {
        // The seed follows the slot number, adding 0, 17, 34 and so on, so a slot that finds no
        // sentence does not shift the seeds after it.
        const qint64 seed = wrappingSeed(base + static_cast<quint64>(kSlotSeedStep * slot));
        if (const std::optional<CommentSnippet> chosen = pick(bank, sequence[slot], tags, seed, used)) {
            // Remembers the text before it is filled, because pick() compares unfilled bank texts.
            used.insert(chosen->text);
            body += fill(chosen->text, profile);
        }
    }
    return body.isEmpty() ? fill(fallbackSentence(), profile) : body;
}

std::optional<CommentSnippet> BankCommentComposer::pick(const QList<CommentSnippet>& bank,
                                                        CommentCategory category, const CommentTagSet& tags,
                                                        qint64 seed, const QSet<QString>& used)
{
    const QString categoryId = storedCode(category);
    QList<CommentSnippet> candidates;
    QList<CommentSnippet> preferred;
    for (const CommentSnippet& snippet : bank) {
        if (snippet.categoryId != categoryId || used.contains(snippet.text)) {
            continue;
        }
        candidates.append(snippet);
        if (suits(snippet, tags)) {
            preferred.append(snippet);
        }
    }
    // When no sentence suits the tags, the whole category is used, so the slot is still filled.
    const QList<CommentSnippet>& choices = preferred.isEmpty() ? candidates : preferred;
    if (choices.isEmpty()) {
        return std::nullopt;
    }
    const qint64 n = choices.size();
    // The remainder takes the sign of the seed in C++. With seed -7 and n 5 it is -2; adding 5
    // gives 3, a valid index. The empty check above keeps n from being zero.
    return choices.at(((seed % n) + n) % n);
}

QString BankCommentComposer::fill(const QString& sentence, const StudentCommentProfile& profile)
{
    // Any gender value other than Female gets the male pronouns.
    const bool female = profile.student.gender == Gender::Female;
    QString filled = sentence;
    filled.replace(QStringLiteral("{name}"), profile.student.name);
    filled.replace(QStringLiteral("{ta的}"), female ? QStringLiteral("她的") : QStringLiteral("他的"));
    filled.replace(QStringLiteral("{ta}"), female ? QStringLiteral("她") : QStringLiteral("他"));
    return filled;
}

quint64 BankCommentComposer::textHash(const QString& text)
{
    quint64 hash = 14695981039346656037ull;
    for (const char byte : text.toUtf8()) {
        // The cast matters where char is signed: bytes of Chinese text are above 127 and would
        // otherwise be sign-extended, giving another hash on such platforms.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}
