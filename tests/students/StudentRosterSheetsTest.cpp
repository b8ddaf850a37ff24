// Rosters as a grade office, a school register and a printed report give
// them, imported into a class of the case's name.
#include "NumberedSheet.h"
#include "StudentStoreFixture.h"
#include "platform/KivoraError.h"
#include "storage/GuardianRelationCatalog.h"
#include "students/StudentExcelService.h"

#include <QCoreApplication>

namespace {

// Runs tables of rows through the Excel service and compares what comes back with what each case
// expects. The fixture first renames the current class to the case's class name, since the service
// is handed only the sheet and no class. The test then counts the valid rows, imports the same
// rows, and reads the students back from the store as one line of text. Refusals arrive as
// exceptions and are turned into text, so a case states a success or a refusal in the same string
// fields.
struct RosterSheet {
    const char* name;
    QString className;
    // The first row holds the column titles. Later rows may be shorter than it, as the page line
    // "第1页/共2页" with its single cell is.
    QList<QStringList> rows;
    // The number of students the confirmation names, or the refusal.
    QString confirmation;
    // The summary, or the refusal.
    QString outcome;
    // "姓名|学号|身份证号|家长|own columns" of each student, in order.
    QString stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RosterSheet. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RosterSheet& sheet, std::ostream* os)
{
    *os << sheet.name;
}

// Shared ending of the refusals for tables in which no row counts as this class's. Being a
// QString, it lets the cases join it to a plain literal with +.
const QString renameHint =
    QStringLiteral("请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。");

} // namespace

class StudentRosterSheetsTest : public StudentStoreFixture,
                                public ::testing::WithParamInterface<RosterSheet> {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below load an existing class by classId and dereference the
        // result.
        StudentStoreFixture::SetUp();
        SchoolClass current = *ClassStore::shared().load(classId);
        current.name = GetParam().className;
        ClassStore::shared().save(current);
    }

    // The text of what `work` gives, or of what it throws.
    static QString outcomeOf(const std::function<QString()>& work)
    {
        // Only KivoraError becomes text; another exception type passes through and fails the test.
        try {
            return work();
        } catch (const KivoraError& error) {
            return error.userMessage();
        }
    }

    static QString storedStudents()
    {
        // A student's own values carry just the column id, so the titles are looked up here once
        // for all students.
        QHash<QString, QString> titles; // own column id → title
        for (const StudentCustomField& field : store().listCustomFields()) {
            titles.insert(field.localId, field.title);
        }
        QStringList students;
        // The order of list() is kept, and the expected strings depend on it: 王芳 before 李明, as in
        // the sheet.
        for (const StudentListItem& item : store().list()) {
            // Guardians and own values are read from the loaded aggregate, not from the list item.
            const StudentAggregate student = store().load(item.localId);
            QStringList guardians;
            for (const GuardianRecord& guardian : student.guardians) {
                guardians.append(guardian.name + "/" +
                                 GuardianRelationCatalog::title(guardian.relation.rawValue()) + "/" +
                                 guardian.phone);
            }
            QStringList own;
            for (const StudentCustomValue& value : student.customValues) {
                own.append(titles.value(value.fieldLocalId) + "=" + value.value);
            }
            // Sorted so that the text doesn't depend on the order of the values: 成员1工作单位 comes
            // before 身份证件类型, though the sheet has them the other way round.
            own.sort();
            // All five parts are written even when empty, so a student with only a name and number
            // reads "王芳|2024301|||". A missing ID card number becomes an empty part.
            students.append(QStringList{student.profile.name, student.profile.studentNo,
                                        student.profile.idCard.value_or(""), guardians.join(','),
                                        own.join(',')}
                                .join('|'));
        }
        // Gives an empty string when the class has no students, which is what the refused cases
        // expect.
        return students.join(';');
    }
};

TEST_P(StudentRosterSheetsTest, OnlyThisClassesStudentsAreReadAndCounted)
{
    const RosterSheet& sheet = GetParam();
    // Counted before the import, while the store doesn't yet hold the rows. Refused cases expect
    // the same message here as from the import.
    EXPECT_EQ(outcomeOf([&] {
                  return QString::number(StudentExcelService::validRowCount(numberedSheet(sheet.rows)));
              }),
              sheet.confirmation);
    EXPECT_EQ(
        outcomeOf([&] { return StudentExcelService::importTable(numberedSheet(sheet.rows)).summary(); }),
        sheet.outcome);
    // Lets events still queued by the import run before the store is read.
    QCoreApplication::processEvents();
    // The summary holds only numbers, so this shows that the right students were stored, and that
    // a refused import left none.
    EXPECT_EQ(storedStudents(), sheet.stored);
}

