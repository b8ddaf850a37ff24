// Rosters as a grade office, a school register and a printed report give
// them, imported into a class of the case's name.
#include "StudentStoreFixture.h"
#include "platform/KivoraError.h"
#include "storage/GuardianRelationCatalog.h"
#include "students/StudentExcelService.h"

#include <QCoreApplication>

namespace {

struct RosterSheet {
    const char* name;
    QString className;
    QList<QStringList> rows;
    // The number of students the confirmation names, or the refusal.
    QString confirmation;
    // The summary, or the refusal.
    QString outcome;
    // "姓名|学号|身份证号|家长|own columns" of each student, in order.
    QString stored;
};

void PrintTo(const RosterSheet& sheet, std::ostream* os)
{
    *os << sheet.name;
}

QList<NumberedRow> numbered(const QList<QStringList>& rows)
{
    QList<NumberedRow> result;
    for (int i = 0; i < rows.size(); ++i) {
        result.append({i + 1, rows[i]});
    }
    return result;
}

} // namespace

class StudentRosterSheetsTest : public StudentStoreFixture,
                                public ::testing::WithParamInterface<RosterSheet> {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        SchoolClass current = *ClassStore::shared().load(classId);
        current.name = GetParam().className;
        ClassStore::shared().save(current);
    }

    // The text of what `work` gives, or of what it throws.
    static QString outcomeOf(const std::function<QString()>& work)
    {
        try {
            return work();
        } catch (const KivoraError& error) {
            return error.userMessage();
        }
    }

    static QString storedStudents()
    {
        QHash<QString, QString> titles; // own column id → title
        for (const StudentCustomField& field : store().listCustomFields()) {
            titles.insert(field.localId, field.title);
        }
        QStringList students;
        for (const StudentListItem& item : store().list()) {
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
            own.sort();
            students.append(QStringList{student.profile.name, student.profile.studentNo,
                                        student.profile.idCard.value_or(""), guardians.join(','),
                                        own.join(',')}
                                .join('|'));
        }
        return students.join(';');
    }
};

TEST_P(StudentRosterSheetsTest, OnlyThisClassesStudentsAreReadAndCounted)
{
    const RosterSheet& sheet = GetParam();
    EXPECT_EQ(
        outcomeOf([&] { return QString::number(StudentExcelService::validRowCount(numbered(sheet.rows))); }),
        sheet.confirmation);
    EXPECT_EQ(outcomeOf([&] { return StudentExcelService::importTable(numbered(sheet.rows)).summary(); }),
              sheet.outcome);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedStudents(), sheet.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, StudentRosterSheetsTest,
    ::testing::Values(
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
                    "王小明|2024001||家长/父亲/13900000001|;李四|2024002||家长/父亲/13800000002|"}));
