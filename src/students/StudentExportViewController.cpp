/*
 * Builds the page where the sections of one student's archive are chosen and exported as PDF,
 * Word, Excel or images. The set selected_ is the single source of truth: it is loaded from the
 * stored preference, changed by toggle and toggleAll, saved after each change, and pushed back to
 * the rows and the bar button by refresh. The export buttons all go through exportFiles, which
 * hands copies of the current choice to a job run by ShareSheet.
 */
#include "students/StudentExportViewController.h"

#include "storage/ClassStore.h"
#include "storage/PinnedClass.h"
#include "storage/StudentArchiveExportPref.h"
#include "students/StudentArchiveExport.h"
#include "students/StudentExportCell.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Must match the number of rows in kRows, because refresh and toggleAll compare the size of
// selected_ with it to decide whether everything is chosen. An extra row without raising it fails
// to compile, but raising it without adding a row leaves a zeroed entry at the end.
constexpr int kSectionCount = 8;

struct SectionRow {
    StudentExportSection section;
    const char* subtitle;
};

// The order here is the order on screen, and also the link between cells_ and sections: refresh
// pairs cell i with row i. Each section may appear once only, since a duplicate would collapse in
// the set and the full size of 8 would never be reached.
const SectionRow kRows[kSectionCount] = {
    {StudentExportSection::Basic, "姓名、学号、家庭与健康"},
    {StudentExportSection::Attendance, "异常考勤汇总与明细"},
    {StudentExportSection::Behavior, "表扬、纪律等记录"},
    {StudentExportSection::Scores, "百分制走势与各场成绩"},
    {StudentExportSection::Mistakes, "错题科目、错因与掌握情况"},
    {StudentExportSection::Comments, "教师评语全文"},
    {StudentExportSection::Points, "当前积分、段位/宠物与流水"},
    {StudentExportSection::Residence, "走读/寄宿、宿舍、就餐与上下学方式"},
};

QLabel* note(const QString& text, const QString& objectName)
{
    QLabel* label = FormStyle::label(text, 13, QFont::Normal, AppTheme::Colors::subtitle(), objectName);
    label->setWordWrap(true);
    return label;
}

QPushButton* secondaryButton(const QString& title, const QString& objectName)
{
    auto* button = new QPushButton(title);
    button->setObjectName(objectName);
    button->setFixedHeight(44);
    button->setFont(FormStyle::font(17, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                                         "border-radius: 10px; }")
                              .arg(AppTheme::Colors::primary().color().name(), AppTheme::Colors::card().color().name(),
                                   AppTheme::Colors::separator().color().name()));
    return button;
}

std::set<StudentExportSection> allSections()
{
    std::set<StudentExportSection> all;
    for (const SectionRow& row : kRows) {
        all.insert(row.section);
    }
    return all;
}

} // namespace

StudentExportViewController::StudentExportViewController(const QString& localId, QWidget* parent)
    : ViewController(QStringLiteral("studentExport"), QStringLiteral("导出档案"), parent)
    , localId_(localId)
    , selected_(StudentArchiveExportPref::selected())
{

    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 24);
    layout->setSpacing(8);
    layout->addWidget(note(QStringLiteral("勾选要写入文件的内容。下次导出会记住这次的选择。"),
                           QStringLiteral("exportHeaderNote")));
    layout->addWidget(makeRows());
    layout->addWidget(note(QStringLiteral("点某一行即可勾选或取消。取消后该块不会出现在 PDF / Word / Excel / 图片里。"),
                           QStringLiteral("exportFooterNote")));
    layout->addWidget(makeFooter());
    layout->addStretch(1);

    ScrollPage::fill(this, content)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to come after makeRows, which fills cells_. Run earlier, the loop in refresh would find
    // no cells and the saved choice would not show as ticks.
    refresh();
}

QWidget* StudentExportViewController::makeRows()
{
    auto* card = new SoftCardView;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    for (const SectionRow& row : kRows) {
        auto* cell = new StudentExportCell(StudentArchiveExport::sectionTitle(row.section),
                                           QString::fromUtf8(row.subtitle));
        cell->setObjectName(QStringLiteral("exportRow_%1").arg(int(row.section)));
        // The cell reports the click without ticking itself; toggle changes selected_ and refresh
        // then sets the tick. The section is captured by value, so the callback does not depend on
        // the loop variable.
        cell->onToggle = [this, section = row.section] { toggle(section); };
        layout->addWidget(cell);
        cells_ << cell;
    }
    return card;
}

