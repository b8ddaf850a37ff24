#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "spreadsheet/ClassColumn.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetCellText.h"
#include "spreadsheet/SheetHeaderRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SheetPick.h"
#include "spreadsheet/SheetRowStudents.h"
#include "spreadsheet/SheetTable.h"
#include "spreadsheet/SheetTextCleanup.h"
#include "storage/ChineseIdCard.h"
#include "storage/ClassStore.h"
#include "storage/ClassStoreError.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SheetColumnKind.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberIndex.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "students/StudentExcelService.h"
#include "students/StudentTemplateSample.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

using SheetImportConventions::HeaderMap;

namespace {

const QString kName = QStringLiteral("姓名");
const QString kNumber = QStringLiteral("学号");
constexpr qsizetype kMaxNewCustomColumns = 50;

const QStringList& residenceColumns()
{
    static const QStringList columns{"住宿类型", "宿舍楼", "宿舍号", "床位号", "在校就餐", "晚托/晚自习", "上下学方式",
                                     "住宿备注"};
    return columns;
}

const SheetImportConventions::AliasTable& aliasTable()
{
    static const SheetImportConventions::AliasTable table = [] {
        SheetImportConventions::AliasTable result;
        for (const auto& [alias, title] : StudentSheetHeadings::aliases()) {
            result.insert(alias, title);
        }
        return result;
    }();
    return table;
}

const QStringList& builtinColumns()
{
    static const QStringList titles = SheetColumnKind(SheetColumnKind::Student).catalogIds();
    return titles;
}

const SheetHeaderRow::Rule& studentHeader();

// The rows from the header on: the first rows may hold a title or a note.
QList<NumberedRow> fromStudentHeader(QList<NumberedRow> rows)
{
    return SheetHeaderRow::fromHeader(std::move(rows), studentHeader());
}

// What a cell of each column may hold when it is stored: free texts and the
// class's own columns are long, everything else is short.
SheetCellText::Rule cellRule(const QString& title)
{
    static const QSet<QString> texts{"家庭住址", "家庭备注", "住宿备注"};
    if (texts.contains(title) || !builtinColumns().contains(title)) {
        return SheetCellText::kText;
    }
    return SheetCellText::kName;
}

// One data row with the header it is read through.
struct SheetRow {
    const QStringList& cells;
    const HeaderMap& columns;

    QString cell(const QString& title) const { return SheetImportConventions::value(title, cells, columns); }
    // A filled cell its parser cannot read is stored nowhere.
    bool readable(const QString& title) const { return StudentExcelService::isReadableCell(title, cell(title)); }
    std::optional<QString> filled(const QString& title) const
    {
        const QString text = cell(title);
        return text.isEmpty() ? std::nullopt : std::make_optional(text);
    }
    bool has(const QString& title) const { return columns.contains(title); }
};

// The class's own columns the sheet carries, by heading.
using ExtraFields = QHash<QString, StudentCustomField>;

// The class's students as the import matches rows to them: by number, a
// leading zero aside, with the name it gives; by name for the confirmation.
struct ClassRoster {
    SheetRowStudents rows;
    QHash<QString, QList<StudentListItem>> byName;

    static ClassRoster ofCurrentClass()
    {
        const QList<StudentListItem> students = StudentStore::shared().list();
        ClassRoster roster{SheetRowStudents(students), {}};
        for (const StudentListItem& student : students) {
            roster.byName[SheetTextCleanup::compact(student.name)].append(student);
        }
        return roster;
    }

    // The template's sample row, all of it as the template writes it: its
    // 学号 and 姓名 alone may be a real student's, whom the roster creates.
    static bool isSample(const NumberedRow& numbered, const SheetImportConventions::HeaderMap& columns)
    {
        return StudentTemplateSample::matches(numbered.cells, columns);
    }

