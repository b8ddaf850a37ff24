/*
 * Turns each ScoreExam into the texts and the badge colour that a row of the exam list shows.
 * reset() takes the exams together with the class size; recordData() then answers role by role,
 * building the meta and stat lines on request from the record and classSize_. A role it doesn't
 * handle gets an empty QVariant.
 */
#include "grades/ExamListModel.h"

#include "storage/ExamKindCatalog.h"
#include "storage/ScoreFormat.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"

namespace {

const QString separator = QStringLiteral("  ·  ");

} // namespace

ExamListModel::ExamListModel(QObject* parent)
    : RecordRowsModel(parent)
{
}

void ExamListModel::reset(const QList<ScoreExam>& exams, int classSize)
{
    // classSize_ is set inside resetRecords rather than after it, because statText() reads it
    // whenever a view asks for a row again.
    resetRecords(exams, [&] { classSize_ = classSize; });
}

QVariant ExamListModel::recordData(const ScoreExam& exam, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return exam.title;
    case BadgeTextRole:
        return SubjectCatalog::title(exam.subject.code());
    case BadgeColorRole:
        return AppTheme::fixed(SubjectCatalog::colorHex(exam.subject.code()));
    case MetaTextRole:
        return metaText(exam);
    case StatTextRole:
        return statText(exam, classSize_);
    default:
        return {};
    }
}

QString ExamListModel::metaText(const ScoreExam& exam)
{
    return ExamKindCatalog::title(exam.examKind.rawValue()) + separator + exam.examDate + separator +
           QStringLiteral("满分 ") + ScoreFormat::display(exam.fullScore);
}

QString ExamListModel::statText(const ScoreExam& exam, int classSize)
{
    return QStringLiteral("已录 ") + QString::number(exam.enteredCount) + QLatin1Char('/') +
           QString::number(classSize) + separator +
           (exam.averageScore ? QStringLiteral("平均 ") + ScoreFormat::display(*exam.averageScore)
                              : QStringLiteral("尚未统计"));
}