QWidget* StudentExportViewController::makeFooter()
{
    auto* footer = new QWidget;
    auto* layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 16, 0, 8);
    layout->setSpacing(12);
    auto* pdf = new GradientButton(QStringLiteral("导出 PDF"));
    pdf->setObjectName(QStringLiteral("exportPdfButton"));
    pdf->setFixedHeight(48);
    connect(pdf, &QPushButton::clicked, this,
            [this] { exportFiles([](const QString& id, const auto& sections) {
                // The single path is wrapped in a list so that this format fits the same signature
                // as the image export, which returns a list itself.
                return QStringList{StudentArchiveExport::pdf(id, sections)};
            }); });
    layout->addWidget(pdf);
    QPushButton* wordButton = secondaryButton(QStringLiteral("导出 Word"), QStringLiteral("exportWordButton"));
    connect(wordButton, &QPushButton::clicked, this,
            [this] { exportFiles([](const QString& id, const auto& sections) {
                return QStringList{StudentArchiveExport::word(id, sections)};
            }); });
    layout->addWidget(wordButton);
    QPushButton* excelButton = secondaryButton(QStringLiteral("导出 Excel"), QStringLiteral("exportExcelButton"));
    connect(excelButton, &QPushButton::clicked, this,
            [this] { exportFiles([](const QString& id, const auto& sections) {
                return QStringList{StudentArchiveExport::excel(id, sections)};
            }); });
    layout->addWidget(excelButton);
    QPushButton* imageButton = secondaryButton(QStringLiteral("导出图片"), QStringLiteral("exportImageButton"));
    // Passed directly, without a wrapping lambda, because its signature already matches what
    // exportFiles takes.
    connect(imageButton, &QPushButton::clicked, this, [this] { exportFiles(&StudentArchiveExport::images); });
    layout->addWidget(imageButton);
    QLabel* hint = note(QStringLiteral("图片可发微信或存到「图片」；内容较长会自动分页。Word 为 .docx。"
                                       "导出后请自行保管，避免公开传播学生信息。"),
                        QStringLiteral("exportNote"));
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    return footer;
}

void StudentExportViewController::refresh()
{
    for (int i = 0; i < cells_.size(); ++i) {
        cells_.at(i)->setChecked(selected_.count(kRows[i].section) > 0);
    }
    // Comparing sizes is enough as long as the set holds only sections listed in kRows. With 7 of
    // 8 chosen the button offers to select all; with 8 it offers to clear.
    const bool all = selected_.size() == kSectionCount;
    setRightBarButtonItems({BarButtonItem::withText(all ? QStringLiteral("取消全选") : QStringLiteral("全选"),
                                                    QStringLiteral("exportSelectAllButton"),
                                                    [this] { toggleAll(); })});
}

void StudentExportViewController::toggle(StudentExportSection section)
{
    // The set's erase returns how many elements it removed, so 0 means the section was not chosen
    // and has to be added. One lookup thus covers both directions: a chosen section goes, an
    // absent one comes in.
    if (!selected_.erase(section)) {
        selected_.insert(section);
    }
    StudentArchiveExportPref::save(selected_);
    refresh();
}

void StudentExportViewController::toggleAll()
{
    // A partial choice is completed before it can be cleared: from 3 sections the first press
    // gives all 8, and the next gives none. The empty set is saved like any other choice.
    selected_ = selected_.size() == kSectionCount ? std::set<StudentExportSection>() : allSections();
    StudentArchiveExportPref::save(selected_);
    refresh();
}

void StudentExportViewController::exportFiles(
    const std::function<QStringList(const QString&, const std::set<StudentExportSection>&)>& make)
{
    // The export reads the class on screen now, even if the teacher switches
    // class while it runs.
    const QString classId = ClassStore::shared().currentClassId();
    // The job captures these copies and not this, so ticking rows while it runs cannot change the
    // set it reads, and it does not touch the page's members.
    const QString localId = localId_;
    const std::set<StudentExportSection> sections = selected_;
    ShareSheet::presentWrittenInBackground(this, QStringLiteral("正在导出…"), QStringLiteral("无法导出"),
                                           [classId, localId, sections, make] {
                                               // Needs a name to stay alive until make has
                                               // returned. An unnamed temporary would be destroyed
                                               // at the end of its own statement, before the export
                                               // started.
                                               const PinnedClass pinned(classId);
                                               return make(localId, sections);
                                           });
}