    // The stored student a row's number gives, leading zeros aside.
    std::optional<QString> numbered(const QString& number) const
    {
        const RowStudent row = rows.find(number, QString());
        return row.kind == RowStudent::Kind::numbered ? std::make_optional(row.studentId) : std::nullopt;
    }
};

// Rows after the header with a name, of this class, the template's sample
// row aside; refuses a sheet whose class column gives every one of them to
// another class.
int namedRowsOfThisClass(const QList<NumberedRow>& rows, const HeaderMap& columns, const ClassColumn& classes)
{
    const int count =
        static_cast<int>(std::count_if(rows.cbegin() + 1, rows.cend(), [&](const NumberedRow& row) {
            return !SheetImportConventions::value(kName, row.cells, columns).isEmpty() &&
                   !classes.isOtherClass(row) && !ClassRoster::isSample(row, columns);
        }));
    if (count == 0 && classes.holdsOtherClassesOnly()) {
        throw StudentStoreError::invalid(classes.otherClassesRefusal(QStringLiteral("学生")));
    }
    return count;
}

// Headings that are no built-in column become the class's own columns, made
// in the order they stand in the sheet; a sheet that would make more than a
// class ever needs is refused before any is made.
ExtraFields resolveExtraCustomFields(const HeaderMap& columns)
{
    QList<QPair<int, QString>> extras;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        // A grade office's roster of the whole grade names each student's class.
        if (!builtinColumns().contains(it.key()) && it.key() != ClassColumn::title()) {
            extras.append({it.value(), it.key()});
        }
    }
    std::sort(extras.begin(), extras.end());
    QStringList titles;
    for (const auto& [column, title] : extras) {
        titles.append(title);
    }
    if (titles.isEmpty()) {
        return {};
    }
    StudentStore& store = StudentStore::shared();
    if (const qsizetype made = store.newCustomFieldTitles(titles).size(); made > kMaxNewCustomColumns) {
        throw StudentStoreError::invalid(
            QStringLiteral("表格里有 %1 个新的列标题，一次最多新增 50 个自定义列。请删去多余的列后再导入。")
                .arg(made));
    }
    return store.ensureCustomFields(titles);
}

std::optional<GuardianRecord> builtGuardian(const SheetRow& row, const QString& studentId, int slot,
                                            const QString& prefix)
{
    const QString phone = row.cell(prefix + QStringLiteral("电话"));
    if (phone.isEmpty()) {
        return std::nullopt;
    }
    GuardianRecord guardian = GuardianRecord::blank(studentId, slot);
    const QString name = row.cell(prefix + QStringLiteral("姓名"));
    guardian.name = name.isEmpty() ? QStringLiteral("家长") : name;
    guardian.phone = phone;
    guardian.relation = StudentExcelService::parseRelation(
        row.cell(slot == 0 ? QStringLiteral("监护人类型") : QStringLiteral("家长2类型")));
    return guardian;
}

StudentAggregate buildAggregate(const SheetRow& row, const QString& classId, const ExtraFields& extras)
{
    if (classId.isEmpty()) {
        throw ClassStoreError(ClassStoreError::Case::NoClass);
    }
    using namespace StudentExcelService;
    StudentAggregate student;
    StudentProfile& profile = student.profile;
    profile = StudentProfile::blank(classId);
    // 刘洋（2024004）, as the program writes a shared name, is 刘洋; 01 李明 is 李明.
    profile.name = SheetRowStudents::nameOfRow(row.cell(kName));
    profile.studentNo = SheetTextCleanup::studentNumber(row.cell(kNumber));
    profile.gender = parseGender(row.cell(QStringLiteral("性别"))).value_or(profile.gender);
    profile.birthday = parseBirthday(row.cell(QStringLiteral("出生日期")));
    profile.ethnicity = row.filled(QStringLiteral("民族")).value_or(profile.ethnicity);
    profile.idCard =
        row.readable(QStringLiteral("身份证号")) ? row.filled(QStringLiteral("身份证号")) : std::nullopt;
    profile.phone = row.filled(QStringLiteral("学生电话"));
    profile.homeAddress = row.filled(QStringLiteral("家庭住址"));
    profile.familySituations = parseSituations(row.cell(QStringLiteral("家庭情况")));
    profile.familyNote = row.filled(QStringLiteral("家庭备注"));
    if (!profile.birthday && profile.idCard) {
        profile.birthday = ChineseIdCard::birthday(profile.idCard);
    }

    // Each guardian keeps its slot, so a row with only 家长2 cells fills the second.
    for (const auto& [slot, prefix] : {std::pair{0, QStringLiteral("家长")}, std::pair{1, QStringLiteral("家长2")}}) {
        if (auto guardian = builtGuardian(row, profile.localId, slot, prefix)) {
            student.guardians.append(*guardian);
        }
    }

    student.health = HealthRecord::blank(profile.localId);
    ResidenceRecord& residence = student.residence;
    residence = ResidenceRecord::blank(profile.localId);
    residence.residenceType = parseResidenceType(row.cell(QStringLiteral("住宿类型")));
    residence.dormBuilding = row.filled(QStringLiteral("宿舍楼"));
    residence.dormRoom = row.filled(QStringLiteral("宿舍号"));
    residence.bedNo = row.filled(QStringLiteral("床位号"));
    residence.mealsAtSchool = parseTriState(row.cell(QStringLiteral("在校就餐")));
    residence.eveningStudy = parseTriState(row.cell(QStringLiteral("晚托/晚自习")));
    residence.commuteMode = parseCommuteMode(row.cell(QStringLiteral("上下学方式")));
    residence.notes = row.filled(QStringLiteral("住宿备注"));

    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
        StudentCustomValue value;
        value.localId = RecordSync::newLocalId();
        value.ownerUserId = classId;
        value.studentLocalId = profile.localId;
        value.fieldLocalId = it->localId;
        value.value = row.cell(it.key());
        value.createdAt = RecordSync::nowMs();
        value.updatedAt = value.createdAt;
        value.syncVersion = 1;
        student.customValues.append(value);
    }
    return student;
}

