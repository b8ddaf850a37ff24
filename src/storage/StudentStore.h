#pragma once

#include "storage/DatabaseSchema.h"
#include "storage/ExamKind.h"
#include "storage/Subject.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SQLiteDatabase;
enum class CommentKind;
struct ScoreExam;
struct AttendanceKind;
struct AttendanceKindDef;
struct AttendanceRecord;
struct BehaviorRecord;
enum class BehaviorKind;
struct StudentAggregate;
struct StudentBirthday;
struct StudentComment;
struct StudentCustomField;
struct StudentCustomValue;
struct StudentListItem;
struct StudentScore;
struct StudentScoreboard;

// The students of the current class with everything recorded about them. It
// also owns the schema migration.
class StudentStore {
public:
    static StudentStore& shared();

    static constexpr int schemaVersion = DatabaseSchema::version;

    // Creates and upgrades the schema; run at every launch after opening.
    void migrate();

    // The current class's own subjects and exam kinds as (code, name) pairs,
    // newest first.
    QList<QPair<QString, QString>> listCustomSubjects();
    QList<QPair<QString, QString>> listCustomExamKinds();
    // A name that already is a subject's or kind's title gives that one and
    // stores nothing; otherwise a new own subject or kind of the class.
    Subject addCustomSubject(const QString& name);
    ExamKind addCustomExamKind(const QString& name);

    // The roster of the current class.
    int studentCount();
    // Live students in student-number order; a keyword matches names, numbers,
    // the student's phone and any live guardian's name or phone, literally.
    QList<StudentListItem> list(const QString& keyword = QString());
    // The live student with that number (cleaned as numbers are stored).
    std::optional<QString> localId(const QString& studentNo);
    QList<StudentBirthday> listBirthdays();

    // One whole student of the current class; throws NotFound for a student of
    // another class or one marked deleted.
    StudentAggregate load(const QString& localId);
    // Validates and writes the profile, guardians, health, residence and custom
    // values in one transaction. Posts nothing: the caller posts
    // studentDataDidChange once it returns.
    void save(StudentAggregate aggregate);
    // Removes (never synced) or marks the student with every child row in one
    // transaction, then the photos of the student's own mistake records. Posts
    // nothing, like save().
    void deleteStudent(const QString& localId);

    // Removes a mistake record's photo files; installed by the mistake notebook.
    // Called after a deletion has committed, only with plain folder names.
    using MistakePhotoRemover = std::function<void(const QString& ownerId, const QString& recordId)>;
    static void setMistakePhotoRemover(MistakePhotoRemover remover);

    // The class's exams, newest day first (then the one updated last), each
    // with the count and average of its live scores.
    QList<ScoreExam> listExams();
    // A live exam of the class; throws NotFound otherwise.
    ScoreExam loadExam(const QString& localId);
    // Validates and inserts or updates one exam.
    void saveExam(const ScoreExam& exam);
    // Removes (never synced) or marks the exam with its scores.
    void deleteExam(const QString& localId);
    // The exam's live scores by student local id.
    QHash<QString, StudentScore> scoresMap(const QString& examLocalId);
    // Writes the exam's marks in one transaction: a value sets the student's
    // mark, a missing value removes it. One mark out of range writes nothing.
    void saveExamScores(const QString& examLocalId, const QHash<QString, std::optional<double>>& scores);
    // One student's scores, oldest exam first.
    QList<StudentScore> listScores(const QString& studentLocalId, bool includeDeleted);
    // Every live score of the class's live exams, oldest exam first.
    QList<StudentScore> listAllScores();
    // The same scores with only their exam, student and mark filled in (the
    // exam's fields shared with its record): a lean read for whole-class
    // summaries of years of scores.
    QList<StudentScore> listAllScoreMarks();
    // The same scores as percentages of their full marks (ScoreTrendStats),
    // by student and in no particular order: a lean read for summaries of a
    // whole class's years of scores.
    QHash<QString, QList<double>> scorePercentsByStudent();
    // The latest exam of every subject with each student's mark and total.
    StudentScoreboard scoreboard();

    // Student comments: one per student and kind.
    QList<StudentComment> listAllComments();
    // Each student's most recently updated comment of any kind.
    QHash<QString, StudentComment> latestCommentByStudent();
    std::optional<StudentComment> loadComment(const QString& studentLocalId, CommentKind kind);
    QList<StudentComment> listComments(const QString& studentLocalId);
    // Updates the student's comment of that kind, or inserts it; a blank title
    // becomes the kind's default title. Posts only when `notify` is set.
    void upsertComment(const QString& studentLocalId, CommentKind kind, const QString& title,
                       const QString& body, const QString& source, bool notify);
    // Writes a comment of the kind for every roster student (without
    // `overwrite` only for those who have none) through the installed comment
    // composer; returns how many were written.
    int generateComments(CommentKind kind, bool overwrite);

