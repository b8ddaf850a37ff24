// Grade books as grade offices, scripts and teachers make them, read by the
// three grade imports into a class named 3班.
#include "CraftedWorkbook.h"
#include "GradeSheetFixture.h"
#include "grades/GradeExcelService.h"

#include <algorithm>

namespace {

// Chooses which of the three import calls a case goes through in import(). The preview tells only
// allSubjects apart, since mixed and oneExam books are both counted by previewScores.
enum class Layout { mixed, oneExam, allSubjects };

// One book and what must come of it. It is filled by position as an aggregate, so the order of the
// fields is the order of the values in every case below, and a new field belongs at the end with a
// default, as preview has, or the shorter cases shift or stop compiling. Summary and refusal share
// one field because import() returns either as plain text, and a case passes only when the whole
// text matches.
struct GradeBookCase {
    const char* name;
    Layout layout;
    QList<CraftedSheet> sheets;
    // The summary, or the refusal.
    QString outcome;
    // Every exam of the class with its scores afterwards.
    QString stored;
    // What the confirmation counts (score rows; scores/students of an
    // all-subjects sheet) or the refusal it ends in; unchecked when empty.
    QString preview = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GradeBookCase. Without it, a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const GradeBookCase& c, std::ostream* os)
{
    *os << c.name;
}

// Turns each inner list into one sheet row, the first list becoming row 1. Row numbers in the
// expected messages therefore count the lists of a case with its header included: in a book of a
// header and three students, 第4行 is the third student.
QString rows(const QList<QStringList>& cells)
{
    QString xml;
    for (int i = 0; i < cells.size(); ++i) {
        // Sheet rows count from 1 and the list from 0. Passing i unchanged would put every row
        // number in the expected messages off by one.
        xml += craftedRow(i + 1, cells[i]);
    }
    return xml;
}

// Builds a sheet that carries this class's own name unless told otherwise, so a case about rows or
// columns is not refused over its sheet name. Cases about the name pass their own: 1班 for another
// class, 全年级 or Sheet1 for a name that is no class at all. Merges are cell ranges such as "C1:E1";
// a merged title is written once, in the list for its row, and the cells it covers below are given
// as empty strings.
CraftedSheet sheet(const QList<QStringList>& cells, const QString& name = QStringLiteral("3班"),
                   const QStringList& merges = {})
{
    return {name, rows(cells), merges};
}

// The tail shared by every message about a formula stored without its result; each case puts the
// row and the column title in front, as in 第2行「英语」. When other cells of the sheet hold scores it
// appears among the skipped rows of the summary. When formulas are all the sheet has, row, column
// and note together are the whole refusal.
const QString formulaNote = QStringLiteral("公式没有计算结果，请在表格程序中打开并保存后再导入");
// Expected when a 班级 column is there but no row of it names this class. The classes are listed as
// the sheet's rows give them, 1班, 2班 and 4班, next to the name this class has. It serves as outcome
// and as preview, because the confirmation must stop with the same words as the import.
const QString otherClassesOnly =
    QStringLiteral("表中是 1班、2班、4班 的成绩，本班名为「3班」。"
                   "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。");

// A sheet named as another class, none of whose 学号 is this class's.
const QString otherClassSheet = QStringLiteral(
    "工作表「1班」的名称是另一个班级，本班名为「3班」。请选择本班的工作表，或把工作表改名后再导入。");

// The same sheet under a name that names no class: the rows alone tell.
const QString noneOfTheNumbersOnSheet1 =
    QStringLiteral("表中的学号都对不上本班学生。请确认这是本班的成绩表。（读取的是工作表「Sheet1」）");

// Runs each case against a fresh class 3班 of four students: 王芳 2024301, 李明 2024302, 孙悦 2024303,
// and 赵强 without a number. The cases lean on exactly this roster: 周杰, 吴磊 and 陳子涵 must stay unknown
// to it, and numbers such as 2024101 or 2024399 must belong to nobody, or the refusals and skipped
// rows they expect would no longer come.
class GradeBooksImportTest : public GradeSheetFixture, public ::testing::WithParamInterface<GradeBookCase> {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the next line dereferences the class loaded by
        // classId without checking it, so that class must already be stored.
        GradeSheetFixture::SetUp();
        SchoolClass current = *ClassStore::shared().load(classId);
        // Class names in the books are matched against this one. The spellings 3 班, ３班 and 高一（3）班
        // are each taken as this class in their cases. 初三(3)班 is not, in the book whose other rows
        // say plainly 3班: its row is one of the three counted there as 其他班级, together with the 1班
        // row and the row with an empty class cell under it.
        current.name = QStringLiteral("3班");
        ClassStore::shared().save(current);
        // This assignment replaces the whole map, so 赵强 can be inserted only after it. The ids are
        // kept because scores are stored by student id, while the expected texts use names.
        students = {{addStudent("王芳", "2024301"), "王芳"},
                    {addStudent("李明", "2024302"), "李明"},
                    {addStudent("孙悦", "2024303"), "孙悦"}};
        // A student kept from before numbers were required has none.
        const QString zhao = addStudent("赵强", "2024304");
        // With his number blanked, a row can reach 赵强 only by name. The case of numbers nobody has
        // relies on this: its row with 2024399 and 赵强 still gives him 77.
        db().execute("UPDATE students SET student_no = '' WHERE local_id = ?", {SQLiteValue::text(zhao)});
        students.insert(zhao, "赵强");
    }