template <typename T>
void keepUnlessSet(std::optional<T>& stored, const std::optional<T>& built)
{
    if (built) {
        stored = built;
    }
}

void mergeGuardians(StudentAggregate& stored, const StudentAggregate& built, const SheetRow& row)
{
    for (GuardianRecord guardian : built.guardians) {
        const int slot = guardian.sortOrder;
        if (slot < stored.guardians.size()) {
            GuardianRecord& target = stored.guardians[slot];
            const QString prefix = slot == 0 ? QStringLiteral("家长") : QStringLiteral("家长2");
            const QString relationColumn = slot == 0 ? QStringLiteral("监护人类型") : QStringLiteral("家长2类型");
            // An empty name or relation cell never overwrites what is stored.
            if (!row.cell(prefix + QStringLiteral("姓名")).isEmpty()) {
                target.name = guardian.name;
            }
            if (!row.cell(relationColumn).isEmpty()) {
                target.relation = guardian.relation;
            }
            target.phone = guardian.phone;
            continue;
        }
        guardian.localId = RecordSync::newLocalId();
        guardian.studentLocalId = stored.profile.localId;
        stored.guardians.append(guardian);
    }
}

void mergeResidence(ResidenceRecord& stored, const ResidenceRecord& built, const SheetRow& row)
{
    const bool any = std::any_of(residenceColumns().cbegin(), residenceColumns().cend(),
                                 [&](const QString& column) { return row.has(column); });
    if (!any) {
        return;
    }
    // An empty cell resets these; one that cannot be read changes nothing.
    const auto takes = [&](const QString& column) { return row.has(column) && row.readable(column); };
    if (takes(QStringLiteral("住宿类型"))) {
        stored.residenceType = built.residenceType;
    }
    if (takes(QStringLiteral("在校就餐"))) {
        stored.mealsAtSchool = built.mealsAtSchool;
    }
    if (takes(QStringLiteral("晚托/晚自习"))) {
        stored.eveningStudy = built.eveningStudy;
    }
    if (row.has(QStringLiteral("上下学方式"))) {
        stored.commuteMode = built.commuteMode;
    }
    keepUnlessSet(stored.dormBuilding, built.dormBuilding);
    keepUnlessSet(stored.dormRoom, built.dormRoom);
    keepUnlessSet(stored.bedNo, built.bedNo);
    keepUnlessSet(stored.notes, built.notes);
}

void mergeCustomValues(StudentAggregate& stored, const StudentAggregate& built)
{
    for (StudentCustomValue value : built.customValues) {
        const auto existing = std::find_if(stored.customValues.begin(), stored.customValues.end(),
                                           [&](const StudentCustomValue& v) { return v.fieldLocalId == value.fieldLocalId; });
        if (existing != stored.customValues.end()) {
            existing->value = value.value;
            continue;
        }
        value.studentLocalId = stored.profile.localId;
        stored.customValues.append(value);
    }
}

