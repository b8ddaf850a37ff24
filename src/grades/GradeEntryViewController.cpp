/*
 * Lets a teacher type one exam's scores for the whole class and writes them to the store. Typed
 * text goes into a draft keyed by student, and the header statistics, the score order, the check
 * for unsaved changes and the save all read that draft rather than the stored scores. The list
 * paints its rows through a delegate, whose callbacks report typing, leaving a field and opening
 * one. At most one field is open, tracked by a persistent index. Loading seeds the draft only when
 * it is empty, so an import has to clear it before loading again.
 */
#include "grades/GradeEntryViewController.h"

#include "grades/GradeAnalysisViewController.h"
#include "grades/GradeExcelService.h"
#include "grades/GradeSheetActions.h"
#include "grades/ScoreEntryCell.h"
#include "grades/ScoreEntryRows.h"
#include "platform/KivoraError.h"
#include "storage/ExamKindCatalog.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreRange.h"
#include "storage/SheetColumnStore.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "storage/SubjectCatalog.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/KeysInView.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/RowListView.h"
#include "ui_kit/SheetColumnSettingsViewController.h"
#include "ui_kit/SoftCardView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shared by the bar item and by moreAnchor(), which finds the button by this name; the two must
// stay the same.
const QString moreButtonName = QStringLiteral("entryMoreButton");
const QString chosenMark = QStringLiteral(" ✓");
// Stands in for the exam's full score when the store returned no exam, so the rows still get a
// number to work with.
constexpr double kFullScoreBeforeLoad = 100;

} // namespace

// The layout has to exist before reload(), which writes to the labels and resets the row model
// made in buildLayout().
GradeEntryViewController::GradeEntryViewController(const QString& examLocalId, QWidget* parent)
    : ViewController(QStringLiteral("gradeEntry"), QStringLiteral("录入成绩"), parent)
    , examLocalId_(examLocalId)
{
    setRightBarButtonItems({
        BarButtonItem::withText(QStringLiteral("更多"), moreButtonName, [this] { moreTap(); }),
        BarButtonItem::save(QStringLiteral("entrySaveBarButton"), [this] { saveTap(); }),
    });
    setMainBarItem(QStringLiteral("entrySaveBarButton"));
    buildLayout();
    reload();
}

// The three labels start empty and get their text from refreshHeader(). Only the list has a
// stretch factor, so it takes all the spare height between the header card and the button.
void GradeEntryViewController::buildLayout()
{
    auto* headerCard = new SoftCardView(this);
    auto* header = new QVBoxLayout(headerCard);
    header->setContentsMargins(16, 14, 16, 14);
    header->setSpacing(6);
    titleLabel_ = FormStyle::label(QString(), 19, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("entryTitle"), headerCard);
    metaLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("entryMeta"), headerCard);
    statLabel_ = FormStyle::label(QString(), 14, QFont::Medium, AppTheme::Colors::label(),
                                  QStringLiteral("entryStat"), headerCard);
    for (QLabel* label : {titleLabel_, metaLabel_, statLabel_}) {
        label->setWordWrap(true);
        header->addWidget(label);
    }

    tableView_ = makeList();

    saveButton_ = new GradientButton(QStringLiteral("保存到学生档案"), this);
    saveButton_->setObjectName(QStringLiteral("entrySaveButton"));
    saveButton_->setFixedHeight(50);
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveTap(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(headerCard);
    layout->addWidget(tableView_, 1);
    layout->addWidget(saveButton_);
}

