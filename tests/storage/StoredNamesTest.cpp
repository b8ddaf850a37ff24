/*
 * Checks that text typed or pasted into the stores is kept without characters that show nothing.
 * One table pairs database columns with a lambda that writes a given text through the owning
 * store; the first test dirties a plain name, saves it that way and reads the newest row back with
 * plain SQL. The second test plants a dirty title in a kept row and expects a clean copy to be
 * refused as a duplicate. The third does the same kind of round trip for optional notes, where a
 * text of marks alone has to end up as NULL.
 */
#include "storage/StoredNames.h"

#include "InvisibleCharacters.h"
#include "StudentStoreFixture.h"
#include "class_building/ClassCommitteeMember.h"
#include "class_building/SceneryRecord.h"
#include "class_building/SceneryStore.h"
#include "comments/CommentBankStore.h"
#include "countdowns/CountdownRecord.h"
#include "countdowns/CountdownStore.h"
#include "duty/DutyGroup.h"
#include "duty/DutyRole.h"
#include "duty/DutyStore.h"
#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkStatus.h"
#include "homework/HomeworkStore.h"
#include "points/PointRule.h"
#include "points/PointStore.h"
#include "seating/SeatingStore.h"
#include "storage/AttendanceKindDef.h"
#include "storage/RecordSync.h"
#include "storage/ScoreExam.h"
#include "storage/Subject.h"
#include "timetable/TimetableStore.h"
#include "todos/TeacherTodo.h"
#include "todos/TodoStore.h"
#include "worklog/WorkLogRecord.h"
#include "worklog/WorkLogStore.h"

#include <functional>

