/*
 * Settles what the names, numbers and pictures in a package mean. The photo rules share one table
 * of folders, so checking an entry and finding its target go by the same prefixes. The number
 * rules build on each other: versionVerdict() reads a value through numberText(), isIntegerText()
 * and intValue(). Input that fits no rule is answered with an empty optional, a false or a
 * verdict, and not with an exception. The only state is constant tables and patterns, built on
 * first use.
 */
#include "backup/BackupFormat.h"

#include "platform/ImageDownscale.h"
#include "storage/DatabaseSchema.h"

#include <QImageReader>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace BackupFormat {

namespace {

// The first whole number past 64 bits, exactly a double.
constexpr double kTwoTo63 = 9223372036854775808.0;

} // namespace

// The closing "/" of a prefix keeps "photos/mistakes2/a.jpg" out of the mistakes folder. No prefix
// may begin with another one, because photoTarget() stops at the first match.
const QList<PhotoFolder>& photoFolders()
{
    static const QList<PhotoFolder> folders{
        {QStringLiteral("mistake_photos"), QStringLiteral("photos/mistakes/"), true},
        {QStringLiteral("scenery_photos"), QStringLiteral("photos/scenery/"), true},
        {QStringLiteral("worklog_media"), QStringLiteral("photos/worklog/"), false},
    };
    return folders;
}

// Expects a normalized name: "photos\mistakes\a.jpg" matches no prefix and would count as an entry
// that may be any file.
bool wantsPicture(const QString& entryName)
{
    const auto& folders = photoFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const PhotoFolder& folder) {
        return folder.picturesOnly && entryName.startsWith(folder.prefix);
    });
}

// The limit itself still fits: 52428800 bytes pass and one more is refused. An entry of the work
// log passes at any size.
bool fitsPhotoFolder(const QString& entryName, qint64 size)
{
    return size <= maxPhotoBytes || !wantsPicture(entryName);
}

// Tells only how the file begins. A photo cut off after its head still passes here and is caught
// by isUsablePicture().
bool startsLikePicture(const QByteArray& head)
{
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n") ||
           ImageDownscale::startsLikeHeif(head);
}

bool isUsablePicture(const QByteArray& bytes)
{
    // Asked before decoding, which would fail on intact HEIC photos too when Qt has no reader for
    // them.
    if (ImageDownscale::startsLikeHeif(bytes) && !QImageReader::supportedImageFormats().contains("heic")) {
        return true;
    }
    return ImageDownscale::holdsPicture(bytes);
}

// The text spells out "data.json" and the photos folder by hand, so it has to follow when dataName
// or the photo prefixes change.
QString readme()
{
    return QStringList{
        QStringLiteral("「Kivora」数据备份"),
        QString(),
        QStringLiteral("本压缩包可在安卓、苹果之间互相导入，也可解压后在电脑或手机上查看。"),
        QStringLiteral("内含学生姓名、学号、联系方式等个人信息，请妥善保管，不要发到公开群。"),
        QString(),
        QStringLiteral("【换机】"),
        QStringLiteral("1. 在旧手机打开本 App，「我的 → 数据备份 → 导出全部数据」"),
        QStringLiteral("2. 用微信、网盘、隔空投送或数据线发到新手机"),
        QStringLiteral("3. 新手机打开微信里的压缩包，点「用其他应用打开」选「Kivora」"),
        QStringLiteral("4. 也可以先「存储到文件」，再在 App 里点「导入备份」"),
        QStringLiteral("5. 空手机建议选「用备份恢复本机」；已经有数据、只想补进来，选「合并进现有数据」"),
        QString(),
        QStringLiteral("【本机查看】"),
        QStringLiteral("解压后打开「查看」文件夹，用 Excel、WPS 或系统表格打开 CSV。"),
        QStringLiteral("完整数据在 data.json；错题和班级建设照片在 photos 文件夹。"),
    }
        .join(QLatin1Char('\n'));
}

// For example "\photos\mistakes\a.jpg" becomes "photos/mistakes/a.jpg". Parts such as ".." are
// left in place; photoTarget() is what refuses them.
std::optional<QString> normalizedEntryName(const QString& name)
{
    QString normalized = name;
    // Done before the test for a directory, so that "photos\" is recognised as one.
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalized.endsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    qsizetype start = 0;
    while (start < normalized.size() && normalized.at(start) == QLatin1Char('/')) {
        ++start;
    }
    normalized = normalized.mid(start);
    // Only an empty name gets this far as empty: a name made of slashes alone has already been
    // dropped as a directory.
    if (normalized.isEmpty()) {
        return std::nullopt;
    }
    return normalized;
}

// "photos/mistakes/2024/a.jpg" gives "mistake_photos" and "2024/a.jpg", while
// "photos/mistakes/../a.jpg" gives none.
std::optional<std::pair<QString, QString>> photoTarget(const QString& entryName)
{
    for (const PhotoFolder& folder : photoFolders()) {
        if (!entryName.startsWith(folder.prefix)) {
            continue;
        }
        const QString relative = entryName.mid(folder.prefix.size());
        if (relative.isEmpty() || relative.contains(QChar(0))) {
            return std::nullopt;
        }
        constexpr qsizetype kLongestFileName = 255; // bytes, as Linux file systems take them
        // The split keeps empty parts, so a doubled slash as in "a//b.jpg" is seen and refused.
        for (const QString& part : relative.split(QLatin1Char('/'))) {
            // Length is measured in UTF-8 bytes: 85 Chinese characters of three bytes each make
            // 255 and fit, 86 make 258 and do not.
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
                part.toUtf8().size() > kLongestFileName) {
                return std::nullopt;
            }
        }
        return std::pair{folder.folder, relative};
    }
    return std::nullopt;
}