    // Runs the case's import: the summary, or the refusal's text.
    QString import(const GradeBookCase& c)
    {
        // The import writes the book itself instead of using the one from preview(), so it also
        // works for cases that have no preview to check.
        const QString path = writtenFile(files.filePath("book.xlsx"), craftedWorkbook(c.sheets));
        QString summary;
        // An empty text from messageOf is read as "nothing was refused". The summary is assigned
        // only once the import has returned, so after a refusal it is still empty and the
        // refusal's text is handed back in its place.
        const QString refusal = messageOf([&] {
            switch (c.layout) {
            case Layout::mixed:
                // A mixed sheet names exam and subject on each row, so one book can fill several
                // exams and a repeated student counts as a duplicate only within one of them. With
                // 王芳 on row 2 for 数学, row 3 for 语文 and row 4 for 数学 again, rows 2 and 3 are stored
                // and row 4 is listed as the same student as row 2.
                summary = GradeExcelService::importFile(path).summary();
                break;
            case Layout::oneExam:
                // The exam is created while the arguments are evaluated, before the book is read.
                // It therefore remains when the import is refused, which is why those cases expect
                // "周测/英语：" with no scores after it, and why successful ones report an existing
                // exam updated and not a new one.
                summary = GradeExcelService::importIntoExam(
                              addExam("周测", Subject::english(), "2024-05-30").localId, path)
                              .summary();
                break;
            case Layout::allSubjects:
                // Title, day, kind and stage come from the caller because the sheet has only
                // subject columns, and each subject gets its own exam under that title. A column
                // whose only cell is an uncalculated formula still gets one, hence the empty
                // "期中/英语：". A column holding only "/" or letter grades, like 政治原始分 and 信息技术, gets
                // none.
                summary = GradeExcelService::importAllSubjects(
                              path, {"期中", "2024-06-01", ExamKind::midterm(), SchoolStage::Junior})
                              .summary();
                break;
            }
        });
        return refusal.isEmpty() ? summary : refusal;
    }

    // What the confirmation before the import counts, or its refusal.
    QString preview(const GradeBookCase& c)
    {
        // Unlike import(), this creates no exam for the oneExam layout, since previewScores takes
        // only the path.
        const QString path = writtenFile(files.filePath("book.xlsx"), craftedWorkbook(c.sheets));
        QString counted;
        const QString refusal = messageOf([&] {
            if (c.layout == Layout::allSubjects) {
                const GradeAllSubjectsImportPreview found = GradeExcelService::previewAllSubjectsImport(
                    path, {"期中", "2024-06-01", ExamKind::midterm(), SchoolStage::Junior});
                // Scores come first, then students: two students with two subjects each give
                // "4/2". A 合计 row and page lines must not add to either number.
                counted = QStringLiteral("%1/%2").arg(found.estimatedScores).arg(found.studentCount);
            } else {
                counted = QString::number(GradeExcelService::previewScores(path).scoreRows);
            }
        });
        return refusal.isEmpty() ? counted : refusal;
    }

