/*
 * Keeps one process-wide set of status callbacks, filled at first with fixed empty-state lines.
 * shared() hands it out by mutable reference, so a caller can replace single callbacks and every
 * later reader gets the new ones.
 */
#include "shell/WorkbenchStatusSources.h"

#include "shell/FeatureWiring.h"
#include "storage/ClassStore.h"

namespace {

WorkbenchStatusSources emptyStates()
{
    WorkbenchStatusSources sources;
    // With no to-do kept yet the count is 0, but still fails without a class.
    sources.todoBadgeCount = [] {
        ClassStore::shared().requireCurrentClassId();
        return 0;
    };
    sources.homeworkBanner = [] { return QStringLiteral("布置作业、点未交，名单可一键复制发给家长"); };
    sources.dutyBanner = [] { return QStringLiteral("分组值日，今天一组明天换一组"); };
    sources.countdownBanner = [] { return QStringLiteral("记下考试、开学和节日，首页就能看到还剩几天"); };
    sources.swapBanner = [] { return QStringLiteral("对调、代课、挪课、停课，一键生成通知发给家长"); };
    sources.todoSubtitle = [] { return QStringLiteral("暂无未完成待办"); };
    sources.workLogBanner = [] { return QString(); };
    sources.pointBanner = [] { return QString(); };
    sources.classMotto = [] { return QString(); };
    sources.studentBanner = [] { return QStringLiteral("先添加学生档案"); };
    return sources;
}

} // namespace

WorkbenchStatusSources& WorkbenchStatusSources::shared()
{
    // Built on the first call only, with its defaults complete before ensureInstalled() runs; that
    // call is repeated on each access.
    static WorkbenchStatusSources instance = emptyStates();
    FeatureWiring::ensureInstalled();
    return instance;
}
