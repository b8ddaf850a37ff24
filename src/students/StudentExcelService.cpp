/*
 * Writes the student sheet in both its forms, the import template and the export of the class.
 * Both take their header from the columns chosen in SheetColumnStore and fill the row below by
 * looking up each title in a map, so the header and the cells stay aligned whatever the choice or
 * order. For the export, valueMap flattens one loaded student into that map. A title the map lacks
 * gives an empty cell, not an error.
 */
#include "students/StudentExcelService.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "platform/KivoraError.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/SheetColumnStore.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"
#include "students/StudentRosterPoints.h"

namespace {

const QString kSheetName = QStringLiteral("学生名单");

QStringList chosenColumns()
{
    return SheetColumnStore::selectedIds(SheetColumnKind::Student);
}

QString writeWorkbook(const QString& fileName, const SheetRows& rows)
{
    return ExportFile::write(fileName, ExcelIO::writeXLSX(kSheetName, rows));
}

// The title of a case, empty for the unknown one.
template <typename E>
QString filledTitle(E value, E unknown)
{
    // An unknown case is exported as a blank cell, which the import's parsers read back as
    // Unknown.
    return value == unknown ? QString() : storedTitle(value);
}

// The separator is one that parseSituations splits on, so an exported cell can be imported again.
QString joinedSituations(const QList<FamilySituation>& situations)
{
    QStringList titles;
    for (const FamilySituation situation : situations) {
        titles.append(storedTitle(situation));
    }
    return titles.join(QStringLiteral("、"));
}

// All three keys are inserted even without a guardian, so the map holds the same titles for each
// student.
void addGuardian(QHash<QString, QString>& values, const std::optional<GuardianRecord>& guardian,
                 const QString& name, const QString& phone, const QString& relation)
{
    values.insert(name, guardian ? guardian->name : QString());
    values.insert(phone, guardian ? guardian->phone : QString());
    values.insert(relation, guardian ? GuardianRelationCatalog::title(guardian->relation.rawValue()) : QString());
}

void addCustomValues(QHash<QString, QString>& values, const StudentAggregate& student)
{
    QList<StudentCustomField> fields;
    try {
        fields = StudentStore::shared().listCustomFields();
    } catch (const KivoraError&) {
        // The class's own columns are then missing from the map and come out blank, while the rest
        // of the export goes on.
        return;
    }
    for (const StudentCustomField& field : fields) {
        QString value;
        for (const StudentCustomValue& stored : student.customValues) {
            // Values marked as deleted are passed over, and the first remaining one for the field
            // is used.
            if (!stored.deletedAt && stored.fieldLocalId == field.localId) {
                value = stored.value;
                break;
            }
        }
        values.insert(field.title, value);
    }
}

} // namespace

namespace StudentExcelService {

QString templateFile()
{
    const QStringList columns = chosenColumns();
    const QMap<QString, QString> samples = SheetColumnKind(SheetColumnKind::Student).exampleRow();
    QStringList sample;
    for (const QString& column : columns) {
        // A column without a sample adds an empty string; skipping it would shift the later
        // samples under the wrong headings.
        sample.append(samples.value(column));
    }
    return writeWorkbook(QStringLiteral("学生导入模板.xlsx"), {columns, sample});
}

// Each student is loaded in full, one after another, and the file is written only after the last.
// An exception from the store therefore ends the export before any file is made.
QString exportAll()
{
    StudentStore& store = StudentStore::shared();
    const QStringList columns = chosenColumns();
    SheetRows rows{columns};
    for (const StudentListItem& item : store.list()) {
        const QHash<QString, QString> values = valueMap(store.load(item.localId));
        QStringList row;
        for (const QString& column : columns) {
            row.append(values.value(column));
        }
        rows.append(row);
    }
    const QString day = StudentDateFormat::day(Clock::today());
    return writeWorkbook(QStringLiteral("学生名单_") + day + QStringLiteral(".xlsx"), rows);
}

QHash<QString, QString> valueMap(const StudentAggregate& student)
{
    const StudentProfile& profile = student.profile;
    const ResidenceRecord& residence = student.residence;
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    // These titles are lookup keys and must equal the column ids letter for letter, or exportAll
    // writes a blank column. The 18 here, 6 from the two guardians and 3 from the points make the
    // 27 built-in ones.
    QHash<QString, QString> values{
        {QStringLiteral("姓名"), profile.name},
        {QStringLiteral("学号"), profile.studentNo},
        {QStringLiteral("性别"), profile.gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男")},
        {QStringLiteral("出生日期"), text(profile.birthday)},
        {QStringLiteral("民族"), profile.ethnicity},
        {QStringLiteral("身份证号"), text(profile.idCard)},
        {QStringLiteral("学生电话"), text(profile.phone)},
        {QStringLiteral("家庭住址"), text(profile.homeAddress)},
        {QStringLiteral("家庭情况"), joinedSituations(profile.familySituations)},
        {QStringLiteral("家庭备注"), text(profile.familyNote)},
        {QStringLiteral("住宿类型"), filledTitle(residence.residenceType, ResidenceType::Unknown)},
        {QStringLiteral("宿舍楼"), text(residence.dormBuilding)},
        {QStringLiteral("宿舍号"), text(residence.dormRoom)},
        {QStringLiteral("床位号"), text(residence.bedNo)},
        {QStringLiteral("在校就餐"), filledTitle(residence.mealsAtSchool, TriState::Unknown)},
        {QStringLiteral("晚托/晚自习"), filledTitle(residence.eveningStudy, TriState::Unknown)},
        {QStringLiteral("上下学方式"), filledTitle(residence.commuteMode, CommuteMode::Unknown)},
        {QStringLiteral("住宿备注"), text(residence.notes)},
    };
    const QList<GuardianRecord>& guardians = student.guardians;
    // Guardians are taken by their place in the list: the first fills the 家长 columns, the second
    // the 家长2 columns, and further ones are not exported.
    addGuardian(values, guardians.size() > 0 ? std::make_optional(guardians[0]) : std::nullopt,
                QStringLiteral("家长姓名"), QStringLiteral("家长电话"), QStringLiteral("监护人类型"));
    addGuardian(values, guardians.size() > 1 ? std::make_optional(guardians[1]) : std::nullopt,
                QStringLiteral("家长2姓名"), QStringLiteral("家长2电话"), QStringLiteral("家长2类型"));
    const StudentRosterPoints::SheetCells points = StudentRosterPoints::sheetCells(profile.localId);
    values.insert(QStringLiteral("积分"), points.points);
    values.insert(QStringLiteral("段位"), points.tier);
    values.insert(QStringLiteral("宠物"), points.pet);
    // Comes last, as it adds to the finished map the titles that differ from class to class.
    addCustomValues(values, student);
    return values;
}

} // namespace StudentExcelService