// Reads the exam, the students and the stored scores, then rebuilds header, order and rows from
// them. A store error ends the method before the rows are touched, and the screen is popped once
// the teacher has closed the alert.
void GradeEntryViewController::reload()
{
    try {
        // Comes before refreshHeader(), which asks the same catalog for the title of the exam's
        // kind.
        ExamKindCatalog::refreshCustomCache();
        exam_ = StudentStore::shared().loadExam(examLocalId_);
        students_ = StudentStore::shared().list();
        existing_ = StudentStore::shared().scoresMap(examLocalId_);
    } catch (const KivoraError& error) {
        // The screen may not be on its stack yet: tell the teacher once it is.
        QPointer<GradeEntryViewController> self(this);
        const QString message = error.userMessage();
        QMetaObject::invokeMethod(
            this,
            [self, message] {
                // The screen can be gone by the time the queued call runs, and again by the time
                // the alert is closed, so both steps check.
                if (!self) {
                    return;
                }
                self->presentSimpleAlert(QStringLiteral("无法打开"), message, [self] {
                    if (self && self->navigationController()) {
                        self->navigationController()->pop(self);
                    }
                });
            },
            Qt::QueuedConnection);
        return;
    }
    // Only an empty draft is filled from the store, so text already typed survives a reload. A
    // student without a stored score gets no entry and shows up as an empty row.
    if (draft_.isEmpty()) {
        for (const StudentListItem& student : std::as_const(students_)) {
            if (const auto stored = existing_.constFind(student.localId); stored != existing_.cend()) {
                draft_.setText(student.localId, ScoreFormat::display(stored->score));
            }
        }
    }
    // arrangeStudents() must run before the reset below, because it produces both the order and
    // the ranks that the rows are given.
    refreshHeader();
    arrangeStudents();
    // The open field belongs to rows that the reset replaces, so it is forgotten first.
    editing_ = QPersistentModelIndex();
    rows_->reset(students_, rankByStudent_, exam_ ? exam_->fullScore : kFullScoreBeforeLoad);
}

// Builds the model, the delegate and the view, and connects them. tableView_ is still null while
// this runs, since buildLayout() assigns it from the return value; the handlers connected here use
// it only on later events, and fieldScrolled() returns early as long as no field is open.
RowListView* GradeEntryViewController::makeList()
{
    rows_ = new ScoreEntryRows(draft_, this);
    QPointer<GradeEntryViewController> self(this);
    // Every row is painted; the one score field being typed in lives over its
    // row and moves with it, so a large class opens and re-sorts quickly.
    auto* cell = new ScoreEntryCell(
        [self](const QString& studentLocalId, const QString& text) {
            if (self) {
                self->textChanged(studentLocalId, text);
            }
        },
        [self](const QString& studentLocalId, ScoreEntryCell::Leave leave) {
            return self && self->leaveField(studentLocalId, leave);
        },
        [self](int row) {
            if (self) {
                self->editField(row);
            }
        });
    auto* list = new RowListView(this);
    list->setObjectName(QStringLiteral("scoreEntryTable"));
    list->setModel(rows_);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    cell->setParent(list);
    list->setItemDelegate(cell);
    // All rows have one height, which lets the view skip measuring each of them.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view must not open editors by itself: editField() is the one place that opens a field,
    // and it keeps editing_ in step.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setStyleSheet(QStringLiteral("QListView#scoreEntryTable { border-radius: 16px; }"));
    AppTheme::follow(list, [list] {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, AppTheme::Colors::card());
        list->setPalette(palette);
    });
    connect(list, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { editField(index.row()); });
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fieldScrolled(); });
    KeysInView::keepThroughResizes(list);
    return list;
}

// Opens the field of one row and closes the one open before, so there is never a second. A row
// outside the list gives an invalid index and nothing happens, which callers rely on: with an
// empty class, viewDidAppear() still asks for row 0.
void GradeEntryViewController::editField(int row)
{
    const QModelIndex index = rows_->index(row, 0);
    if (!index.isValid()) {
        return;
    }
    if (editing_.isValid() && editing_ != index) {
        tableView_->closePersistentEditor(editing_);
    }
    editing_ = index;
    // scrollTo() below moves the scroll bar, which calls fieldScrolled(); without this flag the
    // field could be closed while it is being brought into view. The old value comes back on
    // return.
    const QScopedValueRollback following(followingField_, true);
    tableView_->setCurrentIndex(index);
    tableView_->openPersistentEditor(index);
    tableView_->scrollTo(index);
    // The view returns the persistent editor as the index's widget. The cast yields null for
    // anything but a line edit, and then the focus stays where it was.
    if (auto* field = qobject_cast<QLineEdit*>(tableView_->indexWidget(index))) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
    }
}

