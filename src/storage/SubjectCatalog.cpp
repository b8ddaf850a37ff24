/*
 * Answers questions about subjects from two sources: a fixed table, searched first, and a cache of
 * the current class's own subjects. The pickers and match reload that cache on each call, title
 * only when it needs to, and coreSubjectCodes uses it as it stands. Default full scores take a
 * path of their own: effectiveStage turns the screen's stage into one that suits the subject,
 * defaultFullScore picks the number, and the hint and summary put it into words.
 */
#include "storage/SubjectCatalog.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/CustomNameCache.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <QMap>
#include <algorithm>
#include <initializer_list>

namespace {

using S = SchoolStage;

// One row of the built-in table. The code is what gets stored in a Subject; title and aliases are
// the names match recognises.
struct Item {
    QString code;
    QString title;
    SchoolStages stages;
    quint32 color;
    QStringList aliases;
};

// The row order matters: pickers show it, and match returns the first row that fits. The list is
// static and const, so the pointers handed out by builtin stay valid.
const QList<Item>& builtins()
{
    static const QList<Item> items = {
        {"chinese", "语文", {S::Primary, S::Junior, S::Senior}, 0xDC2626, {"语文", "汉语"}},
        {"math", "数学", {S::Primary, S::Junior, S::Senior}, 0x2563EB, {"数学"}},
        {"english", "英语", {S::Primary, S::Junior, S::Senior, S::University}, 0x7C3AED, {"英语", "大学英语"}},
        {"science", "科学", {S::Primary, S::Junior}, 0x0D9488, {"科学"}},
        {"morality", "道德与法治", {S::Primary, S::Junior}, 0xEA580C, {"道德与法治", "道法", "思品"}},
        {"physics", "物理", {S::Junior, S::Senior}, 0x0284C7, {"物理"}},
        {"chemistry", "化学", {S::Junior, S::Senior}, 0x059669, {"化学"}},
        {"biology", "生物", {S::Junior, S::Senior}, 0x65A30D, {"生物"}},
        {"history", "历史", {S::Junior, S::Senior}, 0xB45309, {"历史"}},
        {"geography", "地理", {S::Junior, S::Senior}, 0x0F766E, {"地理"}},
        {"politics", "思想政治", {S::Senior}, 0xC2410C, {"思想政治", "政治", "思政"}},
        {"it", "信息技术", {S::Primary, S::Junior, S::Senior}, 0x0369A1, {"信息技术", "信息", "信息科技"}},
        {"pe", "体育", {S::Primary, S::Junior, S::Senior, S::University}, 0x16A34A, {"体育", "体育与健康"}},
        {"music", "音乐", {S::Primary, S::Junior, S::Senior}, 0xDB2777, {"音乐"}},
        {"art", "美术", {S::Primary, S::Junior, S::Senior}, 0xCA8A04, {"美术", "艺术"}},
        {"labor", "劳动", {S::Primary, S::Junior}, 0x65A30D, {"劳动", "劳动技术", "劳技"}},
        {"classMeeting", "班会", {S::Primary, S::Junior, S::Senior, S::University}, 0x4F46E5, {"班会", "主题班会"}},
        {"mentalHealth", "心理健康", {S::Primary, S::Junior, S::Senior}, 0x0EA5E9, {"心理健康", "心理"}},
        {"selfStudy", "自习", {S::Primary, S::Junior, S::Senior, S::University}, 0x64748B, {"自习", "晚自习"}},
        {"generalTech", "通用技术", {S::Senior}, 0x4F46E5, {"通用技术"}},
        {"japanese", "日语", {S::Senior}, 0xE11D48, {"日语"}},
        {"calculus", "高等数学", {S::University}, 0x1D4ED8, {"高等数学", "高数"}},
        {"linearAlgebra", "线性代数", {S::University}, 0x4338CA, {"线性代数"}},
        {"probability", "概率统计", {S::University}, 0x6D28D9, {"概率统计", "概率论"}},
        {"computer", "计算机基础", {S::University}, 0x0369A1, {"计算机基础", "大学计算机"}},
        {"major", "专业课", {S::University}, 0xBE185D, {"专业课"}},
        {"common", "公共课", {S::University}, 0x0F766E, {"公共课", "公共必修"}},
        {"elective", "选修课", {S::University}, 0x7C3AED, {"选修课", "选修"}},
        {"other", "其他", {S::Primary, S::Junior, S::Senior, S::University}, 0x6B7280, {"其他"}},
    };
    return items;
}

// Returns null for the class's own subjects and for unknown codes, which is how callers know to go
// on to their fallback.
const Item* builtin(const QString& code)
{
    for (const Item& item : builtins()) {
        if (item.code == code) {
            return &item;
        }
    }
    return nullptr;
}

CustomNameCache& customCache()
{
    static CustomNameCache cache;
    return cache;
}

constexpr quint32 kPalette[] = {0x2563EB, 0xDC2626, 0x059669, 0xD97706, 0x7C3AED, 0xDB2777, 0x0284C7, 0x4F46E5};

// The three subjects with a higher default full score in Junior and Senior, and with their own
// hint wording in Senior.
bool isMainSubject(const QString& code)
{
    return code == QLatin1String("chinese") || code == QLatin1String("math") || code == QLatin1String("english");
}

// Uses the cache as it is; pickerSubjects refreshes it beforehand.
QList<Subject> customSubjects()
{
    QList<Subject> subjects;
    for (const QString& code : customCache().sortedCodes()) {
        subjects.append(Subject(code));
    }
    return subjects;
}

// The default branch words the Primary case. All and Custom would land there too, but
// effectiveStage never returns them.
QString hintPrefix(SchoolStage stage, const QString& code)
{
    switch (stage) {
    case S::Junior:
        return QStringLiteral("初中常规 ");
    case S::Senior:
        return isMainSubject(code) ? QStringLiteral("高考语数外 ") : QStringLiteral("高考选考/综合 ");
    case S::University:
        return QStringLiteral("默认 ");
    default:
        return QStringLiteral("小学常规 ");
    }
}

} // namespace