void merge(StudentAggregate& stored, const StudentAggregate& built, const SheetRow& row)
{
    StudentProfile& profile = stored.profile;
    // The number stays as stored: the sheet's may lack the leading zeros a
    // spreadsheet dropped. So does a name the sheet writes with spaces,
    // invisible marks or full-width forms: it is the same name.
    if (SheetRowStudents::nameKey(built.profile.name) != SheetRowStudents::nameKey(profile.name)) {
        profile.name = built.profile.name;
    }
    if (row.filled(QStringLiteral("性别")) && row.readable(QStringLiteral("性别"))) {
        profile.gender = built.profile.gender;
    }
    if (row.filled(QStringLiteral("民族"))) {
        profile.ethnicity = built.profile.ethnicity;
    }
    if (built.profile.birthday && !built.profile.birthday->isEmpty()) {
        profile.birthday = built.profile.birthday;
    }
    keepUnlessSet(profile.idCard, built.profile.idCard);
    keepUnlessSet(profile.phone, built.profile.phone);
    keepUnlessSet(profile.homeAddress, built.profile.homeAddress);
    keepUnlessSet(profile.familyNote, built.profile.familyNote);
    if (!built.profile.familySituations.isEmpty()) {
        profile.familySituations = built.profile.familySituations;
    }
    mergeGuardians(stored, built, row);
    mergeResidence(stored.residence, built.residence, row);
    mergeCustomValues(stored, built);
}

// Excel shows a long number as 2.02401E+11 and saves it so into CSV: the
// student it named cannot be told any more.
QString lostDigitsReason(const QString& number)
{
    return number + QStringLiteral(" 是科学计数法，后几位数字已丢失，未导入");
}

// The class the teacher sees now, whatever class this thread is pinned to.
QString shownClassId()
{
    return UserDefaults::standard().string(ClassStore::currentClassKey);
}

// Why a named row of this class is left out: the template's sample, or a
// number empty, lost, or met before in the sheet (leading zeros aside).
// Nothing when it is imported under `number`, which is then remembered.
std::optional<SkippedSheetRow> leftOut(const NumberedRow& numbered, const SheetRow& row,
                                       const QStringList& header, QSet<QString>& met, QString& number)
{
    if (ClassRoster::isSample(numbered, row.columns)) {
        return SkippedSheetRow{numbered.rowNumber, QStringLiteral("模板示例行，未导入")};
    }
    if (SheetTextCleanup::lostDigits(row.cell(kNumber))) {
        return SkippedSheetRow{numbered.rowNumber, lostDigitsReason(row.cell(kNumber)),
                               header.value(row.columns.value(kNumber)).trimmed()};
    }
    number = SheetTextCleanup::studentNumber(row.cell(kNumber));
    if (number.isEmpty()) {
        return SkippedSheetRow{numbered.rowNumber, QStringLiteral("学号为空")};
    }
    const QString key = StudentNumberIndex::withoutLeadingZeros(number);
    if (met.contains(key)) {
        return SkippedSheetRow{numbered.rowNumber, QStringLiteral("表格内学号重复")};
    }
    met.insert(key);
    return std::nullopt;
}

// Writes one row into the stored student `localId`, or as a new one; true
// when it updated a stored student.
bool writeRow(const SheetRow& row, const std::optional<QString>& localId, const QString& classId,
              const ExtraFields& extras)
{
    bool updated = false;
    SQLiteDatabase::shared().transaction([&] {
        if (shownClassId() != classId) {
            throw ClassStoreError::invalid(QStringLiteral("班级已切换，请重新导入"));
        }
        StudentStore& store = StudentStore::shared();
        const StudentAggregate built = buildAggregate(row, classId, extras);
        if (localId) {
            StudentAggregate stored = store.load(*localId);
            merge(stored, built, row);
            store.save(stored);
            updated = true;
        } else {
            store.save(built);
        }
    });
    return updated;
}

// A student sheet from its header on, read through that header, with its
// named rows of this class counted.
struct NamedSheet {
    QList<NumberedRow> rows;
    HeaderMap columns;
    ClassColumn classes;
    int named = 0;
    // The template's sample row stands among the rows.
    bool holdsSample = false;
};

