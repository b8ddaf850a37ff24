// Students' marks in the class's exams: entering them, listing them and the
// score board built from them.
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/ScoreExam.h"
#include "storage/ScoreRange.h"
#include "storage/ScoreRowReader.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentScore.h"
#include "storage/StudentScoreboard.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"

#include <QSet>

namespace {

// Shared by the upsert and the delete in writeMarkLocked; the SELECT texts below spell the table
// name out themselves.
const QString studentScoresTable = QStringLiteral("student_scores");

// Checks a whole sheet before saveExamScores opens its transaction, so one mark out of range stops
// the save with nothing written. A missing value means "remove this mark" and has no range to
// meet, so it is passed over. The refusal is built from the full score alone and doesn't say which
// student's mark failed.
void requireMarksInRange(const QHash<QString, std::optional<double>>& scores, double fullScore)
{
    for (const std::optional<double>& value : scores) {
        if (value && !ScoreRange::accepts(*value, fullScore)) {
            throw StudentStoreError::invalid(ScoreRange::refusal(fullScore));
        }
    }
}

// Inserts the score row or updates the stored one. Expects to run inside the caller's transaction,
// as writeMarkLocked does for saveExamScores.
void upsertScoreLocked(const StudentScore& score)
{
    // Static, so the statement is put together on the first call and reused for each later mark of
    // a sheet.
    static const QString sql = RecordSync::upsertSql(
        studentScoresTable,
        QStringList{"local_id", "server_id", "exam_local_id", "student_local_id", "owner_user_id", "score",
                    "comment"} +
            RecordSync::recordTailColumns(),
        {QStringLiteral("local_id"), QStringLiteral("server_id"), QStringLiteral("exam_local_id"),
         QStringLiteral("student_local_id"), QStringLiteral("owner_user_id")});
    // Values are matched to columns by position: these seven follow the order of the column list
    // above, and withRecordTail supplies those for recordTailColumns. A new column has to be added
    // at the same place in both lists.
    SQLiteBinds binds{SQLiteValue::text(score.localId),     SQLiteValue::opt(score.serverId),
                      SQLiteValue::text(score.examLocalId), SQLiteValue::text(score.studentLocalId),
                      SQLiteValue::text(score.ownerUserId), SQLiteValue::real(score.score),
                      SQLiteValue::opt(score.comment)};
    db().executeLocked(sql, withRecordTail(binds, score));
}

// One student's entry of a score sheet: a value sets the mark (rewriting the
// live one, even when unchanged), a missing value removes the live one.
void writeMarkLocked(const ScoreExam& exam, const QString& studentLocalId, const std::optional<double>& value,
                     const QHash<QString, StudentScore>& existing, qint64 now)
{
    const auto live = existing.constFind(studentLocalId);
    const bool hasLive = live != existing.constEnd();
    // With no value there are two cases: a live mark is deleted or marked as deleted by the sync
    // helper, and a student who had none is left alone, so no empty row is created.
    if (!value) {
        if (hasLive) {
            RecordSync::deleteOrMarkLocked(studentScoresTable, live->localId, storedSyncRowOf(*live), now);
        }
        return;
    }
    StudentScore score;
    std::optional<RecordSync::StoredSyncRow> stored;
    if (hasLive) {
        // Starting from a copy of the live row keeps its local id, server id and comment, so
        // changing a mark from 80 to 85 rewrites the same record instead of adding a second one.
        score = *live;
        // The row's earlier sync state goes into nextSyncFields below; for a new mark it stays
        // empty, which is how the two cases are told apart there.
        stored = storedSyncRowOf(*live);
    } else {
        score.localId = RecordSync::newLocalId();
        score.examLocalId = exam.localId;
        score.studentLocalId = studentLocalId;
        // The owner comes from the exam, which saveExamScores has already set to the current
        // class.
        score.ownerUserId = exam.ownerUserId;
    }
    score.score = *value;
    applySyncFields(score, RecordSync::nextSyncFields(stored, now));
    upsertScoreLocked(score);
}

// Common start of the score queries. The result ends in "WHERE ", so a caller must append at least
// one condition, using the aliases s for scores and e for exams. The join argument decides what
// happens to a score without an exam row: "LEFT JOIN" keeps it with null exam columns, "JOIN"
// drops it.
QString scoreSelect(const QString& join)
{
    return QStringLiteral("SELECT ") + ScoreRowReader::scoreTable().selectList() +
           QStringLiteral(" FROM student_scores s ") + join +
           QStringLiteral(" score_exams e ON e.local_id = s.exam_local_id WHERE ");
}

} // namespace