// Runs after a load and again after each change of text, so the statistics follow the draft while
// the teacher types. Without an exam the labels keep what they show.
void GradeEntryViewController::refreshHeader()
{
    if (!exam_) {
        return;
    }
    const QString dot = QStringLiteral(" · ");
    titleLabel_->setText(exam_->title);
    metaLabel_->setText(SubjectCatalog::title(exam_->subject.code()) + dot +
                        ExamKindCatalog::title(exam_->examKind.rawValue()) + dot + exam_->examDate +
                        QStringLiteral(" · 满分 ") + ScoreFormat::display(exam_->fullScore));
    statLabel_->setText(draft_.statText(students_));
}

// Changes students_ and rankByStudent_ together, because the rows are always handed both. Score
// order uses the numbers in the draft, so typed scores count before they are saved.
void GradeEntryViewController::arrangeStudents()
{
    if (entrySort_ == EntrySort::ScoreDesc) {
        students_ = ScoreEntryDraft::byScore(students_, draft_.numbers(students_), rankByStudent_);
    } else {
        // Number order shows no ranks, so those left from score order must go.
        rankByStudent_.clear();
        students_ = sortedByStudentNo(students_);
    }
}

// Unlike reload(), this reorders the existing rows instead of resetting them, so an open field
// survives.
void GradeEntryViewController::applyEntrySort()
{
    arrangeStudents();
    // Moving rows and scrolling to the open field both can change the scroll bar, and neither
    // should make fieldScrolled() close that field.
    const QScopedValueRollback following(followingField_, true);
    // The same rows in a new order: the open field moves with its student.
    rows_->reorder(students_, rankByStudent_);
    if (editing_.isValid()) {
        tableView_->scrollTo(editing_);
    }
}

// Returns true when the key was dealt with here. With 40 students, Enter in row 39 asks for row
// 40, which does not exist, so the search for an empty score decides; if row 12 is empty, its
// field opens. Shift+Tab in row 0 asks for row -1 and ends in false.
bool GradeEntryViewController::leaveField(const QString& studentLocalId, ScoreEntryCell::Leave leave)
{
    const int row = rows_->rowOf(studentLocalId) + (leave == ScoreEntryCell::Leave::Backtab ? -1 : 1);
    if (row >= 0 && row < rows_->rowCount()) {
        editField(row);
        return true;
    }
    // After the last student Enter goes back to a score still missing, and
    // stays put when there is none; Tab goes on to the save button.
    if (leave == ScoreEntryCell::Leave::Enter) {
        if (const int empty = firstEmptyRow(); empty >= 0) {
            editField(empty);
        }
        return true;
    }
    if (leave == ScoreEntryCell::Leave::Tab) {
        saveButton_->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Walks the students as the model holds them, so the result is a row number in the order on
// screen. Text made only of spaces counts as empty, while text that cannot be read as a number
// counts as filled.
int GradeEntryViewController::firstEmptyRow() const
{
    for (int row = 0; row < rows_->rowCount(); ++row) {
        if (draft_.text(rows_->students().at(row).localId).trimmed().isEmpty()) {
            return row;
        }
    }
    return -1;
}

// An open field is not enough: it must also hold the focus. After Tab has gone on to the save
// button, the last field is still open but this returns false.
bool GradeEntryViewController::editsScore() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && editing_.isValid() && focused == tableView_->indexWidget(editing_);
}

void GradeEntryViewController::viewDidAppear()
{
    // Keys already in one of this screen's controls stay there. Focus on the screen itself counts
    // as nowhere, so a score field is still opened.
    const QWidget* focused = QApplication::focusWidget();
    if (editsScore() || (focused && isAncestorOf(focused) && focused != this)) {
        return;
    }
    // Once the rows are laid out and shown, so the field can take the keys.
    QPointer<GradeEntryViewController> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            // Checked again because the screen may have been hidden or deleted, or a field
            // entered, between the posting and the running of this call.
            if (self && self->isVisible() && !self->editsScore()) {
                const int empty = self->firstEmptyRow();
                // When every student has a score, the first row's field opens instead.
                self->editField(empty >= 0 ? empty : 0);
            }
        },
        Qt::QueuedConnection);
}

