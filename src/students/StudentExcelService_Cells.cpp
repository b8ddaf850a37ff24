/*
 * Turns the text of single spreadsheet cells into typed values for the import. Each parser takes
 * the raw cell and reports what it cannot read as an empty result or an Unknown case, except the
 * guardian relation, which falls back to a default or the catalog, and the commute mode, which
 * falls back to Other. isReadableCell runs the same parsers again to tell a blank cell from an
 * unreadable one, so a change to a parser also changes which cells the import lists as unread.
 */
#include "spreadsheet/SpreadsheetSerialDay.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "students/StudentExcelService.h"

#include <QRegularExpression>

namespace {

// Serials between late 1954 and early 2119 are read as days, not as numbers.
constexpr double kFirstSerial = 20000;
constexpr double kLastSerial = 80000;

// The first case in allCases order wins when a text holds several titles. A title may stand
// anywhere in the text, but a code must be the whole of it, in the same letter case.
template <typename E>
std::optional<E> firstContainedTitle(const QString& text)
{
    for (const E value : allCases<E>()) {
        if (text.contains(storedTitle(value)) || text == storedCode(value)) {
            return value;
        }
    }
    return std::nullopt;
}

// A day a student can be born on: 0010-05-01 from "10.5.1" is none.
std::optional<QString> birthDay(const QDate& day)
{
    // Each way parseBirthday reads a date ends in this check, so the accepted range is the same
    // for all of them.
    return StudentDateFormat::isBirthDay(day) ? std::make_optional(StudentDateFormat::day(day))
                                              : std::nullopt;
}

} // namespace

namespace StudentExcelService {

std::optional<Gender> parseGender(const QString& text)
{
    const QString upper = text.trimmed().toUpper();
    // 女 may stand inside a longer text such as 女生, but a letter, word or digit must be the whole
    // cell, so 12 is no gender. A text with both 女 and 男 is read as female because this test comes
    // first.
    if (upper.contains(QStringLiteral("女")) || upper == QStringLiteral("F") || upper == QStringLiteral("FEMALE") ||
        upper == QStringLiteral("2")) {
        return Gender::Female;
    }
    if (upper.contains(QStringLiteral("男")) || upper == QStringLiteral("M") || upper == QStringLiteral("MALE") ||
        upper == QStringLiteral("1")) {
        return Gender::Male;
    }
    return std::nullopt;
}

// Tries a spreadsheet serial, then eight digits, then a separated date, and stops at the first
// form that fits.
std::optional<QString> parseBirthday(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    const double serial = trimmed.toDouble(&isNumber);
    // Both bounds are exclusive. 40299 is taken as a serial, while 20100501 is a number too but
    // far above the upper bound, so it goes on to the eight-digit form.
    if (isNumber && serial > kFirstSerial && serial < kLastSerial) {
        // A plain calendar day: no time zone may move it.
        const std::optional<QDate> day = SpreadsheetSerialDay::toDate(serial);
        return day ? birthDay(*day) : std::nullopt;
    }
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (eightDigits.match(trimmed).hasMatch()) {
        return birthDay(QDate::fromString(trimmed, QStringLiteral("yyyyMMdd")));
    }
    QString dashed = trimmed;
    // Brings the typed forms to one: 2010年5月1日 becomes 2010-5-1日 here and 2010-5-1 once 日 is
    // removed.
    for (const QChar separator : {QChar(u'/'), QChar(u'.'), QChar(u'年'), QChar(u'月')}) {
        dashed.replace(separator, QLatin1Char('-'));
    }
    dashed.remove(QChar(u'日'));
    if (const QDate day = StudentDateFormat::parseDay(dashed); day.isValid()) {
        return birthDay(day);
    }
    QList<int> numbers;
    for (const QString& piece : dashed.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool whole = false;
        const int number = piece.toInt(&whole);
        if (whole) {
            numbers.append(number);
        }
    }
    // Pieces that are not whole numbers were dropped above, so 2010-05 arrives with two numbers
    // and is refused rather than completed with a guessed day.
    if (numbers.size() != 3) {
        return std::nullopt;
    }
    return birthDay(QDate(numbers[0], numbers[1], numbers[2]));
}

// The result follows the enum order and holds no situation twice, however the cell lists them.
// Pieces that match no title are ignored, and merge keeps the stored situations when the list is
// empty.
QList<FamilySituation> parseSituations(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[、,，/ ]"));
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    QList<FamilySituation> situations;
    for (const FamilySituation situation : allCases<FamilySituation>()) {
        const QString title = storedTitle(situation);
        if (std::any_of(pieces.cbegin(), pieces.cend(), [&](const QString& piece) { return piece.contains(title); })) {
            situations.append(situation);
        }
    }
    return situations;
}

GuardianRelation parseRelation(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // An empty cell gives a default, not an unknown. A caller that must not overwrite a stored
        // relation has to test the cell itself, as mergeGuardians does.
        return GuardianRelation::father();
    }
    const QList<GuardianRelation> builtins = GuardianRelation::builtins();
    // Exact titles are tried against all built-in relations first; otherwise a title contained in
    // a longer one could claim the longer one's cell.
    for (const GuardianRelation& relation : builtins) {
        if (trimmed == GuardianRelationCatalog::title(relation.rawValue())) {
            return relation;
        }
    }
    for (const GuardianRelation& relation : builtins) {
        if (trimmed.contains(GuardianRelationCatalog::title(relation.rawValue())) || trimmed == relation.rawValue()) {
            return relation;
        }
    }
    return GuardianRelationCatalog::match(trimmed);
}

