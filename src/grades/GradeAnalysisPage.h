#pragma once

#include "storage/SchoolStage.h"
#include "storage/ScoreExam.h"
#include "storage/StudentListItem.h"
#include "storage/StudentScore.h"
#include "storage/Subject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What the grade analysis is computed from: the class's exams newest first,
// its scores oldest exam first, and its students by local id.
struct GradeAnalysisData {
    QList<ScoreExam> exams;
    QList<StudentScore> scores;
    QHash<QString, StudentListItem> students;
};

// The chips chosen on the analysis.
struct GradeAnalysisFilters {
    SchoolStage stage = SchoolStage::All;
    std::optional<Subject> subject;
};

// Every number and text of the grade analysis page for one choice of chips.
struct GradeAnalysisPage {
    struct TrendPoint {
        QString label;
        double percent = 0;
        quint32 colorHex = 0;
    };
    struct SubjectMean {
        Subject subject = Subject::other();
        double mean = 0;
    };
    // One line of the ranking card.
    struct RankRow {
        QString text;
        bool isSection = false;
    };

    QString overview;
    QList<TrendPoint> trend;
    // Best band first.
    std::array<int, 4> bandCounts{};
    // By subject title.
    QList<SubjectMean> subjectMeans;
    QList<RankRow> rankRows;

    static GradeAnalysisPage compute(const GradeAnalysisData& data, const GradeAnalysisFilters& filters,
                                     const std::optional<QString>& focusExamId);

    // The subjects of the exams that belong to the stage, by title.
    static QList<Subject> subjectChips(const QList<ScoreExam>& exams, SchoolStage stage);
    // The stage a focus exam of `subject` opens on: the preferred one when it
    // holds the subject, else the first of 小学, 初中, 高中, 大学, 自定义 that does.
    static SchoolStage focusStage(const Subject& subject);
    // "张三    85 → 50    ↓35" for every student whose last score fell by 10
    // percentage points or more, by line.
    static QStringList decliningStudents(const QList<StudentScore>& scores,
                                         const QHash<QString, StudentListItem>& students);
};
