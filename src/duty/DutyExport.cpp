/*
 * Exports the duty roster as text to paste, JPEG pages or an xlsx file. Each export first makes
 * sure that the class has groups, and those for today also need a roster for the day. The image
 * exports build a list of page blocks and pass it to one shared renderer step, while the
 * spreadsheet lists stored groups and members without regard to dates. Its layout is one the duty
 * import can read back.
 */
#include "duty/DutyExport.h"

#include "duty/DutyExportError.h"
#include "duty/DutyExcelService.h"
#include "duty/DutyStore.h"
#include "homework/CurrentClassName.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "platform/ExportPageRenderer.h"
#include "platform/ExportRenderError.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentIndex.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

#include <QColor>
#include <QHash>

namespace DutyExport {

namespace {

using Kind = ExportPageBlock::Kind;

const QString dot = QStringLiteral("  ·  ");
constexpr quint32 kAccent = 0xC2410C;

// Indexed by days since Monday, as weekBlocks counts them, so the order matters.
const QStringList& weekdayLabels()
{
    static const QStringList labels{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                    QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                    QStringLiteral("周日")};
    return labels;
}

void requireGroups()
{
    if (DutyStore::shared().listGroups().isEmpty()) {
        throw DutyExportError(DutyExportError::Case::NoGroups);
    }
}

// Today's rosters, after the checks every today-export makes first.
QList<DutyGroupRoster> todaysRosters()
{
    // Checked first, so that a class without groups is told so instead of hearing that nobody is
    // on duty today.
    requireGroups();
    QList<DutyGroupRoster> rosters = DutyStore::shared().rosters(Clock::today());
    if (rosters.isEmpty()) {
        throw DutyExportError(DutyExportError::Case::EmptyToday);
    }
    return rosters;
}

// A rendering failure becomes a DutyExportError, so callers handle one error type for it; other
// exceptions pass through unchanged.
QStringList imageURLs(const QList<ExportPageBlock>& blocks, const QString& stem)
{
    try {
        const ExportPageRenderer pages(ExportPageStyle::standard(QColor::fromRgb(kAccent)), blocks);
        return pages.writeJpegFiles(ExportFile::replaceReservedCharacters(stem));
    } catch (const ExportRenderError&) {
        throw DutyExportError(DutyExportError::Case::RenderFailed);
    }
}

// Puts a group's day on one line, each role title directly before its student: 第1组：组长张三、扫地李四 when
// roles rotate within groups, and two spaces in place of the colon in the other modes.
QString weekLine(DutyScheduleMode mode, const DutyGroupRoster& roster)
{
    QStringList slots;
    for (const DutySlot& slot : roster.slots) {
        slots.append(slot.role.title + slot.studentName);
    }
    const QString separator = mode == DutyScheduleMode::WithinGroup ? QStringLiteral("：") : QStringLiteral("  ");
    return roster.group.title + separator + slots.join(QStringLiteral("、"));
}

// Members take roles by their place in the group. With the roles 组长 and 扫地, positions 0 and 1 get
// those titles and position 2 gets 轮换候补; a class without roles gets 组员 throughout.
QString roleColumn(const QList<DutyRole>& roles, qsizetype position)
{
    if (roles.isEmpty()) {
        return QStringLiteral("组员");
    }
    return position < roles.size() ? roles.at(position).title : QStringLiteral("轮换候补");
}

} // namespace

QString modeDescription(DutyScheduleMode mode)
{
    switch (mode) {
    case DutyScheduleMode::GroupRotate:
        return QStringLiteral("今天一组、明天下一组，组内再分岗位");
    case DutyScheduleMode::Weekday:
        return QStringLiteral("周一到周五各对应一组，周末一般不排");
    case DutyScheduleMode::WithinGroup:
        // Leaves the switch for the shared return, so a value outside the listed cases gets a text
        // as well.
        break;
    }
    return QStringLiteral("各组天天值日，只在组内轮换岗位");
}

QDate startOfWeekMonday(const QDate& day)
{
    // Qt counts Monday as 1 and Sunday as 7: a Wednesday moves back 2 days, and a Sunday moves
    // back 6, to the Monday that began its week.
    return day.addDays(1 - day.dayOfWeek());
}

// Works from its arguments alone, so the caller has to pass rosters that belong to the given day;
// weekBlocks, by contrast, asks the store for each day.
QList<ExportPageBlock> todayBlocks(const DutySettings& settings, const QList<DutyGroupRoster>& rosters,
                                   const QString& className, const QDate& today)
{
    QList<ExportPageBlock> blocks{
        {Kind::Title, QStringLiteral("今日值日")},
        {Kind::Meta, className + dot + StudentDateFormat::day(today)},
        {Kind::Meta, DutyScheduleModes::title(settings.scheduleMode) + QStringLiteral(" · ") +
                         modeDescription(settings.scheduleMode)},
    };
    for (const DutyGroupRoster& roster : rosters) {
        blocks.append({Kind::Heading, roster.group.title});
        for (const DutySlot& slot : roster.slots) {
            blocks.append({Kind::Line, slot.role.title + QStringLiteral("\u3000\u3000") + slot.studentName});
        }
    }
    return blocks;
}

QList<ExportPageBlock> weekBlocks(const DutySettings& settings, const QString& className, const QDate& today)
{
    const DutyScheduleMode mode = settings.scheduleMode;
    QList<ExportPageBlock> blocks{
        {Kind::Title, QStringLiteral("本周值日安排")},
        {Kind::Meta, className + dot + DutyScheduleModes::title(mode)},
        {Kind::Meta, modeDescription(mode)},
    };
    const QDate monday = startOfWeekMonday(today);
    // The weekday mode pairs groups with Monday to Friday, so the weekend is left off the page;
    // the other modes show all seven days.
    const int days = mode == DutyScheduleMode::Weekday ? 5 : 7;
    for (int i = 0; i < days; ++i) {
        const QDate day = monday.addDays(i);
        blocks.append({Kind::Heading, weekdayLabels().at(i) + QLatin1Char(' ') + StudentDateFormat::shortDay(day)});
        const QList<DutyGroupRoster> rosters = DutyStore::shared().rosters(day);
        // The day keeps its heading and says that nothing is scheduled, so the week has no gaps.
        if (rosters.isEmpty()) {
            blocks.append({Kind::Line, QStringLiteral("不排值日")});
        }
        for (const DutyGroupRoster& roster : rosters) {
            blocks.append({Kind::Line, weekLine(mode, roster)});
        }
    }
    return blocks;
}

QString textToday()
{
    // Throws before any text is built when there are no groups or nobody is on duty today.
    const QList<DutyGroupRoster> rosters = todaysRosters();
    const DutySettings settings = DutyStore::shared().settings();
    QStringList lines{QStringLiteral("【今日值日】") + CurrentClassName::printed(),
                      StudentDateFormat::day(Clock::today()),
                      QStringLiteral("规则：") + DutyScheduleModes::title(settings.scheduleMode)};
    for (const DutyGroupRoster& roster : rosters) {
        lines.append(QString());
        lines.append(roster.group.title);
        for (const DutySlot& slot : roster.slots) {
            lines.append(slot.role.title + QStringLiteral("：") + slot.studentName);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList todayImageURLs()
{
    const QList<DutyGroupRoster> rosters = todaysRosters();
    const QDate today = Clock::today();
    return imageURLs(todayBlocks(DutyStore::shared().settings(), rosters, CurrentClassName::printed(), today),
                     QStringLiteral("今日值日_") + StudentDateFormat::day(today));
}

QStringList weekImageURLs()
{
    // Unlike the exports for today, this needs only groups: a day without a roster still gets its
    // line on the page.
    requireGroups();
    const QDate today = Clock::today();
    return imageURLs(weekBlocks(DutyStore::shared().settings(), CurrentClassName::printed(), today),
                     QStringLiteral("本周值日_") + StudentDateFormat::day(today));
}

QString rosterExcelURL()
{
    requireGroups();
    DutyStore& duty = DutyStore::shared();
    const DutySettings settings = duty.settings();
    const QList<DutyRole> roles = duty.listRoles();
    // Indexed once by id, so that each member below is found without another query.
    const QHash<QString, StudentListItem> students = StudentIndex::byId(StudentStore::shared().list());
    // The lines above the headings are for the reader. The import looks for the heading row by its
    // own rule, so it need not be the first one.
    SheetRows rows{
        {QStringLiteral("班级"), CurrentClassName::printed()},
        {QStringLiteral("排班方式"), DutyScheduleModes::title(settings.scheduleMode)},
        {QStringLiteral("说明"), modeDescription(settings.scheduleMode)},
        {},
        DutyExcelService::headers(),
    };
    for (const DutyGroup& group : duty.listGroups()) {
        const QList<DutyMember> members = duty.members(group.localId);
        if (members.isEmpty()) {
            // planRow recognises this mark, and 未知 below, by a blank number together with the
            // text, so a change to either has to be made in both places.
            rows.append({group.title, QString(), QStringLiteral("（空组）"), QString()});
        }
        for (qsizetype i = 0; i < members.size(); ++i) {
            const auto student = students.constFind(members.at(i).studentLocalId);
            const bool known = student != students.cend();
            // The role follows from the member's position, not from anything stored with the
            // member. On import, 轮换候补 ranks after the known roles unless a role title occurs in
            // it, so such members stay at the end in the same order.
            rows.append({group.title, known ? student->studentNo : QString(),
                         known ? student->name : QStringLiteral("未知"), roleColumn(roles, i)});
        }
    }
    const QByteArray bytes = ExcelIO::writeXLSX(QStringLiteral("值日名册"), rows);
    const QString base =
        ExportFile::replaceReservedCharacters(QStringLiteral("值日名册_") + StudentDateFormat::day(Clock::today()));
    return ExportFile::write(ExportFile::fitName(base, QStringLiteral(".xlsx")), bytes);
}

} // namespace DutyExport
