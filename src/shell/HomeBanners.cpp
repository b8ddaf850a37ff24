/*
 * Holds the carousel's fixed banner table and decides which entries and which lines are shown.
 * displayed() filters the table by feature title; subtitle() looks up a live line by the same
 * title and falls back to the table's text when that is empty. The feature title is the key that
 * joins the two, so it must match exactly.
 */
#include "shell/HomeBanners.h"

#include "shell/WorkbenchStatusSources.h"

#include <QStringList>

namespace {

const QString todoFeatureTitle = QStringLiteral("待办");

// An unset source and a std::exception both become an empty string, which means "no live line" to
// the callers.
QString lineOf(const std::function<QString()>& source)
{
    if (!source) {
        return QString();
    }
    try {
        return source();
    } catch (const std::exception&) {
        return QString();
    }
}

QString liveLine(const QString& featureTitle)
{
    using Source = std::function<QString()> WorkbenchStatusSources::*;
    // Member pointers let this table be static while the function itself is read from the shared
    // sources at each call.
    static const QList<std::pair<QString, Source>> bannerSources = {
        {QStringLiteral("调课助手"), &WorkbenchStatusSources::swapBanner},
        {QStringLiteral("倒数日"), &WorkbenchStatusSources::countdownBanner},
        {QStringLiteral("作业反馈"), &WorkbenchStatusSources::homeworkBanner},
        {QStringLiteral("值日安排"), &WorkbenchStatusSources::dutyBanner},
        {QStringLiteral("工作留痕"), &WorkbenchStatusSources::workLogBanner},
        {QStringLiteral("学生积分"), &WorkbenchStatusSources::pointBanner},
    };
    WorkbenchStatusSources& sources = WorkbenchStatusSources::shared();
    for (const auto& [title, source] : bannerSources) {
        if (featureTitle == title) {
            return lineOf(sources.*source);
        }
    }
    if (featureTitle == QStringLiteral("班级建设")) {
        // The motto is tested before the prefix is added; a bare prefix would not be empty and
        // would replace the fixed line.
        const QString motto = lineOf(sources.classMotto);
        return motto.isEmpty() ? QString() : QStringLiteral("班训：") + motto;
    }
    return QString();
}

} // namespace

namespace HomeBanners {

const QList<HomeBannerItem>& all()
{
    // A banner's title and its feature title may differ: "考勤记录" belongs to "考勤".
    static const QList<HomeBannerItem> banners = {
        {"调课助手", "对调、代课、挪课、停课，一键生成通知发给家长", 0x7C3AED, "调课助手"},
        {"作业反馈", "布置作业、点未交，名单可一键复制发给家长", 0xC2410C, "作业反馈"},
        {"值日安排", "今天一组、明天下一组，组内再分岗位", 0x0D9488, "值日安排"},
        {"工作留痕", "记下家访、班会、沟通，考核时不用翻聊天记录", 0x334155, "工作留痕"},
        {"学生积分", "点名加减分，青铜到王者，激励看得见", 0xC2410C, "学生积分"},
        {"倒数日", "记下考试、开学和节日，首页就能看到还剩几天", 0xEA580C, "倒数日"},
        {"班级建设", "班训、班委会、荣誉和活动拍照入库，班级文化集中在一处", 0x4F46E5, "班级建设"},
        {"错题本", "拍试卷入库，或拍照把文字认出来；按科目和学生归档，待订正和已掌握分开看", 0xDC2626,
         "错题本"},
        {"评语管理", "内置大量基础评语，按成绩、考勤、在校表现自动组合，支持导入导出 Excel", 0x4F46E5,
         "评语管理"},
        {"成绩管理", "录入考试、看学情分析：均分走势、分数段、各科对比和需关注学生", 0x0F766E, "成绩管理"},
        {"座位表", "进门先设排数和列数，默认 8×8，最多 20×20；可按学号、男女间隔或成绩一键排座", 0x2563EB,
         "座位表"},
        {"考勤记录", "座位图一眼点名，迟到早退可自己增减，异常会进入学情和评语", 0xEA580C, "考勤"},
        {"课程表", "周课表与节次设置，当天课程一眼能看清", 0x7C3AED, "课程表"},
        {"待办提醒", "批改、沟通、收作业设好时间，底部导航随时打开，到点会提醒", 0xD97706, "待办"},
        {"在校表现", "表扬、进步、纪律记入档案，排座位和写评语都会用到", 0x059669, "在校表现"},
        {"学生档案", "姓名学号、家庭情况、成绩波动集中在一处，方便家校沟通", 0x0D9488, "学生管理"},
    };
    return banners;
}

QList<HomeBannerItem> displayed(const QStringList& visibleFeatureTitles)
{
    QList<HomeBannerItem> result;
    // Walking the table keeps its order, and repeated titles in the argument add nothing; an empty
    // argument leaves just the to-do banner.
    for (const HomeBannerItem& banner : all()) {
        if (banner.featureTitle == todoFeatureTitle || visibleFeatureTitles.contains(banner.featureTitle)) {
            result.append(banner);
        }
    }
    return result;
}

QString subtitle(const HomeBannerItem& banner)
{
    const QString line = liveLine(banner.featureTitle);
    return line.isEmpty() ? banner.subtitle : line;
}

} // namespace HomeBanners
