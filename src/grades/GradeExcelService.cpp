// The grade templates and exports.
#include "grades/GradeExcelService.h"

#include "platform/Clock.h"
#include "platform/ExportFile.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/ExamKindCatalog.h"
#include "storage/ScoreBand.h"
#include "storage/ScoreExam.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreTrendStats.h"
#include "storage/SheetColumnStore.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentScore.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/SubjectCatalog.h"

#include <QHash>

namespace GradeExcelService {

namespace {

// Worksheet name shared by the import template and the single-exam export.
const QString gradeSheet = QStringLiteral("成绩");

QString writeSheet(const QString& fileName, const QString& sheetName, const SheetRows& rows)
{
    return ExportFile::write(fileName, ExcelIO::writeXLSX(sheetName, rows));
}

// The cells of one student's row of an exam export, by column id.
QHash<QString, QString> examRowValues(const StudentListItem& student, const ScoreExam& exam,
                                      const StudentScore* score)
{
    // The keys must equal the grade sheet's column ids, because exportExam() looks each cell up by
    // id and an id missing here yields an empty cell.
    QHash<QString, QString> values{
        {"学号", student.studentNo},
        {"姓名", student.name},
        {"性别", student.gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男")},
        {"考试名称", exam.title},
        {"科目", SubjectCatalog::title(exam.subject.code())},
        {"类型", ExamKindCatalog::title(exam.examKind.rawValue())},
        {"日期", exam.examDate},
        {"满分", ScoreFormat::display(exam.fullScore)},
    };
    // Without a score these three keys stay absent, so a student who has no mark gets blank cells
    // rather than a zero.
    if (score) {
        // Uses the full score kept with the mark, whereas the 满分 cell above shows the exam's. The
        // grade band is chosen from this percentage and not from the raw mark.
        const double percent = ScoreTrendStats::percent(score->score, score->fullScore);
        values.insert("分数", ScoreFormat::display(score->score));
        values.insert("百分制", ScoreFormat::display(percent));
        values.insert("等级", ScoreBands::title(ScoreBands::of(percent)));
    }
    return values;
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QStringList& headers()
{
    static const QStringList ids = SheetColumnKind(SheetColumnKind::Grade).catalogIds();
    return ids;
}

QList<StudentListItem> sortedStudents()
{
    return sortedByStudentNo(StudentStore::shared().list());
}

// Writes two rows, the chosen ids and their examples. An id without an example still adds an empty
// cell, which keeps the samples under their headers.
QString templateFile()
{
    const QStringList ids = SheetColumnStore::selectedIds(SheetColumnKind::Grade);
    const QMap<QString, QString> example = SheetColumnKind(SheetColumnKind::Grade).exampleRow();
    QStringList sample;
    for (const QString& id : ids) {
        sample.append(example.value(id));
    }
    return writeSheet(QStringLiteral("成绩导入模板.xlsx"), gradeSheet, {ids, sample});
}

// Writes one row per student of the class, with or without a score, in the columns currently
// chosen. Kinds are refreshed first because each row shows the exam's kind title.
QString exportExam(const QString& examLocalId)
{
    ExamKindCatalog::refreshCustomCache();
    const ScoreExam exam = StudentStore::shared().loadExam(examLocalId);
    const QList<StudentListItem> students = sortedStudents();
    const QHash<QString, StudentScore> scores = StudentStore::shared().scoresMap(examLocalId);
    const QStringList ids = SheetColumnStore::selectedIds(SheetColumnKind::Grade);
    SheetRows rows{ids};
    for (const StudentListItem& student : students) {
        const auto score = scores.constFind(student.localId);
        // The pointer leads into scores, which is not changed during the loop; null tells
        // examRowValues() that the student has no mark.
        const QHash<QString, QString> values =
            examRowValues(student, exam, score == scores.cend() ? nullptr : &*score);
        QStringList row;
        for (const QString& id : ids) {
            row.append(values.value(id));
        }
        rows.append(row);
    }
    // The exam title is free text, so slashes and colons are replaced before the name is fitted; a
    // slash left in would act as a folder separator.
    const QString name = QStringLiteral("成绩_") + SubjectCatalog::title(exam.subject.code()) + QLatin1Char('_') +
                         exam.title + QLatin1Char('_') + exam.examDate;
    return writeSheet(ExportFile::fitName(ExportFile::replaceSlashAndColon(name), QStringLiteral(".xlsx")), gradeSheet,
                      rows);
}

QString exportAll()
{
    const QList<StudentListItem> students = sortedStudents();
    const QList<ScoreExam> exams = StudentStore::shared().listExams();
    // One read of every score, grouped by exam, whatever the number of exams.
    QHash<QString, QHash<QString, double>> scoresByExam;
    // Keyed by exam, then student. A second mark for the same pair would replace the first, so
    // each cell has one value.
    for (const StudentScore& score : StudentStore::shared().listAllScoreMarks()) {
        scoresByExam[score.examLocalId].insert(score.studentLocalId, score.score);
    }
    QStringList header{QStringLiteral("学号"), QStringLiteral("姓名")};
    // Holds pointers into scoresByExam, which must not be modified from here on, as an insertion
    // could move its entries. Header and columns grow in the same loop, so column i always sits
    // under header i + 2.
    QList<const QHash<QString, double>*> columns;
    // Shared empty column for exams without any scores, which spares the row loop a null check.
    static const QHash<QString, double> none;
    for (const ScoreExam& exam : exams) {
        header.append(exam.examDate + QLatin1Char('-') + SubjectCatalog::title(exam.subject.code()) +
                      QLatin1Char('-') + exam.title);
        const auto found = scoresByExam.constFind(exam.localId);
        columns.append(found == scoresByExam.cend() ? &none : &*found);
    }
    SheetRows rows{header};
    // One extra row for the header.
    rows.reserve(students.size() + 1);
    for (const StudentListItem& student : students) {
        QStringList row{student.studentNo, student.name};
        row.reserve(columns.size() + 2);
        for (const QHash<QString, double>* column : std::as_const(columns)) {
            const auto score = column->constFind(student.localId);
            // A missing mark becomes an empty cell, distinct from a real score of 0.
            row.append(score == column->cend() ? QString() : ScoreFormat::display(*score));
        }
        rows.append(row);
    }
    return writeSheet(QStringLiteral("成绩总表_") + StudentDateFormat::day(Clock::today()) + QStringLiteral(".xlsx"),
                      QStringLiteral("成绩总表"), rows);
}

// Lists the whole class with blank score cells. An empty subject list is refused, since the sheet
// would have nowhere to enter a score.
QString templateFileAllSubjects(const QList<Subject>& subjects)
{
    if (subjects.isEmpty()) {
        throw StudentStoreError::invalid(QStringLiteral("请至少勾选一个科目"));
    }
    QStringList header{QStringLiteral("学号"), QStringLiteral("姓名")};
    for (const Subject& subject : subjects) {
        header.append(SubjectCatalog::title(subject.code()));
    }
    // One blank per subject, so three subjects give rows of five cells, as wide as the header.
    const QStringList empties(subjects.size(), QString());
    SheetRows rows{header};
    for (const StudentListItem& student : sortedStudents()) {
        rows.append(QStringList{student.studentNo, student.name} + empties);
    }
    // A size of 1 means only the header was added, so the class has no students; a sample row then
    // shows how to fill in number and name.
    if (rows.size() == 1) {
        const QMap<QString, QString> sample = SheetColumnKind(SheetColumnKind::Grade).exampleRow();
        rows.append(QStringList{sample.value(QStringLiteral("学号")), sample.value(QStringLiteral("姓名"))} +
                    empties);
    }
    return writeSheet(QStringLiteral("全科成绩模板.xlsx"), QStringLiteral("全科成绩"), rows);
}

} // namespace GradeExcelService