namespace {

// One column to test, with the text expected back after a dirty version of it is saved. `plain`
// must hold visible text: the later comparison tells a missing row from a good one only because
// `plain` is not empty.
struct NamedColumn {
    const char* table;
    const char* column;
    QString plain;
    // Must write through the store and leave the new row as the newest in `table`, because the
    // test reads back the row with the highest rowid. `classId` is unused by the lambdas whose
    // store call takes no class.
    std::function<void(const QString& classId, const QString& text)> save;
};

// Gives each call its own code by joining "c_" to the first eight characters of a fresh local id,
// so saving several kinds in one test does not reuse a code and the title is what the duplicate
// check has to catch.
AttendanceKindDef attendanceKind(const QString& title)
{
    AttendanceKindDef def;
    def.localId = RecordSync::newLocalId();
    def.code = QStringLiteral("c_") + def.localId.left(8);
    def.title = title;
    def.colorHex = 0xEC4899;
    return def;
}

// Saves a whole student aggregate so that the name, number, guardian name or relation can carry
// the text under test. The guardian, health and residence records are built from
// `profile.localId`, so the profile has to come first.
void saveStudent(const QString& classId, const QString& name, const QString& number,
                 const QString& guardianName = QString(), const QString& relation = QString())
{
    StudentProfile profile = StudentProfile::blank(classId);
    profile.name = name;
    profile.studentNo = number;
    QList<GuardianRecord> guardians;
    // An empty guardian name means no guardian row at all. A relation passed without a name is
    // therefore dropped, and a caller that tests the relation has to pass a name too.
    if (!guardianName.isEmpty()) {
        GuardianRecord guardian = GuardianRecord::blank(profile.localId, 0);
        guardian.name = guardianName;
        guardian.phone = QStringLiteral("13800000000");
        guardian.relation = GuardianRelation(relation);
        guardians.append(guardian);
    }
    StudentStore::shared().save(StudentAggregate{profile,
                                                 guardians,
                                                 HealthRecord::blank(profile.localId),
                                                 ResidenceRecord::blank(profile.localId),
                                                 {},
                                                 {},
                                                 {},
                                                 {}});
}

// The list is built on the first call and then shared. Its lambdas capture nothing and take the
// class id as an argument, so no fixture state outlives a test. To cover a new column, add an
// entry with its table, column, plain text and a lambda that saves through the store.
const QList<NamedColumn>& namedColumns()
{
    static const QList<NamedColumn> columns{
        {"school_classes", "name", "默认班级",
         [](const QString&, const QString& text) {
             SchoolClass schoolClass = SchoolClass::blank();
             schoolClass.name = text;
             ClassStore::shared().save(schoolClass);
         }},
        {"students", "name", "王芳",
         [](const QString& classId, const QString& text) {
             // The fixed student numbers in this table differ ("1", "g1", "g2", "p1", next to the
             // tested "old000005"), since the entries run one after another against the same
             // database.
             saveStudent(classId, text, QStringLiteral("1"));
         }},
        {"students", "student_no", "old000005",
         [](const QString& classId, const QString& text) {
             saveStudent(classId, QStringLiteral("王芳"), text);
         }},
        {"student_guardians", "name", "王强",
         [](const QString& classId, const QString& text) {
             saveStudent(classId, QStringLiteral("周杰"), QStringLiteral("g1"), text, QStringLiteral("舅舅"));
         }},
        {"student_guardians", "relation", "舅舅",
         [](const QString& classId, const QString& text) {
             // The guardian's name stays fixed and visible here, because `saveStudent` adds the
             // guardian row only for a name that is not empty. Just the relation carries the dirty
             // text.
             saveStudent(classId, QStringLiteral("吴敏"), QStringLiteral("g2"), QStringLiteral("王强"), text);
         }},
        {"score_exams", "title", "期中考试",
         [](const QString& classId, const QString& text) {
             ScoreExam exam = ScoreExam::blank(classId);
             exam.title = text;
             StudentStore::shared().saveExam(exam);
         }},
        {"attendance_kinds", "title", "早到",
         [](const QString&, const QString& text) {
             StudentStore::shared().saveAttendanceKind(attendanceKind(text));
         }},
        {"student_custom_fields", "title", "特长",
         [](const QString&, const QString& text) {
             // `std::nullopt` in place of an id asks for a new column rather than a rename, so a
             // fresh row is there to read back.
             StudentStore::shared().saveCustomField(std::nullopt, text);
         }},
        {"grade_custom_subjects", "name", "书法",
         [](const QString&, const QString& text) { StudentStore::shared().addCustomSubject(text); }},
        {"teacher_todos", "title", "交周报",
         [](const QString& classId, const QString& text) {
             TeacherTodo todo = TeacherTodo::blank(classId);
             todo.title = text;
             TodoStore::shared().save(todo);
         }},
        {"comment_bank_categories", "title", "习惯",
         [](const QString&, const QString& text) { CommentBankStore::shared().addCategory(text); }},
        {"work_logs", "title", "家访",
         [](const QString& classId, const QString& text) {
             WorkLogRecord record = WorkLogRecord::blank(classId, QStringLiteral("other"));
             record.title = text;
             WorkLogStore::shared().save(record);
         }},
        {"duty_groups", "title", "第一组",
         [](const QString& classId, const QString& text) {
             DutyStore::shared().saveGroup(DutyGroup::blank(classId, text, 0));
         }},
        {"duty_roles", "title", "擦黑板",
         [](const QString& classId, const QString& text) {
             DutyRole role;
             role.localId = RecordSync::newLocalId();
             // The role is filled in by hand, so it needs its own id and the class as owner before
             // it is saved.
             role.ownerUserId = classId;
             role.title = text;
             DutyStore::shared().saveRole(role);
         }},
        {"point_rules", "title", "按时交作业",
         [](const QString&, const QString& text) {
             PointRule rule;
             rule.title = text;
             rule.delta = 1;
             PointStore::shared().saveRule(rule);
         }},
        {"point_entries", "title", "上课发言",
         [](const QString& classId, const QString& text) {
             // A point entry hangs on a student, so one is saved first and then looked up by name
             // to get its id. 李雷 is used for no other student in this table, which keeps the first
             // hit the right one.
             saveStudent(classId, QStringLiteral("李雷"), QStringLiteral("p1"));
             const QString student = StudentStore::shared().list(QStringLiteral("李雷")).value(0).localId;
             PointStore::shared().apply(student, text, 1, std::nullopt, std::nullopt);
         }},
        {"seating_charts", "title", "开学",
         [](const QString&, const QString& text) { SeatingStore::shared().snapshotHistory(text); }},
        {"timetable_boards", "title", "单周课表",
         [](const QString&, const QString& text) { TimetableStore::shared().createCustomBoard(text); }},
        {"timetable_periods", "title", "早读",
         [](const QString&, const QString& text) {
             TimetableStore::shared().addPeriod(text, QStringLiteral("06:50"), QStringLiteral("07:20"),
                                                QString(), 0);
         }},
        {"homework_assignments", "title", "练习册",
         [](const QString& classId, const QString& text) {
             HomeworkStore::shared().saveAssignment(
                 HomeworkAssignment::blank(classId, Subject::math(), text));
         }},
        {"countdown_records", "title", "期末考试",
         [](const QString& classId, const QString& text) {
             CountdownRecord record = CountdownRecord::blank(classId, CountdownKind::Exam);
             record.title = text;
             record.targetDate = QStringLiteral("2027-01-15");
             CountdownStore::shared().save(record);
         }},
        {"scenery_records", "title", "运动会",
         [](const QString& classId, const QString& text) {
             SceneryRecord record = SceneryRecord::blank(classId, SceneryAlbum::Activity);
             record.title = text;
             SceneryStore::shared().save(record);
         }},
        {"class_committee", "name", "李雷",
         [](const QString&, const QString& text) {
             ClassCommitteeMember member;
             member.localId = RecordSync::newLocalId();
             member.name = text;
             SceneryStore::shared().saveCommittee(member);
         }},
        {"class_committee", "role_title", "图书管理员",
         [](const QString&, const QString& text) {
             ClassCommitteeMember member;
             member.localId = RecordSync::newLocalId();
             // Together with the entry above, this covers the two text columns of the committee
             // table. Here the name is fixed and the title is typed freely under the role `Other`;
             // above, the role keeps its default and the name carries the text.
             member.role = ClassCommitteeRole::Other;
             member.roleTitle = text;
             member.name = QStringLiteral("李雷");
             SceneryStore::shared().saveCommittee(member);
         }},
    };
    return columns;
}

} // namespace