// Bracket width and spaces don't matter: " 高一 (3) 班 " is 高一(3)班. An empty class cell takes the
// class above it, or this class when none stands above. For 高一3班, 乙 has none above and 丙 is in
// (3)班, so both are imported; 丁 is in （4）班 and 戊 inherits it, giving "其他班级 2 人". A bare number
// decides only if it points to one class: 三班 takes 3班 beside 1班 and 2班, but is refused when 高一(3)班
// and 高二（3）班 both appear. A 合计 row counts as neither a student nor another class.
INSTANTIATE_TEST_SUITE_P(
    Rosters, StudentRosterSheetsTest,
    ::testing::Values(
        RosterSheet{"a grade office's roster of the whole grade",
                    "高一(3)班",
                    {{"班级", "学号", "姓名", "性别"},
                     {"高一（1）班", "2024101", "赵一", "男"},
                     {"高一（3）班", "2024301", "王芳", "女"},
                     {" 高一 (3) 班 ", "2024302", "李明", "男"},
                     {"高一（2）班", "2024201", "孙二", "女"}},
                    "2",
                    "新增 2 人，更新 0 人\n其他班级 2 人，未导入",
                    "王芳|2024301|||;李明|2024302|||"},
        RosterSheet{"a total line whose label stands in the class column",
                    "高一(3)班",
                    {{"班级", "姓名", "学号"}, {"高一(3)班", "王芳", "2024301"}, {"合计", "1人", ""}},
                    "1",
                    "新增 1 人，更新 0 人",
                    "王芳|2024301|||"},
        RosterSheet{"classes named by their number",
                    "三班",
                    {{"班级", "学号", "姓名"}, {"1班", "1", "甲"}, {"3班", "3", "丙"}, {"2班", "2", "乙"}},
                    "1",
                    "新增 1 人，更新 0 人\n其他班级 2 人，未导入",
                    "丙|3|||"},
        RosterSheet{"a number in brackets; an empty cell is of the class above it",
                    "高一3班",
                    {{"班级", "学号", "姓名"},
                     {"", "2", "乙"},
                     {"(3)班", "3", "丙"},
                     {"（4）班", "4", "丁"},
                     {"", "5", "戊"}},
                    "2",
                    "新增 2 人，更新 0 人\n其他班级 2 人，未导入",
                    "乙|2|||;丙|3|||"},
        RosterSheet{"a grade office writes each class on its block's first row only",
                    "初三(3)班",
                    {{"班级", "学号", "姓名"},
                     {"高三(3)班", "1", "甲"},
                     {"", "2", "乙"},
                     {"初三（3）班", "3", "丙"},
                     {"", "4", "丁"},
                     {"初三(1)班", "5", "戊"},
                     {"", "6", "己"}},
                    "2",
                    "新增 2 人，更新 0 人\n其他班级 4 人，未导入",
                    "丙|3|||;丁|4|||"},
        RosterSheet{"the classes' grades differ though their numbers agree",
                    "高三(3)班",
                    {{"班级", "学号", "姓名"}, {"初三(3)班", "1", "甲"}, {"初三(1)班", "2", "乙"}},
                    "表中是 初三(3)班、初三(1)班 的学生，本班名为「高三(3)班」。" + renameHint,
                    "表中是 初三(3)班、初三(1)班 的学生，本班名为「高三(3)班」。" + renameHint,
                    ""},
        RosterSheet{"a roster of other classes only",
                    "默认班级",
                    {{"班级", "学号", "姓名"}, {"1班", "1", "甲"}, {"2班", "2", "乙"}, {"3班", "3", "丙"}},
                    "表中是 1班、2班、3班 的学生，本班名为「默认班级」。" + renameHint,
                    "表中是 1班、2班、3班 的学生，本班名为「默认班级」。" + renameHint,
                    ""},
        RosterSheet{"a number two classes share decides nothing",
                    "三班",
                    {{"班级", "学号", "姓名"}, {"高一(3)班", "1", "甲"}, {"高二（3）班", "2", "乙"}},
                    "表中是 高一(3)班、高二（3）班 的学生，本班名为「三班」。" + renameHint,
                    "表中是 高一(3)班、高二（3）班 的学生，本班名为「三班」。" + renameHint,
                    ""},
        RosterSheet{"a number decides nothing beside a class without one",
                    "三班",
                    {{"班级", "学号", "姓名"}, {"3班", "1", "甲"}, {"实验班", "2", "乙"}},
                    "表中是 3班、实验班 的学生，本班名为「三班」。" + renameHint,
                    "表中是 3班、实验班 的学生，本班名为「三班」。" + renameHint,
                    ""},
        RosterSheet{"a printed report's pages",
                    "默认班级",
                    {{"姓名", "学号", "性别", "家长电话"},
                     {"王小明", "2024001", "男", "13900000001"},
                     {"第1页/共2页"},
                     {"姓名", "学号", "性别", "家长电话"},
                     {"李四", "2024002", "女", "13800000002"},
                     {"合计：2人"},
                     {"班主任（签字）：", "", "日期："}},
                    "2",
                    "新增 2 人，更新 0 人",
                    "王小明|2024001||家长/父亲/13900000001|;李四|2024002||家长/父亲/13800000002|"},
        RosterSheet{
            "a school register's export",
            "高一(3)班",
            {{"班级", "学号", "姓名", "身份证件类型", "身份证件号", "成员1姓名", "成员1关系", "成员1联系电话",
              "成员1工作单位", "成员2姓名", "成员2关系", "成员2联系电话"},
             {"高一（3）班", "2024301", "王芳", "居民身份证", "110105201001010028", "王建国", "父亲",
              "13800000001", "市一中", "李秀英", "母亲", "13900000002"},
             {"高一（3）班", "2024302", "李明", "居民身份证", "110105201002020031", "李强", "祖父",
              "13700000003", "", "", "", ""}},
            "2",
            "新增 2 人，更新 0 人",
            "王芳|2024301|110105201001010028|王建国/父亲/13800000001,李秀英/母亲/13900000002|"
            "成员1工作单位=市一中,身份证件类型=居民身份证;"
            "李明|2024302|110105201002020031|李强/祖父/13700000003|成员1工作单位=,身份证件类型=居民身份证"}));