// The sheet as validRowCount reads it; nothing without a data row or a 姓名
// column.
std::optional<NamedSheet> readNamedSheet(const QList<NumberedRow>& sheetRows)
{
    NamedSheet sheet{fromStudentHeader(sheetRows), {}, {}, 0};
    if (sheet.rows.size() < 2) {
        return std::nullopt;
    }
    sheet.columns = SheetImportConventions::columnIndex(sheet.rows.first().cells, aliasTable());
    if (!sheet.columns.contains(kName)) {
        return std::nullopt;
    }
    sheet.classes = ClassColumn::ofCurrentClass(sheet.columns, sheet.rows.mid(1));
    sheet.named = namedRowsOfThisClass(sheet.rows, sheet.columns, sheet.classes);
    sheet.holdsSample = std::any_of(sheet.rows.cbegin() + 1, sheet.rows.cend(), [&](const NumberedRow& row) {
        return ClassRoster::isSample(row, sheet.columns);
    });
    return sheet;
}

// The header the roster finds, for telling which sheet of a book is the class's.
const SheetHeaderRow::Rule& studentHeader()
{
    static const SheetHeaderRow::Rule rule{
        [](const QString& cell) {
            return SheetImportConventions::headerOf(cell, aliasTable(), builtinColumns());
        },
        [](const QSet<QString>& columns) { return columns.contains(kName) && columns.contains(kNumber); },
        {kName}};
    return rule;
}

// "王芳（学号 2024001）将改名为「李明」".
QString renameOf(const StudentListItem& stored, const QString& newName)
{
    return QStringLiteral("%1（学号 %2）将改名为「%3」").arg(stored.name, stored.studentNo, newName);
}

} // namespace

namespace StudentExcelService {

int validRowCount(const QList<NumberedRow>& sheetRows)
{
    const std::optional<NamedSheet> sheet = readNamedSheet(sheetRows);
    return sheet ? sheet->named : 0;
}

StudentImportPreview previewImport(const QList<NumberedRow>& sheetRows)
{
    StudentImportPreview preview;
    const ClassRoster roster = ClassRoster::ofCurrentClass();
    const std::optional<NamedSheet> sheet = readNamedSheet(sheetRows);
    preview.rows = sheet ? sheet->named : 0;
    preview.onlyTemplateSample = preview.rows == 0 && sheet && sheet->holdsSample;
    if (preview.rows == 0 || !sheet->columns.contains(kNumber)) {
        return preview;
    }
    const QList<NumberedRow>& rows = sheet->rows;
    const HeaderMap& columns = sheet->columns;
    const ClassColumn& classes = sheet->classes;
    QSet<QString> met;
    // Stored students a row updates; the rest of a name may be a row's twin.
    QSet<QString> updated;
    QList<std::pair<QString, QString>> added; // sheet name and number
    for (const NumberedRow& numbered : rows.mid(1)) {
        const SheetRow row{numbered.cells, columns};
        QString number;
        if (row.cell(kName).isEmpty() || classes.isOtherClass(numbered) ||
            leftOut(numbered, row, rows.first().cells, met, number)) {
            continue;
        }
        const RowStudent student = roster.rows.find(number, row.cell(kName));
        const QString name = SheetRowStudents::nameOfRow(row.cell(kName));
        if (student.kind == RowStudent::Kind::numbered || student.kind == RowStudent::Kind::otherStudent) {
            // The name as it will be stored: a number written with it renames nobody.
            const StudentListItem stored = roster.rows.studentOf(student.studentId);
            if (SheetRowStudents::nameKey(name) != SheetRowStudents::nameKey(stored.name)) {
                preview.renames.append(renameOf(stored, name));
            }
            updated.insert(student.studentId);
        } else {
            added.append({name, number});
        }
    }
    for (const auto& [name, number] : std::as_const(added)) {
        for (const StudentListItem& student : roster.byName.value(SheetTextCleanup::compact(name))) {
            if (!updated.contains(student.localId)) {
                preview.sameNameNewStudents.append(QStringLiteral("%1（表中学号 %2，本班学号 %3）")
                                                       .arg(student.name, number, student.studentNo));
                break;
            }
        }
    }
    preview.onlySameNameNewStudents =
        updated.isEmpty() && !added.isEmpty() && preview.sameNameNewStudents.size() == added.size();
    return preview;
}

StudentImportPreview previewFile(const QString& path, const QString& sheetName)
{
    const ClassRoster roster = ClassRoster::ofCurrentClass();
    SheetPick pick;
    std::optional<SheetTable> table = SheetPick::read(
        path, sheetName,
        [&](const SheetTable& sheet) { return roster.rows.evidence(sheet, studentHeader()); }, pick);
    if (!table) {
        StudentImportPreview open;
        open.sheet = pick;
        return open;
    }
    StudentImportPreview preview = previewImport(table->rows);
    preview.sheet = pick;
    preview.table = *std::move(table);
    return preview;
}

StudentExcelImportResult importTable(const QList<NumberedRow>& sheetRows, const QString& sheetName)
{
    const QList<NumberedRow> rows = fromStudentHeader(sheetRows);
    if (rows.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::emptySheet);
    }
    const HeaderMap columns = SheetImportConventions::columnIndex(rows.first().cells, aliasTable());
    if (!columns.contains(kName) || !columns.contains(kNumber)) {
        throw StudentStoreError::invalid(SheetTable::refusalNamingSheet(
            QStringLiteral("表头需包含「姓名」和「学号」。性别、家长电话选填。"), sheetName));
    }
    const QString classId = ClassStore::shared().currentClassId();
    const ClassColumn classes = ClassColumn::ofCurrentClass(columns, rows.mid(1));
    const ClassRoster roster = ClassRoster::ofCurrentClass();
    // A sheet of other classes only is refused before anything is made.
    namedRowsOfThisClass(rows, columns, classes);