    // "期中/语文：李明=88 王芳=95；…", exams and names in order.
    QString storedScores() const
    {
        // Read back from the store and not from the summary, so a summary that reports well over
        // wrong scores still fails the case. A class without exams gives an empty string.
        QStringList exams;
        for (const ScoreExam& exam : store().listExams()) {
            QStringList marks;
            // The qualifier is needed because this class's own storedScores() hides the fixture's
            // method of the same name, which takes an exam id and returns scores by student id.
            const QHash<QString, double> scores = GradesFixture::storedScores(exam.localId);
            for (auto entry = scores.cbegin(); entry != scores.cend(); ++entry) {
                // An id outside the roster map yields an empty name, so a score given to an
                // unexpected student shows up as "=50" and breaks the comparison.
                marks.append(students.value(entry.key()) + "=" + QString::number(entry.value()));
            }
            // QHash iterates in no fixed order, so without sorting the text could differ between
            // runs. The sort goes by character code and not by pinyin, which puts 孙悦 before 李明,
            // then 王芳, then 赵强; the expected texts must be written in that order.
            marks.sort();
            exams.append(exam.title + "/" + SubjectCatalog::title(exam.subject.code()) + "：" +
                         marks.join(' '));
        }
        // Sorted by character code as well, over the whole entry: 期中/数学 comes before 期中/英语, and
        // that before 期中/语文, whatever the order of the columns in the sheet.
        exams.sort();
        return exams.join("；");
    }

    QHash<QString, QString> students; // local id → name
};

TEST_P(GradeBooksImportTest, ScoresGoToTheRightStudentsOrAreListed)
{
    const GradeBookCase& c = GetParam();
    // The preview runs before the import so that it meets the class as a teacher's confirmation
    // would, with none of the book's scores stored yet. The stored scores are then compared even
    // if the summary was wrong, because EXPECT lets the test go on.
    if (!c.preview.isEmpty()) {
        EXPECT_EQ(preview(c), c.preview);
    }
    EXPECT_EQ(import(c), c.outcome);
    EXPECT_EQ(storedScores(), c.stored);
}