void SubjectCatalog::refreshCustomCache()
{
    customCache().reload([] { return StudentStore::shared().listCustomSubjects(); });
}

void SubjectCatalog::resetCustomCache()
{
    customCache().clear();
}

// Tries the built-in table, then the cache, loading it on first use. A code in neither is returned
// as its own title unless it begins with "c:"; such a code gets one more reload and, if still
// unknown, a general name for own subjects.
QString SubjectCatalog::title(const QString& code)
{
    if (const Item* item = builtin(code)) {
        return item->title;
    }
    if (!customCache().isLoaded()) {
        refreshCustomCache();
    }
    if (const auto name = customCache().name(code)) {
        return *name;
    }
    if (!code.startsWith(QLatin1String("c:"))) {
        return code;
    }
    // Added since the last refresh, or the class changed.
    refreshCustomCache();
    return customCache().name(code).value_or(QStringLiteral("自定义科目"));
}

quint32 SubjectCatalog::colorHex(const QString& code)
{
    if (const Item* item = builtin(code)) {
        return item->color;
    }
    // Subjects outside the table get a colour from their code, so it needs no storage and stays
    // the same between calls. A hash of 21 gives 21 % 8 = 5, the sixth colour.
    return kPalette[qHash(code) % std::size(kPalette)];
}

SchoolStages SubjectCatalog::stages(const QString& code)
{
    if (const Item* item = builtin(code)) {
        return item->stages;
    }
    // An own subject suits each teaching stage, so stage filters don't exclude it. An unknown code
    // gets Custom alone, which sends effectiveStage to its last fallback.
    if (code.startsWith(QLatin1String("c:"))) {
        return {S::Custom, S::Primary, S::Junior, S::Senior, S::University};
    }
    return {S::Custom};
}

QList<Subject> SubjectCatalog::pickerSubjects(SchoolStage stage)
{
    refreshCustomCache();
    QList<Subject> subjects;
    // Custom offers the class's own subjects alone and All offers the entire table; other stages
    // filter the table.
    if (stage != S::Custom) {
        for (const Item& item : builtins()) {
            if (stage == S::All || item.stages.contains(stage)) {
                subjects.append(Subject(item.code));
            }
        }
    }
    subjects.append(customSubjects());
    return subjects;
}

QStringList SubjectCatalog::coreSubjectCodes(SchoolStage stage)
{
    switch (stage) {
    case S::Primary:
        return {"chinese", "math", "english", "science"};
    case S::Junior:
        return {"chinese", "math", "english", "physics", "chemistry", "biology", "history", "geography", "morality"};
    case S::Senior:
        return {"chinese", "math", "english", "physics", "chemistry", "biology", "history", "geography", "politics"};
    case S::Custom:
        // Returns the codes cached so far, without loading them; the list is empty until something
        // has filled the cache.
        return customCache().sortedCodes();
    default:
        return {"chinese", "math", "english"};
    }
}