    StudentExcelImportResult result;
    QSet<QString> met;
    const QStringList& header = rows.first().cells;
    QHash<qsizetype, SheetCellText::Rule> rules;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        rules.insert(it.value(), cellRule(it.key()));
    }
    const auto ruleOf = [&rules](qsizetype column) { return rules.value(column, SheetCellText::kText); };
    const auto importRow = [&](const NumberedRow& numbered, const ExtraFields& extras) {
        if (classes.isOtherClass(numbered)) {
            if (!SheetImportConventions::value(kName, numbered.cells, columns).isEmpty()) {
                ++result.otherClassRows;
            }
            return;
        }
        // A name or number too long to be one leaves the row out; any other
        // cell too long is left out alone.
        if (std::optional<SkippedSheetRow> tooLong = SheetCellText::firstTooLong(
                numbered, header, columns,
                {{kName, SheetCellText::kName}, {kNumber, SheetCellText::kName}})) {
            result.skipped.append(*tooLong);
            return;
        }
        QStringList cells = numbered.cells;
        const QList<SkippedSheetRow> tooLong =
            SheetCellText::applyRules(cells, numbered.rowNumber, header, ruleOf);
        const SheetRow row{cells, columns};
        if (row.cell(kName).isEmpty()) {
            return;
        }
        QString number;
        if (std::optional<SkippedSheetRow> out = leftOut(numbered, row, header, met, number)) {
            result.skipped.append(*out);
            return;
        }
        try {
            ++(writeRow(row, roster.numbered(number), classId, extras) ? result.updated : result.created);
        } catch (const KivoraError& error) {
            result.skipped.append({numbered.rowNumber, error.userMessage()});
            return;
        }
        for (const QString& column : StudentExcelService::parsedColumns()) {
            if (!row.readable(column)) {
                result.unreadCells.append(
                    {numbered.rowNumber, column + QStringLiteral("「") + row.cell(column) + QStringLiteral("」无法识别，未导入")});
            }
        }
        result.unreadCells.append(tooLong);
    };
    // The new columns and every row land in one commit, so an import stopped
    // part-way leaves nothing of itself; each row is its own savepoint inside
    // it, so a refused row undoes only itself.
    SQLiteDatabase::shared().transaction([&] {
        const ExtraFields extras = resolveExtraCustomFields(columns);
        for (qsizetype i = 1; i < rows.size(); ++i) {
            importRow(rows[i], extras);
        }
    });
    if (result.created == 0 && result.updated == 0 && result.skipped.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("没有读到有效学生行"));
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { StoreNotifications::post(StoreNotifications::studentDataDidChange); },
        Qt::QueuedConnection);
    return result;
}

} // namespace StudentExcelService