// Each case isolates one habit of real books, and its expected counts can be worked out from the
// rows. In the elective class's book, 王芳 has 语文, 数学, 英语, 物理, 化学 and 生物, six scores, and 李明 has 语文,
// 数学, 英语, 历史 and 化学, five: 11 scores in 7 exams. In the long sheet with start times, 46331 is the
// spreadsheet day number of 2026-11-05 and the fraction is the hour, so all four 化学 rows land in
// one exam.
INSTANTIATE_TEST_SUITE_P(
    TeachersBooks, GradeBooksImportTest,
    ::testing::Values(
        GradeBookCase{"a grade-wide book keeps the rows of its 班级 column that name this class",
                      Layout::allSubjects,
                      {sheet({{"班级", "学号", "姓名", "语文", "数学"},
                              {"2班", "#2024201", "王芳", "#70", "#60"},
                              {"3 班", "#2024301", "王芳", "#95", "#90"},
                              {"3班", "#2024302", "李明", "#88", "#80"},
                              {"1班", "#2024101", "孙悦", "#50", "#40"}},
                             "全年级")},
                      "写入 4 条成绩\n新建考试 2 场\n其他班级 2 行，未导入",
                      "期中/数学：李明=80 王芳=90；期中/语文：李明=88 王芳=95"},
        GradeBookCase{"one exam from a grade-wide book",
                      Layout::oneExam,
                      {sheet({{"班级", "学号", "姓名", "成绩"},
                              {"2班", "#2024201", "王芳", "#70"},
                              {"３班", "#2024301", "王芳", "#95"}})},
                      "写入 1 条成绩\n更新已有考试 1 场\n其他班级 1 行，未导入",
                      "周测/英语：王芳=95"},
        GradeBookCase{"a book of one sheet per class opened on another class's sheet reads the class's sheet",
                      Layout::mixed,
                      {sheet({{"学号", "姓名", "考试名称", "科目", "分数"},
                              {"#2024102", "周杰", "月考", "语文", "#91"},
                              {"#2024101", "李明", "月考", "语文", "#50"},
                              {"#2024103", "吴磊", "月考", "语文", "#85"}},
                             "1班"),
                       sheet({{"学号", "姓名", "考试名称", "科目", "分数"},
                              {"#2024302", "李明", "月考", "语文", "#77"}})},
                      "写入 1 条成绩\n新建考试 1 场",
                      "月考/语文：李明=77",
                      "1"},
        GradeBookCase{
            "another class's sheet into one exam is refused",
            Layout::oneExam,
            {sheet({{"学号", "姓名", "分数"}, {"#2023101", "周杰", "#91"}, {"#2023102", "吴磊", "#85"}},
                   "1班")},
            otherClassSheet,
            "周测/英语：",
            otherClassSheet},
        GradeBookCase{
            "another class's sheet under a name of no class into one exam is refused",
            Layout::oneExam,
            {sheet({{"学号", "姓名", "分数"}, {"#2023101", "周杰", "#91"}, {"#2023102", "吴磊", "#85"}},
                   "Sheet1")},
            noneOfTheNumbersOnSheet1,
            "周测/英语：",
            noneOfTheNumbersOnSheet1},
        GradeBookCase{"a number nobody has falls back to the name",
                      Layout::oneExam,
                      {sheet({{"学号", "姓名", "分数"},
                              {"", "李明", "#80"},
                              {"#2024399", "赵强", "#77"},
                              {"#2024398", "孙悦", "#66"},
                              {"#2024397", "陳子涵", "#50"},
                              {"", "周杰", "#40"}})},
                      "写入 3 条成绩\n更新已有考试 1 场\n跳过 2 行：\n第5行：本班没有学生「陳子涵」\n"
                      "第6行：本班没有学生「周杰」",
                      "周测/英语：孙悦=66 李明=80 赵强=77"},
        GradeBookCase{
            "numbers with leading zeros a spreadsheet added or dropped",
            Layout::allSubjects,
            {sheet({{"学号", "姓名", "语文"}, {"#02024301", "王芳", "#90"}, {"0002024302", "", "#80"}})},
            "写入 2 条成绩\n新建考试 1 场",
            "期中/语文：李明=80 王芳=90",
            "2/2"},
        GradeBookCase{"an all-subjects sheet of names this class does not have",
                      Layout::allSubjects,
                      {sheet({{"姓名", "语文"}, {"周杰", "#90"}, {"吴磊", "#80"}})},
                      "表中的姓名都对不上本班学生。请确认这是本班的成绩表。（读取的是工作表「3班」）",
                      "",
                      "表中的姓名都对不上本班学生。请确认这是本班的成绩表。（读取的是工作表「3班」）"},
        GradeBookCase{"a student twice in one exam's sheet",
                      Layout::oneExam,
                      {sheet({{"学号", "姓名", "分数"},
                              {"#2024301", "王芳", "#90"},
                              {"#2024302", "李明", "#80"},
                              {"#2024301", "王芳", "#60"},
                              {"", "李明", "#70"}})},
                      "写入 2 条成绩\n更新已有考试 1 场\n跳过 2 行：\n第4行：与第2行是同一名学生，未导入\n"
                      "第5行：与第3行是同一名学生，未导入",
                      "周测/英语：李明=80 王芳=90"},
        GradeBookCase{"a student twice for one exam of a mixed sheet",
                      Layout::mixed,
                      {sheet({{"学号", "考试名称", "科目", "分数"},
                              {"#2024301", "期中", "数学", "#90"},
                              {"#2024301", "期中", "语文", "#85"},
                              {"#2024301", "期中", "数学", "#60"}})},
                      "写入 2 条成绩\n新建考试 2 场\n跳过 1 行：\n第4行：与第2行是同一名学生，未导入",
                      "期中/数学：王芳=90；期中/语文：王芳=85"},
        GradeBookCase{"a student twice in an all-subjects sheet",
                      Layout::allSubjects,
                      {sheet({{"学号", "姓名", "语文"}, {"#2024301", "王芳", "#90"}, {"", "王芳", "#80"}})},
                      "写入 1 条成绩\n新建考试 1 场\n跳过 1 行：\n第3行：与第2行是同一名学生，未导入",
                      "期中/语文：王芳=90"},
        GradeBookCase{"formulas a script wrote without their results are named",
                      Layout::allSubjects,
                      {sheet({{"学号", "姓名", "语文", "英语"}, {"#2024301", "王芳", "#90", "=80+5"}})},
                      "写入 1 条成绩\n新建考试 2 场\n跳过 1 行：\n第2行「英语」：" + formulaNote,
                      "期中/英语：；期中/语文：王芳=90"},
        GradeBookCase{
            "an exam's sheet of formulas alone imports nothing",
            Layout::oneExam,
            {sheet({{"学号", "姓名", "分数"}, {"#2024301", "王芳", "=B2"}, {"#2024302", "李明", "=B3"}})},
            "第2行「分数」：" + formulaNote,
            "周测/英语："},
        GradeBookCase{
            "a mixed sheet of formulas alone imports nothing",
            Layout::mixed,
            {sheet({{"学号", "考试名称", "科目", "得分"}, {"#2024301", "月考", "数学", "=SUM(A1)"}})},
            "第2行「得分」：" + formulaNote,
            ""},
        GradeBookCase{"group titles over the subjects",
                      Layout::allSubjects,
                      {sheet({{"学号", "姓名", "各科成绩"},
                              {"", "", "语文", "数学", "英语"},
                              {"#2024301", "王芳", "#90", "#80", "#70"}},
                             "3班", {"A1:A2", "B1:B2", "C1:E1"})},
                      "写入 3 条成绩\n新建考试 3 场",
                      "期中/数学：王芳=80；期中/英语：王芳=70；期中/语文：王芳=90"},
        GradeBookCase{"a title and a date line above the header",
                      Layout::mixed,
                      {sheet({{"三年级3班月考成绩"},
                              {"2024年6月1日"},
                              {"学号", "姓名", "考试名称", "科目", "分数"},
                              {"#2024301", "王芳", "月考", "语文", "#88"}},
                             "3班", {"A1:E1"})},
                      "写入 1 条成绩\n新建考试 1 场",
                      "月考/语文：王芳=88"},
        GradeBookCase{"full-width digits",
                      Layout::oneExam,
                      {sheet({{"学号", "分数"}, {"２０２４３０１", "８５"}, {"#2024302", "９２．５"}})},
                      "写入 2 条成绩\n更新已有考试 1 场",
                      "周测/英语：李明=92.5 王芳=85"},
        GradeBookCase{"an exam title too long for an exam",
                      Layout::mixed,
                      {sheet({{"学号", "考试名称", "科目", "分数"},
                              {"#2024301", QString(51, QChar(u'考')), "数学", "#90"},
                              {"#2024301", "月考", "数学", "#80"}})},
                      "写入 1 条成绩\n新建考试 1 场\n跳过 1 行：\n第2行「考试名称」：超过 50 字，未导入",
                      "月考/数学：王芳=80"},
        GradeBookCase{
            "an elective class's book as a marking platform exports it: the raw scores, a mark for "
            "a subject not chosen, no exam for figures made from the scores, letter grades or choices",
            Layout::allSubjects,
            {sheet({{"姓名", "学号", "选科组合", "语文", "数学", "英语", "物理原始分", "历史原始分",
                     "化学原始分", "化学赋分", "化学等级", "化学排名", "生物原始分", "生物赋分", "生物等级",
                     "生物排名", "政治原始分", "信息技术"},
                    {"王芳", "#2024301", "物化生", "#95", "#88", "#90", "#76", "/", "#81", "#85", "A", "#12",
                     "#70", "#78", "B", "#30", "/", "A"},
                    {"李明", "#2024302", "历化地", "#88", "#92", "#85", "/", "#80", "#66", "#73", "B", "#20",
                     "—", "—", "—", "—", "/", "合格"}})},
            "写入 11 条成绩\n新建考试 7 场",
            "期中/化学：李明=66 王芳=81；期中/历史：李明=80；期中/数学：李明=92 王芳=88；"
            "期中/物理：王芳=76；期中/生物：王芳=70；期中/英语：李明=85 王芳=90；期中/语文：李明=88 王芳=95"},
        GradeBookCase{"a marking platform's long sheet: 原始分 is the score, an exam's start time is its day",
                      Layout::mixed,
                      {sheet({{"姓名", "学号", "科目", "考试名称", "考试时间", "原始分", "赋分", "等级"},
                              {"王芳", "#2024301", "化学", "期中", "2026-11-05 08:30", "#81", "#85", "A"},
                              {"李明", "#2024302", "化学", "期中", "#46331.354166666664", "#66", "#73", "B"},
                              {"孙悦", "#2024303", "化学", "期中", "@46331.625", "#59", "#70", "C"},
                              {"赵强", "", "化学", "期中", "2026-11-05", "#90"},
                              {"王芳", "#2024301", "物理", "期中", "2026/11/5 14:00", "#76"}})},
                      "写入 5 条成绩\n新建考试 2 场",
                      "期中/化学：孙悦=59 李明=66 王芳=81 赵强=90；期中/物理：王芳=76"},
        GradeBookCase{"a long sheet without a score column",
                      Layout::mixed,
                      {sheet({{"姓名", "学号", "科目", "考试名称", "赋分"},
                              {"王芳", "#2024301", "化学", "期中", "#85"}})},
                      "表头需包含「分数」（或 原始分、得分）。请先下载模板。（读取的是工作表「3班」）",
                      ""},
        GradeBookCase{"a grade office's book names the class in full-width brackets",
                      Layout::allSubjects,
                      {sheet({{"班级", "学号", "姓名", "语文"},
                              {"高一（1）班", "#2024101", "孙悦", "#50"},
                              {"高一（3）班", "#2024301", "王芳", "#95"},
                              {"高一（2）班", "#2024201", "李明", "#70"}},
                             "全年级")},
                      "写入 1 条成绩\n新建考试 1 场\n其他班级 2 行，未导入",
                      "期中/语文：王芳=95",
                      "1/1"},
        GradeBookCase{"a grade-wide book that names each class on its block's first row, printed on pages",
                      Layout::allSubjects,
                      {sheet({{"班级", "学号", "姓名", "语文"},
                              {"1班", "#2024101", "孙悦", "#50"},
                              {"", "#2024102", "周杰", "#60"},
                              {"3班", "#2024301", "王芳", "#95"},
                              {"", "#2024302", "李明", "#88"},
                              {"三年级期中成绩"},
                              {"班级", "学号", "姓名", "语文"},
                              {"", "#2024303", "孙悦", "#77"},
                              {"初三(3)班", "#2024309", "李明", "#40"}},
                             "全年级")},
                      "写入 3 条成绩\n新建考试 1 场\n其他班级 3 行，未导入",
                      "期中/语文：孙悦=77 李明=88 王芳=95",
                      "3/3"},
        GradeBookCase{"a book of other classes only names them and this class",
                      Layout::mixed,
                      {sheet({{"班级", "学号", "姓名", "考试名称", "科目", "分数"},
                              {"1班", "#2024101", "孙悦", "月考", "语文", "#50"},
                              {"2班", "#2024201", "李明", "月考", "语文", "#70"},
                              {"4班", "#2024401", "王芳", "月考", "语文", "#90"}},
                             "全年级")},
                      otherClassesOnly,
                      "",
                      otherClassesOnly},
        GradeBookCase{"one exam's sheet printed on two pages",
                      Layout::oneExam,
                      {sheet({{"学号", "姓名", "分数"},
                              {"#2024301", "王芳", "#90"},
                              {"第1页/共2页"},
                              {"学号", "姓名", "分数"},
                              {"#2024302", "李明", "#80"},
                              {"", "平均分", "#85"},
                              {"任课教师签字："}})},
                      "写入 2 条成绩\n更新已有考试 1 场",
                      "周测/英语：李明=80 王芳=90",
                      "2"},
        GradeBookCase{"a mixed sheet printed on two pages",
                      Layout::mixed,
                      {sheet({{"学号", "姓名", "考试名称", "科目", "分数"},
                              {"#2024301", "王芳", "月考", "语文", "#90"},
                              {"学号", "姓名", "考试名称", "科目", "分数"},
                              {"#2024302", "李明", "月考", "语文", "#80"},
                              {"平均分", "", "", "", "#85"}})},
                      "写入 2 条成绩\n新建考试 1 场",
                      "月考/语文：李明=80 王芳=90",
                      "2"},
        GradeBookCase{"an all-subjects sheet printed on two pages",
                      Layout::allSubjects,
                      {sheet({{"学号", "姓名", "语文", "数学"},
                              {"#2024301", "王芳", "#90", "#80"},
                              {"第 1 页", "", "共 2 页"},
                              {"学号", "姓名", "语文", "数学"},
                              {"#2024302", "李明", "#85", "#70"},
                              {"合计", "", "#175", "#150"}})},
                      "写入 4 条成绩\n新建考试 2 场",
                      "期中/数学：李明=70 王芳=80；期中/语文：李明=85 王芳=90",
                      "4/2"}));

} // namespace