// Compares whole names, never parts of them. Built-ins are tried before own subjects, so an own
// subject named like a built-in title or alias resolves to the built-in.
Subject SubjectCatalog::match(const QString& title)
{
    refreshCustomCache();
    const QString wanted = TextCleanup::compacted(title);
    if (wanted.isEmpty()) {
        return Subject::other();
    }
    for (const Item& item : builtins()) {
        if (TextCleanup::compacted(item.title) == wanted) {
            return Subject(item.code);
        }
        for (const QString& alias : item.aliases) {
            if (TextCleanup::compacted(alias) == wanted) {
                return Subject(item.code);
            }
        }
    }
    // A snapshot lets the loop run without depending on the cache staying unchanged meanwhile.
    const QHash<QString, QString> own = customCache().snapshot();
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (TextCleanup::compacted(it.value()) == wanted) {
            return Subject(it.key());
        }
    }
    return Subject::other();
}

QString SubjectCatalog::preferredStageKey()
{
    return QStringLiteral("kivora.grade.stage.") + ClassStore::shared().currentClassId();
}

SchoolStage SubjectCatalog::preferredStage()
{
    const QString code = UserDefaults::standard().string(preferredStageKey());
    // All is used when the stored text isn't a known stage code.
    return fromStoredCode<SchoolStage>(code).value_or(S::All);
}

void SubjectCatalog::setPreferredStage(SchoolStage stage)
{
    UserDefaults::standard().setValue(preferredStageKey(), storedCode(stage));
}

// Keeps the requested stage if it is a concrete one the subject is taught in, otherwise takes the
// highest school stage that fits. Politics asked for Junior gives Senior; math asked for All also
// gives Senior.
SchoolStage SubjectCatalog::effectiveStage(SchoolStage stage, const Subject& subject)
{
    const SchoolStages subjectStages = stages(subject.code());
    if (stage != S::All && stage != S::Custom && subjectStages.contains(stage)) {
        return stage;
    }
    for (const SchoolStage fallback : {S::Senior, S::Junior, S::Primary}) {
        if (subjectStages.contains(fallback)) {
            return fallback;
        }
    }
    // Reached by university-only subjects asked for another stage, such as calculus with All, and
    // by unknown codes; both then get the default of 100.
    return S::Primary;
}

// Uses the stage exactly as given, so math with All is 100 here, while the Subject overload first
// resolves All to Senior and gives 150.
double SubjectCatalog::defaultFullScore(const QString& code, SchoolStage stage)
{
    if (stage == S::Senior && isMainSubject(code)) {
        return 150;
    }
    if (stage == S::Junior && isMainSubject(code)) {
        return 120;
    }
    if (stage == S::Junior && code == QLatin1String("pe")) {
        return 50;
    }
    return 100;
}

double SubjectCatalog::defaultFullScore(const Subject& subject, SchoolStage stage)
{
    return defaultFullScore(subject.code(), effectiveStage(stage, subject));
}

QString SubjectCatalog::defaultFullScoreHint(const Subject& subject, SchoolStage stage)
{
    // Resolved once and used for both the number and the prefix, so the wording can't name a
    // different stage from the one that set the score.
    const SchoolStage effective = effectiveStage(stage, subject);
    const double score = defaultFullScore(subject.code(), effective);
    return hintPrefix(effective, subject.code()) + ScoreFormat::display(score) + QStringLiteral(" 分，可改");
}

QString SubjectCatalog::defaultFullScoreSummary(const QList<Subject>& subjects, SchoolStage stage)
{
    if (subjects.isEmpty()) {
        return QStringLiteral("勾选科目后，将按学段自动设各科满分");
    }
    // Subjects are grouped by full score. The keys come from a few fixed constants, so equal
    // scores match exactly as doubles.
    QMap<double, QStringList> titlesByScore;
    for (const Subject& subject : subjects) {
        titlesByScore[defaultFullScore(subject, stage)].append(title(subject.code()));
    }
    QStringList groups;
    // QMap sorts ascending, so walking back from the end puts the highest score first. The step
    // back comes before the read because cend points past the last entry. For Senior with math,
    // physics and chinese the groups are 150 (math, chinese) and then 100 (physics).
    for (auto it = titlesByScore.cend(); it != titlesByScore.cbegin();) {
        --it;
        groups.append(it.value().join(QStringLiteral("、")) + u' ' + ScoreFormat::display(it.key()));
    }
    return QStringLiteral("各科默认：") + groups.join(QStringLiteral("；")) + QStringLiteral("（导入后可在单场考试中修改）");
}
