/*
 * Turns one assignment's checks into a list for parents, either as text or as JPEG pages. Both
 * forms pick students through listed() and share the count line and the numbered entries, so they
 * name the same people; only headings and layout differ. imageURLs() feeds the result of blocks()
 * to the page renderer and translates a drawing failure into this feature's own error.
 */
#include "homework/HomeworkExport.h"

#include "homework/CurrentClassName.h"
#include "homework/HomeworkExportError.h"
#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "platform/ExportPageRenderer.h"
#include "platform/ExportRenderError.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/SubjectCatalog.h"

namespace {

const QString dot = QStringLiteral("  ·  ");

struct KindTexts {
    QString textHeading;
    QString imageTitle;
    QString studentHeading;
    QString nobodyListed;
};

// Revise leaves the switch and is served by the return after it, which also gives the function a
// value on every path.
KindTexts textsOf(HomeworkRosterKind kind)
{
    switch (kind) {
    case HomeworkRosterKind::Missing:
        return {QStringLiteral("【未交作业】"), QStringLiteral("未交作业名单"), QStringLiteral("未交学生"),
                QStringLiteral("已全部交齐。")};
    case HomeworkRosterKind::Excellent:
        return {QStringLiteral("【优秀作业】"), QStringLiteral("优秀作业名单"), QStringLiteral("优秀学生"),
                QStringLiteral("暂无优秀记录。")};
    case HomeworkRosterKind::Revise:
        break;
    }
    return {QStringLiteral("【订正作业】"), QStringLiteral("订正作业名单"), QStringLiteral("订正学生"),
            QStringLiteral("暂无订正记录。")};
}

QString listTitle(const HomeworkAssignment& assignment)
{
    return SubjectCatalog::title(assignment.subject.code()) + assignment.title;
}

QString dueDay(const HomeworkAssignment& assignment)
{
    return StudentDateFormat::shortForm(assignment.dueDate);
}

// The result points into input.students, so it is valid only while that input lives and its list
// is unchanged. A student without a check appears on no list, because absence means handed in and
// none of the kinds asks for that.
QList<const StudentListItem*> listed(const HomeworkExport::Input& input)
{
    const HomeworkStatus wanted = HomeworkRosterKinds::status(input.kind);
    QList<const StudentListItem*> students;
    for (const StudentListItem& student : input.students) {
        const auto check = input.checks.constFind(student.localId);
        if (check != input.checks.cend() && check->status == wanted) {
            students.append(&student);
        }
    }
    return students;
}

// For Missing, everyone not on the list counts as handed in, including late work and work to
// revise: total 40 and count 3 give 37/40 handed in and 3 missing. The lower bound of 0 keeps the
// first number from turning negative.
QString countLine(HomeworkRosterKind kind, qsizetype total, qsizetype count)
{
    switch (kind) {
    case HomeworkRosterKind::Missing:
        return QStringLiteral("已交 %1/%2  ·  未交 %3 人").arg(std::max<qsizetype>(0, total - count)).arg(total).arg(count);
    case HomeworkRosterKind::Excellent:
        return QStringLiteral("共 %1 人  ·  优秀 %2 人").arg(total).arg(count);
    case HomeworkRosterKind::Revise:
        break;
    }
    return QStringLiteral("共 %1 人  ·  订正 %2 人").arg(total).arg(count);
}

// The leading number is the position in this list, not the student number. The second student with
// number 07 becomes "2.学号07", followed by "-" and the name if names are wanted; a blank number
// prints 未填.
QStringList entries(const QList<const StudentListItem*>& students, bool includeNames)
{
    QStringList lines;
    int index = 0;
    for (const StudentListItem* student : students) {
        QString entry = QStringLiteral("%1.学号%2").arg(++index).arg(student->studentNo.isEmpty() ? QStringLiteral("未填")
                                                                                                 : student->studentNo);
        if (includeNames) {
            entry += QLatin1Char('-') + student->name;
        }
        lines.append(entry);
    }
    return lines;
}

} // namespace

namespace HomeworkExport {

QString textRoster(const Input& input)
{
    const KindTexts texts = textsOf(input.kind);
    const auto students = listed(input);
    const qsizetype total = input.students.size();
    QStringList lines = {texts.textHeading + listTitle(input.assignment) + QStringLiteral("（") +
                             dueDay(input.assignment) + QStringLiteral("）"),
                         CurrentClassName::printed()};
    // A Missing list without entries ends early with one line in place of the count line. The
    // single arg() fills both %1 markers, so a class of 40 reads 40/40.
    if (input.kind == HomeworkRosterKind::Missing && students.isEmpty()) {
        lines.append(QStringLiteral("已交齐（%1/%1）").arg(total));
        return lines.join(QLatin1Char('\n'));
    }
    lines.append(countLine(input.kind, total, students.size()));
    if (students.isEmpty()) {
        lines.append(texts.nobodyListed);
    } else {
        // Shortens the image heading for text use: 未交学生 becomes 未交 plus a colon. The copy is
        // needed because remove() edits the string in place.
        lines.append(QString(texts.studentHeading).remove(QStringLiteral("学生")) + QStringLiteral("："));
        lines.append(entries(students, input.includeNames));
    }
    return lines.join(QLatin1Char('\n'));
}

QList<ExportPageBlock> blocks(const Input& input)
{
    using Kind = ExportPageBlock::Kind;
    const KindTexts texts = textsOf(input.kind);
    const auto students = listed(input);
    QList<ExportPageBlock> result = {
        {Kind::Title, texts.imageTitle},
        {Kind::Meta, CurrentClassName::printed() + dot + listTitle(input.assignment) + dot + dueDay(input.assignment)},
        {Kind::Meta, countLine(input.kind, input.students.size(), students.size())},
    };
    // An empty list gets a plain line and no heading, so the page never shows a heading with
    // nothing under it.
    if (students.isEmpty()) {
        result.append({Kind::Line, texts.nobodyListed});
        return result;
    }
    result.append({Kind::Heading, texts.studentHeading});
    for (const QString& entry : entries(students, input.includeNames)) {
        result.append({Kind::Line, entry});
    }
    return result;
}

QStringList imageURLs(const Input& input)
{
    // The title is free text and may hold characters a file name cannot, so the assembled name is
    // cleaned as a whole before use.
    const QString base = ExportFile::replaceReservedCharacters(
        HomeworkRosterKinds::listName(input.kind) + QLatin1Char('_') + input.assignment.title + QLatin1Char('_') +
        StudentDateFormat::day(Clock::today()));
    try {
        const ExportPageRenderer pages(ExportPageStyle::standard(HomeworkRosterKinds::accentColor(input.kind)),
                                       blocks(input));
        return pages.writeJpegFiles(base);
    } catch (const ExportRenderError&) {
        throw HomeworkExportError();
    }
}

} // namespace HomeworkExport