// Unknown stands for a blank cell as well as an unrecognised one. A text naming both kinds is read
// as boarding, which is tested first.
ResidenceType parseResidenceType(const QString& text)
{
    if (text.contains(QStringLiteral("寄宿")) || text.contains(QStringLiteral("住校"))) {
        return ResidenceType::Boarding;
    }
    return text.contains(QStringLiteral("走读")) ? ResidenceType::Day : ResidenceType::Unknown;
}

TriState parseTriState(const QString& text)
{
    const QString lowered = text.trimmed().toLower();
    static const QStringList yes{QStringLiteral("是"),    QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("y"),
                                 QStringLiteral("true"), QStringLiteral("√"), QStringLiteral("✓"),   QStringLiteral("✔")};
    static const QStringList no{QStringLiteral("否"),     QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("n"),
                                QStringLiteral("false"), QStringLiteral("×"), QStringLiteral("✗"),  QStringLiteral("✘")};
    // The lists hold lower-case words and match the whole cell: YES is read as yes, but 是的 is
    // Unknown.
    if (yes.contains(lowered)) {
        return TriState::Yes;
    }
    return no.contains(lowered) ? TriState::No : TriState::Unknown;
}

CommuteMode parseCommuteMode(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return CommuteMode::Unknown;
    }
    // Any filled cell gets a mode, Other at the least, so this column is never unreadable and is
    // not among parsedColumns().
    return firstContainedTitle<CommuteMode>(trimmed).value_or(CommuteMode::Other);
}

const QStringList& parsedColumns()
{
    // A title added here also needs its branch in isReadableCell, which otherwise calls every cell
    // of that column readable.
    static const QStringList columns{"性别", "出生日期", "身份证号", "住宿类型", "在校就餐", "晚托/晚自习"};
    return columns;
}

bool isIdNumber(const QString& text)
{
    // 17 digits and a check character; a number a spreadsheet turned into
    // 3.3010220100815E+17 has lost its last digits and is none.
    static const QRegularExpression idNumber(QStringLiteral("^[0-9]{17}[0-9Xx]$"));
    return idNumber.match(TextCleanup::compacted(text)).hasMatch();
}

bool isReadableCell(const QString& title, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        // A blank cell counts as readable, so it is not listed as unread, and mergeResidence can
        // take it as a reset of the stored value.
        return true;
    }
    if (title == QStringLiteral("性别")) {
        return parseGender(text).has_value();
    }
    if (title == QStringLiteral("出生日期")) {
        return parseBirthday(text).has_value();
    }
    if (title == QStringLiteral("身份证号")) {
        return isIdNumber(text);
    }
    if (title == QStringLiteral("住宿类型")) {
        return parseResidenceType(text) != ResidenceType::Unknown;
    }
    if (title == QStringLiteral("在校就餐") || title == QStringLiteral("晚托/晚自习")) {
        return parseTriState(text) != TriState::Unknown;
    }
    // Columns without a parser hold free text, which is stored as it stands, or have a fallback
    // for every text.
    return true;
}

} // namespace StudentExcelService
