/*
 * Turns mistake records into a statistics sheet, a detail sheet and a short text for sharing. The
 * rows are built as plain lists of strings by reportRows() and detailRows(); the two export
 * functions pass them to ExcelIO and write the bytes through ExportFile, returning its result. The
 * report and the text summary share the grouping helpers, which collect records under a key in
 * order of first appearance and then sort stably, so equal counts keep that order. Mastered counts
 * are taken as total minus pending.
 */
#include "mistakes/MistakeExcelService.h"

#include "mistakes/MistakeStats.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "storage/SubjectCatalog.h"

#include <algorithm>

namespace MistakeExcelService {

namespace {

// Running counts for one subject or one student. The key is a subject title or a student id,
// depending on who builds the list; subjects and causes hold one entry per record, repeats
// included, so that the most frequent can be found.
struct Group {
    QString key;
    int total = 0;
    int pending = 0;
    QStringList subjects;
    QStringList causes;
};

QString percent(int part, int whole)
{
    return QString::number(MistakeStats::masteryPercent(part, whole)) + QLatin1Char('%');
}

QString subjectTitle(const MistakeRecord& record)
{
    return SubjectCatalog::title(record.subject.code());
}

// Finds the group of a key or appends an empty one. The reference points into the list, and a
// later append may move the elements, so it must be used before the next call on the same list.
Group& groupOf(QList<Group>& groups, const QString& key)
{
    auto found = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
    if (found != groups.end()) {
        return *found;
    }
    groups.append(Group{key});
    return groups.last();
}

void add(Group& group, const MistakeRecord& record)
{
    ++group.total;
    group.pending += record.isPending() ? 1 : 0;
    group.subjects.append(subjectTitle(record));
    group.causes.append(mistakeWrongTypeTitle(record.wrongType));
}

// Groups by subject title, largest total first.
QList<Group> bySubject(const QList<MistakeRecord>& records)
{
    QList<Group> groups;
    for (const MistakeRecord& record : records) {
        add(groupOf(groups, subjectTitle(record)), record);
    }
    // The stable sort keeps subjects with equal totals in the order the records first named them.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.total > b.total; });
    return groups;
}

// Groups by every student a record names; records naming nobody share the empty key.
QList<Group> byStudent(const QList<MistakeRecord>& records)
{
    QList<Group> groups;
    for (const MistakeRecord& record : records) {
        const QStringList ids = LinkedStudentIds::parse(record.studentLocalId);
        if (ids.isEmpty()) {
            add(groupOf(groups, QString()), record);
        }
        // A record naming two students counts once for each, so the totals of the student section
        // can add up to more than the number of records: two records, one for A and one for A and
        // B, give A 2 and B 1.
        for (const QString& id : ids) {
            add(groupOf(groups, id), record);
        }
    }
    // Unlike the subjects, students are ordered by what is still pending, not by their total.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.pending > b.pending; });
    return groups;
}

// Returns five cells that match a title column followed by countHeader. With 8 in total and 6
// mastered, the pending cell is 8 - 6 = 2.
QStringList countRow(const QString& title, int total, int mastered)
{
    return {title, QString::number(total), QString::number(total - mastered), QString::number(mastered),
            percent(mastered, total)};
}

QString today()
{
    return StudentDateFormat::day(Clock::today());
}

void appendSection(QList<QStringList>& rows, const QString& heading, const QStringList& header)
{
    // The empty row separates the section from the one above it.
    rows.append(QStringList());
    rows.append({heading});
    rows.append(header);
}

// Titles used in file names may contain a slash, which would be read as a folder separator. The
// name is taken by value, so the caller's text stays unchanged.
QString withoutSlashes(QString name)
{
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

} // namespace

QList<QStringList> reportRows(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                              const QString& rangeTitle, const QString& scopeTitle)
{
    const MistakeStats::Counts c = MistakeStats::counts(records);
    // The empty braces are a blank row, and the last row here is the header for the counts
    // appended next; the six cells of both must stay in the same order.
    QList<QStringList> rows{{"错题统计报表"}, {"范围", rangeTitle, "对象", scopeTitle}, {"生成日期", today()}, {},
                            {"概况"},        {"总题数", "待订正", "已掌握", "掌握率", "涉及学生", "全班共性"}};
    rows.append({QString::number(c.total), QString::number(c.pending), QString::number(c.mastered),
                 percent(c.mastered, c.total), QString::number(c.involvedStudents), QString::number(c.wholeClass)});

    const QStringList countHeader{"总数", "待订正", "已掌握", "掌握率"};
    appendSection(rows, "按科目", QStringList{"科目"} + countHeader);
    for (const Group& group : bySubject(records)) {
        rows.append(countRow(group.key, group.total, group.total - group.pending));
    }
    appendSection(rows, "按错因", QStringList{"错因"} + countHeader);
    // Goes through the cases rather than the records, so a cause nobody had still gets a row with
    // 0. The subject section differs: a subject without records does not appear.
    for (const MistakeWrongType type : allCases<MistakeWrongType>()) {
        int total = 0;
        int mastered = 0;
        for (const MistakeRecord& record : records) {
            total += record.wrongType == type ? 1 : 0;
            mastered += record.wrongType == type && !record.isPending() ? 1 : 0;
        }
        rows.append(countRow(mistakeWrongTypeTitle(type), total, mastered));
    }
    appendSection(rows, "按来源", QStringList{"来源"} + countHeader);
    for (const MistakeSource source : allCases<MistakeSource>()) {
        int total = 0;
        int mastered = 0;
        for (const MistakeRecord& record : records) {
            total += record.source == source ? 1 : 0;
            mastered += record.source == source && !record.isPending() ? 1 : 0;
        }
        rows.append(countRow(mistakeSourceTitle(source), total, mastered));
    }
    appendSection(rows, "按学生", {"学号", "姓名", "总数", "待订正", "已掌握", "掌握率", "高频科目", "高频错因"});
    const QList<Group> perStudent = byStudent(records);
    // Happens just when there are no records at all, since a record naming nobody still makes a
    // group under the empty key.
    if (perStudent.isEmpty()) {
        rows.append({"", "还没有可汇总的学生", "", "", "", "", "", ""});
    }
    for (const Group& group : perStudent) {
        // A key without an entry in the students, such as the empty key, gets a blank number and
        // the label for the whole class.
        const auto student = students.constFind(group.key);
        const bool known = student != students.constEnd();
        QStringList row{known ? student->studentNo : QString(), known ? student->name : QStringLiteral("全班共性")};
        // The number and the name replace countRow()'s title cell, so that cell is dropped: 2 + 4
        // cells, plus the 2 appended below, fill the 8 columns of the header.
        row += countRow(QString(), group.total, group.total - group.pending).mid(1);
        row << MistakeStats::mostFrequent(group.subjects).value_or(QString())
            << MistakeStats::mostFrequent(group.causes).value_or(QString());
        rows.append(row);
    }
    return rows;
}

QList<QStringList> detailRows(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students)
{
    QList<QStringList> rows{{"学号", "姓名", "科目", "题干", "来源", "错因", "日期", "状态", "备注", "照片数"}};
    if (records.isEmpty()) {
        // Keeps the sheet from consisting of a bare header; the row has the same ten cells.
        rows.append({"", "", "", "这段时间还没有错题", "", "", "", "", "", "0"});
        return rows;
    }
    QList<MistakeRecord> ordered = records;
    // Later days come first, and within a day the record updated last. The sort works on a copy,
    // so the caller's list keeps its order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const MistakeRecord& a, const MistakeRecord& b) {
        return a.occurDate != b.occurDate ? a.occurDate > b.occurDate : a.updatedAt > b.updatedAt;
    });
    // The names are looked up in a map from id to name, while the numbers are read from the full
    // student entries, so the smaller map is built once before the loop.
    QHash<QString, QString> names;
    for (auto it = students.constBegin(); it != students.constEnd(); ++it) {
        names.insert(it.key(), it->name);
    }
    for (const MistakeRecord& record : ordered) {
        rows.append({LinkedStudentIds::nos(record.studentLocalId, students),
                     LinkedStudentIds::names(record.studentLocalId, names).value_or(QStringLiteral("全班共性")),
                     subjectTitle(record), record.title, mistakeSourceTitle(record.source),
                     mistakeWrongTypeTitle(record.wrongType), record.occurDate,
                     record.isPending() ? QStringLiteral("待订正") : QStringLiteral("已掌握"),
                     record.note.value_or(QString()), QString::number(record.photos.size())});
    }
    return rows;
}