// Sets no bound on the length: 30 digits pass, and the caller has to find out whether they fit a
// number.
bool isIntegerText(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    return digits.match(text).hasMatch();
}

std::optional<qint64> intValue(const QJsonValue& value)
{
    if (value.isDouble()) {
        // Two fallbacks tell an integer QJsonValue holds exactly from one it does not.
        if (const qint64 whole = value.toInteger(0); whole == value.toInteger(1)) {
            return whole;
        }
        // Reached by fractions and by numbers past 64 bits. For 2.7 the two fallbacks come back as
        // 0 and 1, so it is cut to 2 here, and -2.7 to -2.
        const double number = std::trunc(value.toDouble());
        // Tested before the cast, which is undefined for a double outside the range. The lower end
        // is itself a valid 64-bit number, the upper end is not. The negated form also turns away
        // NaN.
        if (!(number >= -kTwoTo63 && number < kTwoTo63)) {
            return std::nullopt;
        }
        return static_cast<qint64>(number);
    }
    if (value.isString() && isIntegerText(value.toString())) {
        bool inRange = false;
        const qint64 number = value.toString().toLongLong(&inRange);
        return inRange ? std::optional<qint64>(number) : std::nullopt;
    }
    // This zero differs from none, which means out of range. The text "2.7" ends here as 0,
    // although the number 2.7 is cut to 2.
    return 0;
}

std::optional<double> numberText(const QString& text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    static const QRegularExpression infinite(QStringLiteral("^([+-]?)(?:inf|infinity)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (decimal.match(text).hasMatch()) {
        // Past the range of a double the reader gives an infinity, which is
        // what such a text is.
        return text.toDouble();
    }
    if (const QRegularExpressionMatch match = infinite.match(text); match.hasMatch()) {
        const double infinity = std::numeric_limits<double>::infinity();
        return match.captured(1) == QLatin1String("-") ? -infinity : infinity;
    }
    return std::nullopt;
}

// With formatVersion 1, the number 1 is readable, 2 is newer and 1.5 is damage. The text "1.0" is
// damage too, since a text counts as whole only when it is all digits. A negative whole number
// within 64 bits is readable.
VersionVerdict versionVerdict(const QJsonValue& value)
{
    // Packages older than the key carry none: they are version 0.
    if (value.isUndefined()) {
        return VersionVerdict::readable;
    }
    std::optional<double> number;
    bool whole = false;
    if (value.isDouble()) {
        number = value.toDouble();
        whole = std::trunc(*number) == *number;
    } else if (value.isString()) {
        number = numberText(value.toString());
        whole = isIntegerText(value.toString());
    }
    if (!number) {
        return VersionVerdict::damaged;
    }
    if (whole) {
        // Compares the exact integer, as a double rounds large ones. When intValue() gives none,
        // the value is past 64 bits and falls through to the last line.
        if (const std::optional<qint64> exact = intValue(value)) {
            return *exact > formatVersion ? VersionVerdict::newer : VersionVerdict::readable;
        }
    } else if (std::abs(*number) < kTwoTo63) {
        return VersionVerdict::damaged;
    }
    // Only values beyond 64 bits arrive here, so the sign decides: the text "1e300" is newer,
    // "-1e300" is damage.
    return *number > 0 ? VersionVerdict::newer : VersionVerdict::damaged;
}

QString platformTitle(const QJsonValue& value)
{
    const QString text = value.isString() ? value.toString() : QString();
    if (text == QLatin1String("ios")) {
        return QStringLiteral("苹果");
    }
    if (text == QLatin1String("android")) {
        return QStringLiteral("安卓");
    }
    if (text == platformName) {
        return QStringLiteral("电脑");
    }
    return text.isEmpty() ? QStringLiteral("未知") : text;
}

// Answers whether a name is allowed, not whether the database has such a table.
bool isPackageTable(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Tables kept by triggers follow from the restored rows themselves.
    return name != QLatin1String("schema_meta") && DatabaseSchema::triggersKeeping(name).isEmpty() &&
           identifier.match(name).hasMatch();
}

// A table goes in ahead of those that lean on it: score_exams comes before student_scores because
// BackupFormChecks reads the full scores when the marks are due. Keep such pairs in order when
// adding a table.
const QStringList& insertOrder()
{
    static const QStringList order{
        "school_classes",          "students",                "student_guardians",     "student_health",
        "student_residence",       "student_attendance",      "attendance_kinds",      "score_exams",
        "student_scores",          "student_behaviors",       "student_comments",      "timetable_settings",
        "timetable_boards",        "timetable_periods",       "timetable_lessons",     "teacher_todos",
        "seating_charts",          "seating_seats",           "seating_avoid_pairs",   "grade_custom_subjects",
        "grade_custom_exam_kinds", "mistake_records",         "countdown_records",     "scenery_records",
        "class_build_profile",     "class_committee",         "homework_assignments",  "homework_checks",
        "comment_bank_categories", "comment_bank_snippets",   "comment_bank_hidden",   "swap_changes",
        "duty_settings",           "duty_groups",             "duty_members",          "duty_roles",
        "work_logs",               "point_settings",          "point_rules",           "point_entries",
        "point_student_pets",
    };
    return order;
}

} // namespace BackupFormat