    // The class's own student columns.
    QList<StudentCustomField> listCustomFields();
    // Creates (no id, or an id no live column has) or renames a column.
    StudentCustomField saveCustomField(const std::optional<QString>& localId, const QString& title);
    // The column with that heading, created when missing; nothing for blank or
    // built-in headings.
    std::optional<StudentCustomField> ensureCustomField(const QString& title);
    // The same for several headings at once, by heading; all columns made
    // together or none.
    QHash<QString, StudentCustomField> ensureCustomFields(const QStringList& titles);
    // The headings of those that ensureCustomFields would make.
    QStringList newCustomFieldTitles(const QStringList& titles);
    // Removes or marks the column with its values in one transaction.
    void deleteCustomField(const StudentCustomField& field);
    QList<StudentCustomValue> listCustomValues(const QString& studentLocalId, bool includeDeleted);
    // Inside save()'s transaction: writes the values of live columns; `old` is
    // every stored value of the student, deleted ones included.
    void upsertCustomValuesLocked(const QList<StudentCustomValue>& values, const QString& studentLocalId,
                                  const QString& owner, qint64 now, const QList<StudentCustomValue>& old);
    // Lets the column preferences list, create, rename and delete custom
    // columns through this store. Done when the store is first used.
    void installCustomColumnSource();

    // The class's attendance kinds; a class that never had any gets the five
    // built-ins first. Every listing refills the cache for the class.
    QList<AttendanceKindDef> listAttendanceKinds();
    // The current class's live definition from memory, reloaded when the class
    // changed or a write emptied it; never fails.
    std::optional<AttendanceKindDef> cachedKindDef(const QString& code);
    // After the tables were replaced underneath the store (a backup restore).
    void forgetCachedAttendanceKinds();
    // The title `def` would be saved under, cleaned; throws what
    // saveAttendanceKind would refuse it with (blank, too long, another
    // kind's, no class), so that a name is refused before its colour is asked.
    QString checkedAttendanceKindTitle(const AttendanceKindDef& def);
    // Creates or updates a kind; a stored kind keeps its code and built-in flag.
    void saveAttendanceKind(const AttendanceKindDef& def);
    // Removes or marks the kind; the last live kind is kept. Marks keep its code.
    void deleteAttendanceKind(const AttendanceKindDef& def);
    // The five built-ins back with their titles, colours, order and ids.
    void restoreBuiltinAttendanceKinds();

    // Marks the student's day abnormal, reusing the day's row when there is
    // one; without a note an existing mark keeps its note.
    void markAbnormal(const QString& studentLocalId, const QString& date, const AttendanceKind& kind,
                      const std::optional<QString>& note = std::nullopt);
    // Removes (never synced) or marks the day's mark; nothing when there is none.
    void restoreNormal(const QString& studentLocalId, const QString& date);
    // A blank or missing note clears it.
    void updateAttendanceNote(const QString& localId, const std::optional<QString>& note);
    // The day's live marks by student id.
    QHash<QString, AttendanceRecord> attendanceMap(const QString& date);
    // Live marks of the class from `since` on (all when missing or empty),
    // oldest day first.
    QList<AttendanceRecord> listClassAttendance(const std::optional<QString>& since = std::nullopt);
    // The student's marks, newest day first.
    QList<AttendanceRecord> listAttendance(const QString& studentLocalId, bool includeDeleted);
    // Live marks from `since` on, counted per student.
    QHash<QString, int> attendanceIssueCountByStudent(const QString& since);
    // The class's kinds in list order, then kinds the marks carry that the
    // class no longer defines, in the order first met.
    QList<AttendanceKind> attendanceKindOrder(const QList<AttendanceRecord>& marks);

    // Behaviour notes of the current class.
    QList<BehaviorRecord> listBehaviors(const QString& studentLocalId, bool includeDeleted);
    QList<BehaviorRecord> listAllBehaviors();
    // The day's live notes by student, most recently changed first.
    QHash<QString, QList<BehaviorRecord>> behaviorsByStudent(const QString& date);
    void addBehavior(const QString& studentLocalId, const QString& date, BehaviorKind kind,
                     const QString& content);
    // A missing kind or content leaves it; the note is rewritten either way.
    void updateBehavior(const QString& localId, const std::optional<BehaviorKind>& kind,
                        const std::optional<QString>& content);
    // Nothing happens for an unknown or already deleted note.
    void deleteBehavior(const QString& localId);
    // Live discipline notes per student.
    QHash<QString, int> disciplineCountByStudent();

    StudentStore(const StudentStore&) = delete;
    StudentStore& operator=(const StudentStore&) = delete;

private:
    StudentStore();

    SQLiteDatabase& db_;
};