QString exportReport(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                     const QString& rangeTitle, const QString& scopeTitle)
{
    const QByteArray bytes =
        ExcelIO::writeXLSX(QStringLiteral("统计报表"), reportRows(records, students, rangeTitle, scopeTitle));
    // Slashes are replaced in the whole name because the scope title is free text here. The
    // extension is given to fitName() apart from the base, so fitting works on a name that does
    // not yet include it.
    const QString base = withoutSlashes(QStringLiteral("错题报表_") + scopeTitle + QLatin1Char('_') + today());
    return ExportFile::write(ExportFile::fitName(base, QStringLiteral(".xlsx")), bytes);
}

QString exportDetails(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                      const QString& fileName)
{
    const QByteArray bytes = ExcelIO::writeXLSX(QStringLiteral("错题明细"), detailRows(records, students));
    // The caller's file name is used as given, extension included, apart from the slashes.
    return ExportFile::write(withoutSlashes(fileName), bytes);
}

QString textSummary(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                    const QString& rangeTitle, const QString& scopeTitle)
{
    QStringList lines{QStringLiteral("【错题统计】") + rangeTitle + QStringLiteral(" · ") + scopeTitle};
    // Stops after the heading and one sentence, so the counts below are never made for an empty
    // list.
    if (records.isEmpty()) {
        lines.append(QStringLiteral("这段时间还没有错题。"));
        return lines.join(QLatin1Char('\n'));
    }
    const MistakeStats::Counts c = MistakeStats::counts(records);
    lines.append(QStringLiteral("共 %1 题，待订正 %2，已掌握 %3（掌握率 %4）")
                     .arg(c.total)
                     .arg(c.pending)
                     .arg(c.mastered)
                     .arg(percent(c.mastered, c.total)));
    lines.append(QStringLiteral("涉及 %1 人，全班共性 %2 题").arg(c.involvedStudents).arg(c.wholeClass));

    QStringList subjects;
    // mid(0, 3) takes the first three groups, or fewer when there are not that many.
    for (const Group& group : bySubject(records).mid(0, 3)) {
        subjects.append(group.key + QLatin1Char(' ') + QString::number(group.total));
    }
    if (!subjects.isEmpty()) {
        lines.append(QStringLiteral("高频科目：") + subjects.join(QStringLiteral("、")));
    }

    QList<std::pair<MistakeWrongType, int>> causes;
    for (const MistakeWrongType type : allCases<MistakeWrongType>()) {
        const int n = int(std::count_if(records.begin(), records.end(),
                                        [type](const MistakeRecord& r) { return r.wrongType == type; }));
        // Causes without records are skipped here, while the report lists them with 0. Equal
        // counts stay in the order of the cases, since the sort below is stable.
        if (n > 0) {
            causes.append({type, n});
        }
    }
    std::stable_sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList causeTexts;
    for (const auto& [type, n] : causes.mid(0, 3)) {
        causeTexts.append(mistakeWrongTypeTitle(type) + QLatin1Char(' ') + QString::number(n));
    }
    if (!causeTexts.isEmpty()) {
        lines.append(QStringLiteral("高频错因：") + causeTexts.join(QStringLiteral("、")));
    }

    // Counts open mistakes for each student. byStudent() is not used because it also makes groups
    // for students with nothing pending and for records naming nobody; here mastered records are
    // passed over and an empty id list adds nothing. Pending records for A and B, and for A alone,
    // give A 2 and B 1.
    QList<Group> pendingGroups;
    for (const MistakeRecord& record : records) {
        if (!record.isPending()) {
            continue;
        }
        for (const QString& id : LinkedStudentIds::parse(record.studentLocalId)) {
            ++groupOf(pendingGroups, id).pending;
        }
    }
    std::stable_sort(pendingGroups.begin(), pendingGroups.end(),
                     [](const Group& a, const Group& b) { return a.pending > b.pending; });
    const StudentShownName shown(students.values());
    QStringList watch;
    // At most five students are named, those with the most pending first; "学生" is passed as the
    // name to fall back on.
    for (const Group& group : pendingGroups.mid(0, 5)) {
        const QString name = shown.of(group.key, QStringLiteral("学生"));
        watch.append(name + QStringLiteral(" 待订正 ") + QString::number(group.pending));
    }
    if (!watch.isEmpty()) {
        lines.append(QStringLiteral("需关注：") + watch.join(QStringLiteral("、")));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace MistakeExcelService
