/*
 * Orders the roster's rows and supplies the rank and score text that go with the order. arrange()
 * must run again after a change of sort, scoreboard or points, since items and rankByStudent are
 * results kept from its last run, while scoreText() works from the current fields on each call.
 */
#include "students/StudentRosterModel.h"

#include "storage/ScoreFormat.h"
#include "storage/StudentRosterRank.h"
#include "storage/Subject.h"
#include "storage/SubjectCatalog.h"

using Case = StudentRosterSort::Case;

bool StudentRosterModel::ranksShown() const
{
    return sort.ranks();
}

QHash<QString, double> StudentRosterModel::scoreTable() const
{
    return sort.metric(scoreboard, points.totals);
}

void StudentRosterModel::arrange(QList<StudentListItem> listed)
{
    // One table serves both the sorting and the ranking, so a row's place and its rank come from
    // the same numbers.
    const QHash<QString, double> scores = scoreTable();
    items = sort.applied(std::move(listed), scores);
    // Ranks are computed from the rows already in order; the other orders get an empty hash, which
    // also drops the ranks of an earlier order.
    rankByStudent = ranksShown() ? StudentRosterRank::competition(items, scores) : QHash<QString, int>();
}

std::optional<QString> StudentRosterModel::scoreText(const StudentListItem& item) const
{
    switch (sort.value()) {
    case Case::Points:
        return points.text(item.localId);
    case Case::TotalScore: {
        // Looked up with constFind so that a stored total of 0 is displayed as a score and only an
        // absent one reads 暂无总分.
        const auto total = scoreboard.totalByStudent.constFind(item.localId);
        if (total == scoreboard.totalByStudent.constEnd()) {
            return QStringLiteral("暂无总分");
        }
        return QStringLiteral("总分 ") + ScoreFormat::display(*total);
    }
    case Case::SubjectScore: {
        const QString code = StudentRosterSort::currentSubject().code();
        const QString title = SubjectCatalog::title(code);
        // A subject without any scores yields an empty hash here, so its students fall into the 暂无
        // text below.
        const QHash<QString, double> scores = scoreboard.latestBySubject.value(code);
        const auto score = scores.constFind(item.localId);
        if (score == scores.constEnd()) {
            return QStringLiteral("暂无") + title + QStringLiteral("成绩");
        }
        return title + QLatin1Char(' ') + ScoreFormat::display(*score);
    }
    default:
        return std::nullopt;
    }
}