// Live marks of one exam keyed by student id, limited to the current class. A student without a
// mark has no entry, which writeMarkLocked reads as "nothing to rewrite or remove". Should two
// live rows name the same student, the one read last stays in the map.
QHash<QString, StudentScore> StudentStore::scoresMap(const QString& examLocalId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QHash<QString, StudentScore> scores;
    db().queryRows(scoreSelect(QStringLiteral("LEFT JOIN")) +
                       QStringLiteral("s.exam_local_id = ? AND s.owner_user_id = ? AND s.deleted_at IS NULL"),
                   {SQLiteValue::text(examLocalId), SQLiteValue::text(classId)},
                   [&scores](const SQLiteRow& row) {
                       StudentScore score = ScoreRowReader::scoreTable().read(row);
                       scores.insert(score.studentLocalId, score);
                   });
    return scores;
}

// Applies a sheet as a set of changes: students missing from the hash keep their marks, while
// those present with no value lose them. For example {A: 90, B: none} sets A, removes B's live
// mark if there is one, and leaves C untouched.
void StudentStore::saveExamScores(const QString& examLocalId,
                                  const QHash<QString, std::optional<double>>& scores)
{
    ScoreExam exam = loadExam(examLocalId);
    // New marks take their owner from this field, so they are filed under the class that scoresMap
    // and the listings filter by.
    exam.ownerUserId = ClassStore::shared().requireCurrentClassId();
    requireMarksInRange(scores, exam.fullScore);
    // One timestamp for the whole sheet, so marks saved together carry the same time.
    const qint64 now = RecordSync::nowMs();
    const QHash<QString, StudentScore> existing = scoresMap(examLocalId);
    db().transaction([&] {
        for (auto entry = scores.cbegin(); entry != scores.cend(); ++entry) {
            writeMarkLocked(exam, entry.key(), entry.value(), existing, now);
        }
    });
    // Posted after the transaction call returns, so observers that read again find the new marks.
    // An exception thrown above skips it; an empty sheet still posts.
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

// One student's scores in the current class, oldest exam first. With includeDeleted both deletion
// filters are dropped, so deleted scores and scores of deleted exams come back too.
QList<StudentScore> StudentStore::listScores(const QString& studentLocalId, bool includeDeleted)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QString sql = scoreSelect(QStringLiteral("LEFT JOIN")) +
                  QStringLiteral("s.student_local_id = ? AND s.owner_user_id = ?");
    if (!includeDeleted) {
        // A score whose exam row is gone still counts; a deleted exam hides it.
        sql += QStringLiteral(" AND s.deleted_at IS NULL AND IFNULL(e.deleted_at, 0) = 0");
    }
    // Scores without an exam date sort as the empty string, ahead of the dated ones; scores on
    // equal dates follow their creation time.
    sql += QStringLiteral(" ORDER BY IFNULL(e.exam_date, '') ASC, s.created_at ASC");
    return db().query(sql, {SQLiteValue::text(studentLocalId), SQLiteValue::text(classId)},
                      ScoreRowReader::scoreTable());
}

// Unlike listScores, the inner join leaves out scores whose exam row is gone. The order is by exam
// date, then by exam creation, so exams on one day keep a steady sequence.
QList<StudentScore> StudentStore::listAllScores()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return db().query(
        scoreSelect(QStringLiteral("JOIN")) +
            QStringLiteral("s.owner_user_id = ? AND s.deleted_at IS NULL AND e.deleted_at IS NULL "
                           "ORDER BY e.exam_date ASC, e.created_at ASC"),
        {SQLiteValue::text(classId)}, ScoreRowReader::scoreTable());
}

// Puts marks from exams with different full scores on a common scale. A null full_score is passed
// on as 100. The query has no ORDER BY, so callers can't take a student's list as being in date
// order, and a student without live marks has no entry at all.
QHash<QString, QList<double>> StudentStore::scorePercentsByStudent()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QHash<QString, QList<double>> percents;
    db().queryRows(QStringLiteral("SELECT s.student_local_id, s.score, COALESCE(e.full_score, 100) "
                                  "FROM student_scores s JOIN score_exams e ON e.local_id = s.exam_local_id "
                                  "WHERE s.owner_user_id = ? AND s.deleted_at IS NULL AND e.deleted_at IS NULL"),
                   {SQLiteValue::text(classId)}, [&percents](const SQLiteRow& row) {
                       percents[row.text(0)].append(ScoreTrendStats::percent(row.doubleValue(1), row.doubleValue(2)));
                   });
    return percents;
}