using StoredNamesTest = StudentStoreFixture;

// Whatever hands a name over, the store keeps it without the characters that
// show nothing, and a restored row gets the same clean-up for that column.
TEST_F(StoredNamesTest, EveryStoreKeepsNamesWithoutInvisibleCharacters)
{
    // All columns run in one test body, so the label with table and column is what tells which
    // entry failed. The expectations do not stop the loop, and the remaining columns are still
    // checked.
    for (const NamedColumn& named : namedColumns()) {
        const QString dirty = InvisibleCharacters::scattered(named.plain);
        const std::string label = std::string(named.table) + "." + named.column;
        // An empty message stands for a save that went through. Invisible characters are to be
        // dropped quietly, not reported to the teacher as an error.
        EXPECT_EQ(messageOf([&] { named.save(classId, dirty); }), "") << label;
        // Reads the column with plain SQL, so a clean-up done while loading a record could not
        // hide marks left in the row. Table and column names cannot be bound as SQL parameters,
        // which is why they are put in with `arg`; both come from the fixed table above.
        const QList<QString> stored = db().query(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(named.column, named.table),
            {}, [](const SQLiteRow& row) { return row.text(0); });
        // If the save wrote no row to an empty table, `value(0)` gives a null string. That differs
        // from the visible plain name, so the check fails instead of passing unnoticed.
        EXPECT_EQ(stored.value(0), named.plain) << label;
        // Asks the shared clean-up directly for the same table and column. The store's own path
        // and this one have to agree, or a restored row would differ from one typed in.
        EXPECT_EQ(StoredNames::cleaned(named.table, named.column, dirty), named.plain) << label;
    }
}

// A name that differs from a kept one only by characters that show nothing
// is the same name, also when the kept one was stored with them.
TEST_F(StoredNamesTest, DuplicateChecksCompareCleanedNames)
{
    // Three stores that refuse a second entry of the same name, each with its own message. Here
    // `add` takes no class id, since none of these calls needs one.
    const struct {
        const char* table;
        const char* column;
        QString plain;
        std::function<void(const QString&)> add;
        QString message;
    } checks[] = {
        {"comment_bank_categories", "title", "习惯",
         [](const QString& text) { CommentBankStore::shared().addCategory(text); }, "已有同名分类"},
        {"attendance_kinds", "title", "早到",
         [](const QString& text) { StudentStore::shared().saveAttendanceKind(attendanceKind(text)); },
         "已有同名类型"},
        {"student_custom_fields", "title", "特长",
         [](const QString& text) { StudentStore::shared().saveCustomField(std::nullopt, text); },
         "已有同名列"},
    };
    for (const auto& check : checks) {
        const std::string label = std::string(check.table) + "." + check.column;
        check.add(check.plain);
        // Puts the marks back into the kept row behind the store's back, as a title saved before
        // any clean-up would have them. `exactText` is used for the new value because the marks
        // must reach the row; the plain title in the condition finds the row just added. `%2` is
        // filled in at both places.
        db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(check.table, check.column),
                     {SQLiteValue::exactText(InvisibleCharacters::scattered(check.plain)),
                      SQLiteValue::text(check.plain)});
        // The typed title is clean and the kept one is dirty, so a comparison in SQL on the raw
        // column would miss the match. Both sides have to be cleaned before they are compared.
        EXPECT_EQ(messageOf([&] { check.add(check.plain); }), check.message) << label;
        // The counterpart: a different name built with U+200B, the zero width space, is accepted.
        // The refusal above thus comes from equal names and not from the mere presence of a mark.
        EXPECT_EQ(messageOf([&] { check.add(InvisibleCharacters::inName(0x200B)); }), "") << label;
    }
    // This test never adds 品德 itself, so the refusal relies on a category of that title being in
    // the bank already. It also covers the other direction, with the dirty text on the typed side.
    EXPECT_EQ(
        messageOf([] { CommentBankStore::shared().addCategory(InvisibleCharacters::scattered("品德")); }),
        "已有同名分类");
}