void GradeEntryViewController::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries the keypad modifier, so that one is ignored. Enter with
    // Ctrl, Shift or Alt goes to the base class like other keys.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        ViewController::keyPressEvent(event);
        return;
    }
    // A row's Enter has opened its field on the way here.
    if (!editsScore()) {
        if (const int empty = firstEmptyRow(); empty >= 0) {
            editField(empty);
        }
    }
    // Accepted even when no score is missing, so that Enter does not travel on to a parent widget.
    event->accept();
}

// The rows keep their places while she types, also in score order: a row
// that jumped away would send her Enter, and the next score, to a student
// who already has one. They take the new order when she chooses it again or
// comes back to the screen.
void GradeEntryViewController::textChanged(const QString& studentLocalId, const QString& text)
{
    // The draft changes first, since the header statistics and the sort both read the score from
    // it.
    draft_.setText(studentLocalId, text);
    refreshHeader();
    rows_->scoreChanged(studentLocalId);
}

// Number order does not depend on scores, so only score order has to be redone.
void GradeEntryViewController::viewWillAppear()
{
    if (entrySort_ == EntrySort::ScoreDesc) {
        applyEntrySort();
    }
}

// Closes the open field as soon as any part of it leaves the viewport, not only when it is wholly
// out of sight. Scrolling caused by this class is let through by followingField_.
void GradeEntryViewController::fieldScrolled()
{
    if (followingField_ || !editing_.isValid()) {
        return;
    }
    const QRect field = ScoreEntryCell::fieldRect(tableView_->visualRect(editing_));
    if (tableView_->viewport()->rect().contains(field)) {
        return;
    }
    // Digits typed now would go into a score she cannot see.
    tableView_->setFocus(Qt::OtherFocusReason);
    // The typed text is already in the draft, so closing the field loses no input. Clearing the
    // index afterwards makes later scroll events return at once.
    tableView_->closePersistentEditor(editing_);
    editing_ = QPersistentModelIndex();
}

// Menus are attached to the bar button when it can be found, and otherwise to the save button, for
// example when the screen is on no navigation stack.
QWidget* GradeEntryViewController::moreAnchor() const
{
    NavigationController* navigation = navigationController();
    QWidget* button = navigation ? navigation->navigationBar()->findChild<QWidget*>(moreButtonName) : nullptr;
    return button ? button : saveButton_;
}