// A lighter way to list the class's live marks: exams are read once into a hash and each score row
// carries only three columns, with the exam's details filled in from the hash. The other fields of
// StudentScore, such as localId and comment, keep their defaults, so these entries are for reading
// and not for saving back.
QList<StudentScore> StudentStore::listAllScoreMarks()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The exams' own columns only: their counts and averages are not needed here.
    QHash<QString, ScoreExam> exams;
    db().queryRows(QStringLiteral("SELECT local_id, title, subject, exam_kind, exam_date, full_score FROM score_exams "
                                  "WHERE owner_user_id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::text(classId)}, [&exams](const SQLiteRow& row) {
                       ScoreExam exam;
                       exam.localId = row.text(0);
                       exam.title = row.text(1);
                       exam.subject = Subject(row.text(2));
                       exam.examKind = ExamKind(row.text(3));
                       exam.examDate = row.text(4);
                       exam.fullScore = row.doubleValue(5);
                       exams.insert(exam.localId, exam);
                   });
    // Each student's id is held once, however many scores carry it.
    QHash<QString, QString> studentIds;
    QList<StudentScore> scores;
    // Growing a list of 100,000 scores step by step would move it many times over.
    scores.reserve(db().query(QStringLiteral("SELECT COUNT(*) FROM student_scores WHERE owner_user_id = ? AND "
                                             "deleted_at IS NULL"),
                              {SQLiteValue::text(classId)}, mapFirstColumnInt)
                       .value(0));
    db().queryRows(QStringLiteral("SELECT s.exam_local_id, s.student_local_id, s.score "
                                  "FROM student_scores s JOIN score_exams e ON e.local_id = s.exam_local_id "
                                  "WHERE s.owner_user_id = ? AND s.deleted_at IS NULL AND e.deleted_at IS NULL "
                                  "ORDER BY e.exam_date ASC, e.created_at ASC"),
                   {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       const auto exam = exams.constFind(row.text(0));
                       // The join checks only that the exam isn't deleted, while the hash holds
                       // exams owned by the current class; a score whose exam fails that second
                       // test is skipped here.
                       if (exam == exams.cend()) {
                           return;
                       }
                       StudentScore score;
                       // Taking the id from the exam entry instead of the row lets all scores of
                       // an exam share one string buffer, as the title and date do.
                       score.examLocalId = exam->localId;
                       const QString student = row.text(1);
                       // On first sight the id is stored as its own value; later the earlier
                       // string is looked up, put back and returned. QString shares its data, so
                       // ten scores of one student point at one buffer and the nine other copies
                       // are released.
                       score.studentLocalId = *studentIds.insert(student, studentIds.value(student, student));
                       score.score = row.doubleValue(2);
                       score.examTitle = exam->title;
                       score.subject = exam->subject;
                       score.examKind = exam->examKind;
                       score.examDate = exam->examDate;
                       score.fullScore = exam->fullScore;
                       scores.append(std::move(score));
                   });
    return scores;
}

// Reads only what the board shows: the exams' days and subjects, then the
// marks of each subject's latest exam, so a class with years of scores stays
// quick to rank.
StudentScoreboard StudentStore::scoreboard()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    StudentScoreboard board;
    // Latest exam id -> its subject code; of two exams on one day the one
    // updated last comes first and counts.
    QHash<QString, QString> latestExams;
    QSet<QString> seenSubjects;
    db().queryRows(QStringLiteral("SELECT local_id, subject, exam_date FROM score_exams "
                                  "WHERE owner_user_id = ? AND deleted_at IS NULL "
                                  "ORDER BY exam_date DESC, updated_at DESC"),
                   {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                       // Rows arrive newest first, so the first row holds the class's latest exam
                       // date, whatever its subject.
                       if (!board.latestDate) {
                           board.latestDate = row.text(2);
                       }
                       // Going through Subject applies the trimming and the "other" rule, so codes
                       // that differ only in outer spaces count as one subject.
                       const Subject subject(row.text(1));
                       // Only the first row of a subject is taken. With rows math day 9, math day
                       // 5, english day 3, the board lists math then english and keeps the exams
                       // of days 9 and 3.
                       if (!seenSubjects.contains(subject.code())) {
                           seenSubjects.insert(subject.code());
                           board.subjects.append(subject);
                           latestExams.insert(row.text(0), subject.code());
                       }
                   });
    // Without exams there is nothing to rank, and the query below would get an empty IN list.
    if (latestExams.isEmpty()) {
        return board;
    }
    QStringList marks;
    // The class id is bound first because its placeholder precedes the IN list. Each exam then
    // adds one "?" and one bind together, keeping the counts equal; two exams give "?,?" and three
    // binds.
    SQLiteBinds binds{SQLiteValue::text(classId)};
    for (auto it = latestExams.constBegin(); it != latestExams.constEnd(); ++it) {
        marks.append(QStringLiteral("?"));
        binds.push_back(SQLiteValue::text(it.key()));
    }
    db().queryRows(QStringLiteral("SELECT exam_local_id, student_local_id, score FROM student_scores "
                                  "WHERE owner_user_id = ? AND deleted_at IS NULL AND exam_local_id IN (%1)")
                       .arg(marks.join(QLatin1Char(','))),
                   binds, [&](const SQLiteRow& row) {
                       const QString student = row.text(1);
                       const double score = row.doubleValue(2);
                       board.latestBySubject[latestExams.value(row.text(0))].insert(student, score);
                       // Totals add raw marks, not percentages: 120 in math and 95 in english make
                       // 215. A student with no mark in a subject's latest exam gets nothing for
                       // it, even if an older exam has one.
                       board.totalByStudent[student] += score;
                   });
    return board;
}
