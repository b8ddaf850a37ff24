/*
 * Joins the student list with the stored checks into the rows of the roll call. A student without
 * a check keeps an empty optional and is read as Submitted through one helper, so the meta line
 * and the lit chip agree. A refresh compares new rows with the shown ones by student and by check.
 */
#include "homework/HomeworkCheckRows.h"

HomeworkCheckRows::HomeworkCheckRows(QObject* parent)
    : RecordRowsModel(parent)
{
    // The chips follow the order of HomeworkStatuses::all(); chipLit uses the same order to turn a
    // chip index back into a status.
    for (HomeworkStatus status : HomeworkStatuses::all()) {
        // QColor::rgb() carries alpha in its top byte; the mask turns 0xFFRRGGBB into 0xRRGGBB.
        const quint32 rgb = HomeworkStatuses::color(status).rgb() & 0xFFFFFF;
        chips_.append({HomeworkStatuses::title(status), storedCode(status), AdaptiveColor{rgb, rgb}, true});
    }
}

void HomeworkCheckRows::refresh(const QList<StudentListItem>& students, const HomeworkChecksMap& checks)
{
    using Row = StudentWith<std::optional<HomeworkCheck>>;
    refreshRecords(
        withRecordsOf(students, checks), [](const Row& row) { return row.student.localId; },
        [](const Row& now, const Row& shown) {
            return now.showsSameStudentAs(shown) && now.detail == shown.detail;
        });
}

HomeworkStatus HomeworkCheckRows::statusOf(const std::optional<HomeworkCheck>& check)
{
    return check ? check->status : HomeworkStatus::Submitted;
}

bool HomeworkCheckRows::chipLit(int row, int chip) const
{
    const QList<HomeworkStatus> all = HomeworkStatuses::all();
    return chip >= 0 && chip < all.size() && all.at(chip) == statusOf(record(row).detail);
}

QVariant HomeworkCheckRows::recordData(const StudentWith<std::optional<HomeworkCheck>>& row, int,
                                       int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return row.student.name;
    case MetaTextRole: {
        const std::optional<HomeworkCheck>& check = row.detail;
        QString meta = QStringLiteral("学号 %1  ·  %2")
                           .arg(row.student.studentNo, HomeworkStatuses::title(statusOf(check)));
        if (check && check->note && !check->note->isEmpty()) {
            meta += QStringLiteral(" · ") + *check->note;
        }
        return meta;
    }
    default:
        return {};
    }
}
