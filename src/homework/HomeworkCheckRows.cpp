#include "homework/HomeworkCheckRows.h"

HomeworkCheckRows::HomeworkCheckRows(QObject* parent)
    : RecordRowsModel(parent)
{
    for (HomeworkStatus status : HomeworkStatuses::all()) {
        const quint32 rgb = HomeworkStatuses::color(status).rgb() & 0xFFFFFF;
        chips_.append({HomeworkStatuses::title(status), storedCode(status), AdaptiveColor{rgb, rgb}, true});
    }
}

void HomeworkCheckRows::reset(const QList<StudentListItem>& students, const HomeworkChecksMap& checks)
{
    resetRecords(students, [&] { checks_ = checks; });
}

HomeworkStatus HomeworkCheckRows::statusOf(const QString& studentLocalId) const
{
    const auto check = checks_.constFind(studentLocalId);
    return check == checks_.cend() ? HomeworkStatus::Submitted : check->status;
}

bool HomeworkCheckRows::chipLit(int row, int chip) const
{
    const QList<HomeworkStatus> all = HomeworkStatuses::all();
    return chip >= 0 && chip < all.size() && all.at(chip) == statusOf(record(row).localId);
}

QVariant HomeworkCheckRows::recordData(const StudentListItem& student, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return student.name;
    case MetaTextRole: {
        const auto check = checks_.constFind(student.localId);
        QString meta = QStringLiteral("学号 %1  ·  %2")
                           .arg(student.studentNo, HomeworkStatuses::title(statusOf(student.localId)));
        if (check != checks_.cend() && check->note && !check->note->isEmpty()) {
            meta += QStringLiteral(" · ") + *check->note;
        }
        return meta;
    }
    default:
        return {};
    }
}
