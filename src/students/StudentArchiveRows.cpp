/*
 * Turns an already loaded student into label and value rows for the archive's sections, and into a
 * list item. Basic and family details keep their rows and mark blanks with a placeholder, whereas
 * an empty health or residence record shrinks to a single placeholder row. A residence record with
 * content leaves out details that are unknown or empty. Nothing here reads a store or changes its
 * arguments.
 */
#include "students/StudentArchiveRows.h"

#include "storage/StudentAggregate.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentListItem.h"

namespace StudentArchiveRows {

namespace {

using StudentArchiveExport::display;

const QString kUnfilled = QStringLiteral("未填写（选填）");

void appendWhenFilled(QList<Row>& rows, const QString& label, const std::optional<QString>& value)
{
    // Unlike display(), this does not trim, so a value made of spaces still gets its row.
    if (value && !value->isEmpty()) {
        rows << Row{label, *value};
    }
}

} // namespace

std::optional<QString> customValue(const StudentAggregate& student, const QString& fieldLocalId)
{
    for (const StudentCustomValue& value : student.customValues) {
        // A deleted value is passed over and the search goes on, so a live value later in the list
        // for the same field is still found. The result may be present but empty, which is why
        // basic() tests for both.
        if (value.fieldLocalId == fieldLocalId && !value.deletedAt) {
            return value.value;
        }
    }
    return std::nullopt;
}

QList<Row> basic(const StudentAggregate& student, const QList<StudentCustomField>& fields)
{
    const StudentProfile& profile = student.profile;
    QList<Row> rows{
        {QStringLiteral("姓名"), profile.name},
        {QStringLiteral("性别"), StudentArchiveExport::genderTitle(profile.gender)},
        {QStringLiteral("学号"), profile.studentNo},
        {QStringLiteral("出生日期"), profile.birthday.value_or(QStringLiteral("未填写"))},
        {QStringLiteral("民族"), profile.ethnicity},
        {QStringLiteral("身份证号"), display(profile.idCard)},
        {QStringLiteral("联系方式"), display(profile.phone)},
    };
    // The field definitions drive this loop: each gets a row in the order given, filled or not,
    // and a stored value whose field is not in the list does not appear.
    for (const StudentCustomField& field : fields) {
        const auto value = customValue(student, field.localId);
        rows << Row{field.title, value && !value->isEmpty() ? *value : QStringLiteral("未填写")};
    }
    return rows;
}

QList<Row> family(const StudentAggregate& student)
{
    // Without guardians this starts out empty, and the section begins with the address.
    QList<Row> rows = StudentArchiveExport::guardianRows(student.guardians);
    rows << Row{QStringLiteral("家庭住址"), display(student.profile.homeAddress)}
         << Row{QStringLiteral("家庭情况"),
                StudentArchiveExport::familySituationsText(student.profile.familySituations)}
         << Row{QStringLiteral("情况备注"), display(student.profile.familyNote)};
    return rows;
}

QList<Row> health(const HealthRecord& health)
{
    if (health.isEmpty()) {
        return {{QStringLiteral("健康档案"), kUnfilled}};
    }
    // Past the empty check all four rows appear, so a record holding just allergies still lists
    // the other three, with placeholders for blank texts.
    return {{QStringLiteral("血型"), storedTitle(health.bloodType)},
            {QStringLiteral("过敏史"), display(health.allergies)},
            {QStringLiteral("慢性病 / 体质"), display(health.chronicDiseases)},
            {QStringLiteral("健康备注"), display(health.notes)}};
}

QList<Row> residence(const ResidenceRecord& residence)
{
    if (residence.isEmpty()) {
        return {{QStringLiteral("住宿档案"), kUnfilled}};
    }
    QList<Row> rows{{QStringLiteral("住宿类型"), storedTitle(residence.residenceType)}};
    // A summary replaces the three separate dormitory rows; without one, whichever of building,
    // room and bed are filled in get their own rows.
    if (const auto summary = residence.dormSummary()) {
        rows << Row{QStringLiteral("宿舍"), *summary};
    } else {
        appendWhenFilled(rows, QStringLiteral("宿舍楼"), residence.dormBuilding);
        appendWhenFilled(rows, QStringLiteral("宿舍号"), residence.dormRoom);
        appendWhenFilled(rows, QStringLiteral("床位号"), residence.bedNo);
    }
    // Unknown means no answer was recorded, so this row and the next two are left out instead of
    // showing a placeholder; the residence type above is shown regardless.
    if (residence.mealsAtSchool != TriState::Unknown) {
        rows << Row{QStringLiteral("在校就餐"), storedTitle(residence.mealsAtSchool)};
    }
    if (residence.eveningStudy != TriState::Unknown) {
        rows << Row{QStringLiteral("晚托/晚自习"), storedTitle(residence.eveningStudy)};
    }
    if (residence.commuteMode != CommuteMode::Unknown) {
        rows << Row{QStringLiteral("上下学方式"), storedTitle(residence.commuteMode)};
    }
    appendWhenFilled(rows, QStringLiteral("住宿备注"), residence.notes);
    return rows;
}

StudentListItem listItem(const StudentAggregate& student)
{
    const StudentProfile& profile = student.profile;
    StudentListItem item;
    item.localId = profile.localId;
    item.name = profile.name;
    item.gender = profile.gender;
    item.studentNo = profile.studentNo;
    item.ethnicity = profile.ethnicity;
    // Without a primary guardian the three guardian fields keep the defaults of a new
    // StudentListItem.
    if (const auto guardian = student.primaryGuardian()) {
        item.guardianName = guardian->name;
        item.guardianPhone = guardian->phone;
        item.guardianRelation = guardian->relation;
    }
    item.familySituations = profile.familySituations;
    item.syncStatus = profile.syncStatus;
    item.updatedAt = profile.updatedAt;
    return item;
}

} // namespace StudentArchiveRows