// Each action may run long after this method has returned, so it checks that the screen still
// exists, and the ones that push a page also check for a navigation controller.
void GradeEntryViewController::moreTap()
{
    QPointer<GradeEntryViewController> self(this);
    QList<DesktopAction> actions;
    actions.append({QStringLiteral("排序"), false, [self] {
                        if (self) {
                            self->sortTap();
                        }
                    }});
    actions.append({QStringLiteral("学情分析 / 图表"), false, [self] {
                        if (self && self->navigationController()) {
                            self->navigationController()->push(
                                new GradeAnalysisViewController(self->examLocalId_));
                        }
                    }});
    actions.append({QStringLiteral("自定义列"), false, [self] {
                        if (self && self->navigationController()) {
                            self->navigationController()->push(
                                new SheetColumnSettingsViewController(SheetColumnKind::Grade));
                        }
                    }});
    actions.append({QStringLiteral("下载导入模板"), false, [self] {
                        if (self) {
                            GradeSheetActions::share(self, QStringLiteral("无法导出"),
                                                     [] { return GradeExcelService::templateFile(); });
                        }
                    }});
    actions.append({QStringLiteral("导入本场成绩"), false, [self] {
                        if (self) {
                            self->pickImport();
                        }
                    }});
    // The exam id is copied into the inner callback, which therefore does not need the screen when
    // the sheet is written.
    actions.append({QStringLiteral("导出本场 Excel"), false, [self] {
                        if (self) {
                            GradeSheetActions::share(
                                self, QStringLiteral("无法导出"),
                                [id = self->examLocalId_] { return GradeExcelService::exportExam(id); });
                        }
                    }});
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(
        moreAnchor(), QStringLiteral("本场成绩"),
        QStringLiteral("当前列：") +
            SheetColumnStore::selectedIds(SheetColumnKind::Grade).join(QStringLiteral("、")),
        actions);
}

// First of three import steps: pick a file, confirm what was read from it, write it. An empty
// handle ends the chain here.
void GradeEntryViewController::pickImport()
{
    QPointer<GradeEntryViewController> self(this);
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [self](const FilePicker::Handle& file) {
        if (self && file) {
            self->confirmImport(file);
        }
    });
}

// The sheet a book opens on may be another class's: the teacher sees which
// one was read before anything is written.
void GradeEntryViewController::confirmImport(const FilePicker::Handle& file)
{
    QPointer<GradeEntryViewController> self(this);
    // The reader is given a sheet name and so can be called for different sheets of the same file.
    // Both callbacks capture the handle by value, so they do not depend on the caller's reference.
    GradeSheetActions::readPreview(
        this, [file](const QString& sheet) { return GradeExcelService::previewScores(file->path(), sheet); },
        [self, file](const GradeImportPreview& preview) {
            if (!self) {
                return;
            }
            // The template unchanged, or an export without scores: nothing to confirm.
            if (preview.scoreRows == 0) {
                self->presentSimpleAlert(QStringLiteral("无法导入"),
                                         preview.nothingRead(QStringLiteral("没有读到有效分数行。")));
                return;
            }
            // The sheet name comes from the preview, so the import reads the very sheet whose row
            // count the teacher confirmed.
            GradeSheetActions::confirmImport(
                self, preview.sheet, QStringLiteral("读到 %1 条成绩，导入本场考试。").arg(preview.scoreRows),
                preview.guesses, [self, file, sheet = preview.sheet.sheetName] {
                    if (self) {
                        self->runImport(file, sheet);
                    }
                });
        });
}

// The import callback holds only copies of the handle, the sheet name and the exam id; the second
// callback is the one that touches the screen.
void GradeEntryViewController::runImport(const FilePicker::Handle& file, const QString& sheet)
{
    QPointer<GradeEntryViewController> self(this);
    GradeSheetActions::runImport(
        this,
        [file, sheet, id = examLocalId_] {
            return GradeExcelService::importIntoExam(id, file->path(), sheet);
        },
        [self] {
            // The import replaces whatever was typed and not saved.
            self->draft_.clear();
            // reload() seeds only an empty draft: without the clear above, the old text would stay
            // and hide the imported scores.
            self->reload();
        });
}

void GradeEntryViewController::sortTap()
{
    QPointer<GradeEntryViewController> self(this);
    // Makes one guarded callback for each order, so the two menu entries differ only in the value
    // they pass.
    const auto choose = [self](EntrySort sort) {
        return [self, sort] {
            if (self) {
                self->chooseSort(sort);
            }
        };
    };
    DesktopChoice::presentActions(
        moreAnchor(), QStringLiteral("本场排序"), QStringLiteral("按分数排序时左侧显示名次。"),
        {{QStringLiteral("学号顺序") + (entrySort_ == EntrySort::StudentNo ? chosenMark : QString()), false,
          choose(EntrySort::StudentNo)},
         {QStringLiteral("本场分数（高→低，显示名次）") +
              (entrySort_ == EntrySort::ScoreDesc ? chosenMark : QString()),
          false, choose(EntrySort::ScoreDesc)},
         {QStringLiteral("取消"), false, {}}});
}