// A note pasted from a chat message keeps none of the marks that show nothing,
// and a note of such marks alone is no note, whichever record it belongs to.
TEST_F(StoredNamesTest, OptionalNotesAreStoredWithoutInvisibleMarks)
{
    // Shared by the lambdas below, which capture it by reference. It goes up with every student
    // made, so the numbers stay distinct: n1 and n2 for the attendance cases, n3 and n4 for
    // homework, then f5 and so on.
    int students = 0;
    const auto student = [&] {
        const QString number = QStringLiteral("n%1").arg(++students);
        return addStudent(QStringLiteral("学生") + number, number);
    };
    const struct {
        const char* table;
        const char* column;
        std::function<void(const QString& note)> write;
    } notes[] = {
        {"student_attendance", "note",
         [&](const QString& note) {
             store().markAbnormal(student(), QStringLiteral("2024-03-05"), AttendanceKind::late(), note);
         }},
        {"homework_checks", "note",
         [&](const QString& note) {
             const HomeworkAssignment homework =
                 HomeworkAssignment::blank(classId, Subject::math(), QStringLiteral("练习册"));
             HomeworkStore::shared().saveAssignment(homework);
             const QString id = student();
             // The assignment and the student must exist before their ids are used. The status is
             // set first and the note follows as a separate update, so this covers the path where
             // a note is written on its own.
             HomeworkStore::shared().setStatus(homework.localId, id, HomeworkStatus::Late, true);
             HomeworkStore::shared().updateNote(homework.localId, id, note);
         }},
        {"students", "family_note",
         [&](const QString& note) {
             StudentAggregate aggregate =
                 newStudent(QStringLiteral("家长"), QStringLiteral("f%1").arg(++students));
             // The family note and the health note travel inside the aggregate, so they are set
             // before the one save. This is a different write path from the two notes above, which
             // are handed to a store call directly.
             aggregate.profile.familyNote = note;
             store().save(aggregate);
         }},
        {"student_health", "notes",
         [&](const QString& note) {
             StudentAggregate aggregate =
                 newStudent(QStringLiteral("健康"), QStringLiteral("h%1").arg(++students));
             aggregate.health.notes = note;
             store().save(aggregate);
         }},
    };
    const QString wordJoiner = InvisibleCharacters::text(0x2060);
    const QString softHyphen = InvisibleCharacters::text(0x00AD);
    const struct {
        QString pasted;
        // `std::nullopt` stands for SQL NULL. It is not equal to an optional holding an empty
        // string, so a store that wrote '' for a note of marks alone would fail the second case.
        std::optional<QString> stored;
    } cases[] = {
        {wordJoiner + QStringLiteral("家长已说明") + softHyphen, QStringLiteral("家长已说明")},
        {wordJoiner + softHyphen, std::nullopt},
    };
    for (const auto& note : notes) {
        // The order of the cases matters. The first leaves a row with a visible note, so if the
        // second wrote no new row, the query would find that older note and the comparison with
        // NULL would fail.
        for (const auto& c : cases) {
            const std::string label =
                std::string(note.table) + "." + note.column + " " + c.pasted.toStdString();
            EXPECT_EQ(messageOf([&] { note.write(c.pasted); }), "") << label;
            const QList<std::optional<QString>> stored = db().query(
                QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(note.column, note.table),
                {}, [](const SQLiteRow& row) { return row.optionalText(0); });
            EXPECT_EQ(stored.value(0), c.stored) << label;
        }
    }
}