// There is no early return for the order already in use: choosing score order again is how the
// rows take in scores typed since the last sort.
void GradeEntryViewController::chooseSort(EntrySort sort)
{
    entrySort_ = sort;
    applyEntrySort();
}

// The parsed map knows three cases: no entry for text that cannot be read, an entry without a
// value for an empty field, and a number. An empty field with nothing stored is unchanged, while
// emptying a field whose stored score is 85 is a change.
bool GradeEntryViewController::hasUnsavedChanges() const
{
    const QHash<QString, std::optional<double>> typed = draft_.parsedScores(students_);
    for (const StudentListItem& student : std::as_const(students_)) {
        // A text that cannot be read has no entry: it is typed, and not saved.
        const auto score = typed.constFind(student.localId);
        if (score == typed.cend()) {
            return true;
        }
        const auto stored = existing_.constFind(student.localId);
        const bool isStored = stored != existing_.cend();
        if (score->has_value() != isStored || (isStored && score->value() != stored->score)) {
            return true;
        }
    }
    return false;
}

// Checks the whole draft before writing, so one refused score keeps all of them out of the store.
// Unreadable text is looked for first, and the range check is skipped when no exam was loaded.
bool GradeEntryViewController::saveBeforeLeaving()
{
    if (const std::optional<StudentListItem> unreadable = draft_.firstUnreadable(students_)) {
        refuseScore(*unreadable, QStringLiteral("分数格式不正确"));
        return false;
    }
    if (const std::optional<StudentListItem> outOfRange =
            exam_ ? draft_.firstOutOfRange(students_, exam_->fullScore) : std::nullopt) {
        refuseScore(*outOfRange, ScoreRange::refusal(exam_->fullScore));
        return false;
    }
    try {
        StudentStore::shared().saveExamScores(examLocalId_, draft_.parsedScores(students_));
        // Read back so that hasUnsavedChanges() compares the draft with what has just been stored.
        existing_ = StudentStore::shared().scoresMap(examLocalId_);
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return false;
    }
    return true;
}

// Among forty rows she sees whose score it is, and the keys wait in that
// field for the mended score, wherever she saved from (the bottom button, the
// bar, Ctrl+S in another student's field).
void GradeEntryViewController::refuseScore(const StudentListItem& student, const QString& refusal)
{
    QPointer<GradeEntryViewController> self(this);
    // The alert's callback runs after the reference to the student may have ended, so it takes a
    // copy of the id.
    const QString studentId = student.localId;
    presentSimpleAlert(QStringLiteral("无法保存"),
                       QStringLiteral("「") + StudentShownName(students_).of(student) +
                           QStringLiteral("」的") + refusal,
                       [self, studentId] {
                           if (self) {
                               self->giveKeysToField(studentId);
                           }
                       });
}

void GradeEntryViewController::giveKeysToField(const QString& studentLocalId)
{
    const int row = rows_->rowOf(studentLocalId);
    // Typed in and given back with what she had selected there: as she left it.
    if (row < 0 || (editsScore() && editing_.row() == row)) {
        return;
    }
    editField(row);
}

// Leaves the screen only once the success alert has been closed; a refused or failed save has
// already shown its own alert.
void GradeEntryViewController::saveTap()
{
    if (!saveBeforeLeaving()) {
        return;
    }
    QPointer<GradeEntryViewController> self(this);
    presentSimpleAlert(QStringLiteral("已保存"),
                       QStringLiteral("成绩已写入对应学生档案，可在档案中查看波动图"), [self] {
                           if (self && self->navigationController()) {
                               self->navigationController()->pop(self);
                           }
                       });
}
