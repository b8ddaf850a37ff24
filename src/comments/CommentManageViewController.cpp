/*
 * Shows the class's students with their latest comments, or the sentence bank, and starts
 * generating, importing and exporting. The stores are read into students_, comments_ and
 * bankGroups_, and the lists and the empty note are then filled from these copies. Store
 * announcements go through reloadPart, which reads again only what changed where it can and
 * otherwise does a full reload. Generating and importing take the class id at the start and pin it
 * around the store work. An import goes through importComments, previewImport and runImport in
 * that order, with the same file handle and class id handed along.
 */
#include "comments/CommentManageViewController.h"

#include "comments/CommentBank.h"
#include "comments/CommentBankSegment.h"
#include "comments/CommentBankStore.h"
#include "comments/CommentEditViewController.h"
#include "comments/CommentExcelService.h"
#include "comments/CommentStudentCell.h"
#include "comments/CommentStudentRows.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/CommentKind.h"
#include "storage/PinnedClass.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/EmptyNoteOverlay.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/MenuLook.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/SearchField.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SheetImportRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the segmented control's indexes, so they have to match the order of the titles given
// to it in buildUI.
enum Segment { StudentsSegment = 0, BankSegment = 1 };

} // namespace

CommentManageViewController::CommentManageViewController(QWidget* parent)
    : ViewController(QStringLiteral("commentManage"), QStringLiteral("评语管理"), parent)
{
    // Creates the widgets that reload fills, so it has to come first.
    buildUI();
    refreshNav();
    reload();
    NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, this,
                                             [this](const QVariantMap& info) {
                                                 // An announcement may name the part that changed and
                                                 // the student. When it names no part, reloadPart
                                                 // falls through to the full reload.
                                                 reloadPart(StoreNotifications::changedStudentDataPart(info),
                                                            StoreNotifications::changedStudent(info));
                                             });
}

void CommentManageViewController::buildUI()
{
    segment_ = new SegmentedControl({QStringLiteral("学生评语"), QStringLiteral("评语库")}, StudentsSegment);
    segment_->setObjectName(QStringLiteral("commentSegment"));
    AppLayout::styleSegmented(segment_);
    AppLayout::styleFilterSegmented(segment_);
    segment_->setFixedHeight(32);
    connect(segment_, &SegmentedControl::valueChanged, this, [this](int index) { segmentChanged(index); });

    searchField_ = SearchField::make(QStringLiteral("commentSearchField"), QStringLiteral("搜索姓名 / 学号"));
    connect(searchField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing filters the students already in memory; no store is read per keystroke.
        keyword_ = text;
        fillStudents();
        updateEmpty();
    });

    studentRows_ = new CommentStudentRows(this);
    studentList_ = new RecordListView(studentRows_, new CommentStudentCell,
                                      {QStringLiteral("commentStudentList"), QStringLiteral("commentStudentEmpty"),
                                       QStringLiteral("commentStudentActions")});
    studentList_->open = [this](int row) { openStudent(row); };
    bankList_ = new CommentBankSegment;
    QPointer<CommentManageViewController> self(this);
    // A change made inside the bank list takes the same route as an announced one: the groups are
    // read again, then the list and the empty note follow.
    bankList_->onChanged = [self] {
        if (self) {
            self->reloadPart(StoreNotifications::commentBankPart);
        }
    };
    lists_ = new QStackedWidget;
    // The order of adding sets the page numbers segmentChanged switches between: 0 for students, 1
    // for the bank.
    lists_->addWidget(studentList_);
    lists_->addWidget(bankList_);

    // One label serves both lists; updateEmpty gives it the text for the segment on show.
    emptyLabel_ = FormStyle::emptyState(QString(), QStringLiteral("commentEmptyLabel"));

    auto* listArea = new QWidget;
    EmptyNoteOverlay::lay(listArea, lists_, emptyLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(8);
    AppLayout::addInset(layout, segment_);
    AppLayout::addInset(layout, searchField_);
    layout->addWidget(listArea, 1);
}

void CommentManageViewController::refreshNav()
{
    // The sheet button is there in both segments; only the button beside it changes. The object
    // names matter, because barButton finds the anchor for a menu by them.
    const BarButtonItem sheet = BarButtonItem::withText(
        QStringLiteral("表格"), QStringLiteral("commentSheetButton"), [this] { sheetTap(); });
    if (segmentIndex_ == BankSegment) {
        setRightBarButtonItems(
            {sheet, BarButtonItem::withSymbol(
                        QStringLiteral("plus"), QStringLiteral("commentBankAddButton"), [this] {
                            // Looked up at the moment of the tap and not stored, since refreshNav
                            // sets the bar's items anew.
                            bankList_->addBankTap(barButton(QStringLiteral("commentBankAddButton")));
                        })});
    } else {
        setRightBarButtonItems(
            {sheet, BarButtonItem::withText(QStringLiteral("生成"), QStringLiteral("commentGenerateButton"),
                                            [this] { generateTap(); })});
    }
}

QWidget* CommentManageViewController::barButton(const QString& objectName) const
{
    // Null when the screen is not in a navigation stack or the bar has no button of that name just
    // now.
    NavigationController* navigation = navigationController();
    return navigation ? navigation->navigationBar()->findChild<QToolButton*>(objectName) : nullptr;
}

void CommentManageViewController::reload()
{
    // If the students cannot be read the list is emptied, and the screen shows its note for a
    // class without students.
    try {
        students_ = StudentStore::shared().list();
    } catch (const KivoraError&) {
        students_.clear();
    }
    // The empty id asks for the comments of the whole class.
    loadComments(QString());
    loadBank();
    refreshNav();
    // Comes after both students_ and comments_ are loaded, since the rows combine the two;
    // updateEmpty in turn needs the finished row count.
    fillStudents();
    bankList_->setGroups(bankGroups_);
    updateEmpty();
}

// Parts are matched from cheapest to dearest: notes need nothing, comments and bank read only
// their own data, and any other part, an empty one included, reloads all.
void CommentManageViewController::reloadPart(const QString& part, const QString& studentLocalId)
{
    if (part == StoreNotifications::behaviorNotesPart) {
        // Notes show nowhere on this screen.
        return;
    }
    if (part == StoreNotifications::commentsPart) {
        // The students are the same: only their comments are read again,
        // and only the rows whose comment changed repaint.
        loadComments(studentLocalId);
        fillStudents();
        updateEmpty();
        return;
    }
    if (part == StoreNotifications::commentBankPart) {
        loadBank();
        // The student rows do not depend on the bank, so they are left as they are.
        bankList_->setGroups(bankGroups_);
        updateEmpty();
        return;
    }
    reload();
}

void CommentManageViewController::loadComments(const QString& studentLocalId)
{
    StudentStore& store = StudentStore::shared();
    try {
        // Replaces the whole map. With a student id, only that student's entry is touched below.
        if (studentLocalId.isEmpty()) {
            comments_ = store.latestCommentByStudent();
            return;
        }
        // The latest first, as for the whole class.
        const QList<StudentComment> own = store.listComments(studentLocalId);
        // Her last comment is gone, so the entry has to go too; otherwise openStudent would open
        // the editor on a comment that no longer exists.
        if (own.isEmpty()) {
            comments_.remove(studentLocalId);
        } else {
            comments_.insert(studentLocalId, own.first());
        }
    } catch (const KivoraError&) {
        // A failed read empties the whole map, even when a single student was asked for.
        comments_.clear();
    }
}

void CommentManageViewController::loadBank()
{
    try {
        bankGroups_ = CommentBankStore::shared().grouped();
    } catch (const KivoraError&) {
        // The built-in sentences stand in when the bank cannot be read, so the segment still has
        // something to show.
        bankGroups_ = CommentBank::builtinGrouped();
    }
}

QList<StudentListItem> CommentManageViewController::visibleStudents() const
{
    // Spaces around the keyword are ignored, and a keyword of spaces alone shows everyone. " 2024
    // " becomes "2024" and finds number 2024001.
    const QString keyword = keyword_.trimmed();
    if (keyword.isEmpty()) {
        return students_;
    }
    QList<StudentListItem> matching;
    for (const StudentListItem& student : students_) {
        // A match anywhere in the name or the number is enough. The order of students_ is kept,
        // which openStudent needs to turn a row back into a student.
        if (student.name.contains(keyword, Qt::CaseInsensitive) ||
            student.studentNo.contains(keyword, Qt::CaseInsensitive)) {
            matching.append(student);
        }
    }
    return matching;
}

void CommentManageViewController::fillStudents()
{
    // Has to run after every change to students_, comments_ or keyword_, because the rows get
    // their contents only from here.
    studentList_->keepCurrentRow([this] { studentRows_->refresh(visibleStudents(), comments_); });
}

void CommentManageViewController::updateEmpty()
{
    if (segmentIndex_ == BankSegment) {
        emptyLabel_->setText(QStringLiteral("评语库还没有句子。点右上角「+」可新增分类或评语。"));
        // Goes by groups, not sentences: a category that has no sentences yet already hides the
        // note.
        emptyLabel_->setVisible(bankGroups_.isEmpty());
        return;
    }
    // The list can be empty for two reasons: the class has no students, or the search matches none
    // of them.
    emptyLabel_->setText(students_.isEmpty()
                             ? QStringLiteral("还没有学生。请先在「学生管理」录入名单，再按学情生成评语。")
                             : QStringLiteral("没有匹配的学生。"));
    // Reads the list's row count, so fillStudents has to have run before this.
    emptyLabel_->setVisible(studentList_->rowCount() == 0);
}

void CommentManageViewController::segmentChanged(int index)
{
    // Set first, because refreshNav and updateEmpty both read it.
    segmentIndex_ = index;
    // The search applies to students only. The keyword is kept while the bank is on show, so the
    // same filtered list is there on return.
    searchField_->setVisible(index == StudentsSegment);
    lists_->setCurrentIndex(index == BankSegment ? 1 : 0);
    refreshNav();
    updateEmpty();
}

void CommentManageViewController::openStudent(int row)
{
    // The row counts within the filtered list, not within students_. With a keyword that leaves
    // two of thirty students, row 1 is the second match.
    const QList<StudentListItem> visible = visibleStudents();
    NavigationController* navigation = navigationController();
    // Also covers a row that no longer exists because the list has become shorter.
    if (row < 0 || row >= visible.size() || !navigation) {
        return;
    }
    const StudentListItem& student = visible[row];
    const auto comment = comments_.constFind(student.localId);
    // A student without an entry in the map opens with no comment, which the editor takes as
    // nullopt.
    navigation->push(new CommentEditViewController(
        student, comment == comments_.constEnd() ? std::nullopt : std::make_optional(*comment)));
}

void CommentManageViewController::generateTap()
{
    // Generating would have nobody to write for, so the teacher is told what to do first.
    if (students_.isEmpty()) {
        presentSimpleAlert(QStringLiteral("还没有学生"), QStringLiteral("请先在「学生管理」录入名单。"));
        return;
    }
    QMenu* menu = ActionSheet::make(
        this, QStringLiteral("commentGenerateSheet"), QStringLiteral("按学情生成评语"),
        QStringLiteral("根据成绩、考勤、在校表现自动组合基础评语，生成后仍可逐人修改。"));
    // The menu actions run later and hold this pointer, which turns null if the screen is
    // destroyed in the meantime.
    QPointer<CommentManageViewController> self(this);
    menu->addAction(QStringLiteral("只填尚未写评语的学生"), this, [self] {
        if (self) {
            self->runGenerate(false);
        }
    });
    // Marked as destructive because it replaces comments that have already been written.
    MenuLook::setDestructive(menu->addAction(QStringLiteral("全部重新生成（覆盖已有）"), this, [self] {
        if (self) {
            self->runGenerate(true);
        }
    }));
    DesktopSheetPresenter::presentActionSheet(menu, this, barButton(QStringLiteral("commentGenerateButton")));
}

void CommentManageViewController::runGenerate(bool overwrite)
{
    // The class is fixed now: a class switch while the work runs cannot split it.
    const QString classId = ClassStore::shared().currentClassId();
    QPointer<CommentManageViewController> self(this);
    BackgroundTask::run(
        this, QStringLiteral("正在生成评语…"),
        [classId, overwrite] {
            // The pin lasts as long as this object, so it has to stand before the store call and
            // in the same scope. The work captures values only and never touches the screen.
            const PinnedClass pin(classId);
            return StudentStore::shared().generateComments(CommentKind::TermEnd, overwrite);
        },
        [self](int written) {
            // The screen may have been closed while the work ran; the comments are stored all the
            // same.
            if (!self) {
                return;
            }
            // Reloaded before the alert, so the list behind it already shows the new comments.
            self->reload();
            self->presentSimpleAlert(QStringLiteral("已生成"),
                                     written > 0 ? QStringLiteral("已为 %1 名学生写入期末评语。").arg(written)
                                                 : QStringLiteral("没有需要生成的学生。"));
        },
        [self](const QString& message) {
            if (self) {
                self->presentSimpleAlert(QStringLiteral("无法生成"), message);
            }
        });
}

void CommentManageViewController::sheetTap()
{
    QMenu* menu =
        ActionSheet::make(this, QStringLiteral("commentSheetMenu"), QStringLiteral("评语表格"));
    QPointer<CommentManageViewController> self(this);
    // The outer lambda may capture by reference because it is used only within sheetTap. The inner
    // one outlives this call and therefore copies self and action.
    const auto add = [&](const QString& title, std::function<void(CommentManageViewController*)> action) {
        menu->addAction(title, this, [self, action] {
            if (self) {
                action(self);
            }
        });
    };
    add(QStringLiteral("下载导入模板"), [](CommentManageViewController* screen) {
        screen->share(&CommentExcelService::templateFile, QStringLiteral("无法生成模板"));
    });
    add(QStringLiteral("导入评语表"), [](CommentManageViewController* screen) { screen->importComments(); });
    add(QStringLiteral("导出评语表"), [](CommentManageViewController* screen) {
        screen->share(&CommentExcelService::exportComments, QStringLiteral("无法导出"));
    });
    add(QStringLiteral("导出评语库"), [](CommentManageViewController* screen) {
        screen->share(&CommentExcelService::exportBank, QStringLiteral("无法导出"));
    });
    DesktopSheetPresenter::presentActionSheet(menu, this, barButton(QStringLiteral("commentSheetButton")));
}

void CommentManageViewController::share(const std::function<QString()>& write, const QString& failureTitle)
{
    // The writer is passed on uncalled, so the file is made, and may fail, under presentWritten,
    // which holds the title for that case.
    ShareSheet::presentWritten(this, failureTitle, write);
}

// The class is fixed now: a class switch before the file is read or the
// import confirmed cannot split it.
void CommentManageViewController::importComments()
{
    const QString classId = ClassStore::shared().currentClassId();
    FilePicker::pickOne(this, FilePicker::Kind::Spreadsheets, [this, classId](FilePicker::Handle file) {
        // Without a file the import ends here, with no message.
        if (file) {
            previewImport(std::move(file), classId);
        }
    });
}

void CommentManageViewController::previewImport(FilePicker::Handle file, const QString& classId)
{
    QPointer<CommentManageViewController> self(this);
    SheetImportRun::readPicked(
        this, QStringLiteral("正在读取…"),
        [file, classId](const QString& sheet) {
            // Pinned again for the reading, because the student lookup and the count of
            // replacements depend on the current class.
            const PinnedClass pin(classId);
            // With an empty sheet name previewFile looks for the worksheet itself; otherwise it
            // reads the one named.
            return CommentExcelService::previewFile(file->path(), sheet);
        },
        [self, file, classId](const CommentImportPreview& preview) {
            if (!self) {
                return;
            }
            // Sample rows do not count, so a template sent back unfilled stops here. Rows whose
            // student was not found do count and are listed as skipped after the import.
            if (preview.comments == 0) {
                self->presentSimpleAlert(QStringLiteral("无法导入"), nothingRead());
                return;
            }
            // The number shown is that of all comments read, not of those replaced: with 30 read
            // and 5 replacing, the text says 30 and adds the warning about replacing.
            SheetImportRun::confirm(
                self, QStringLiteral("commentImportConfirm"), preview.sheet,
                preview.replacing > 0
                    ? QStringLiteral("读到 %1 条评语，将替换学生已有的同类评语。").arg(preview.comments)
                    : QStringLiteral("读到 %1 条评语。").arg(preview.comments),
                preview.guesses, [self, file, classId, sheet = preview.sheet.sheetName] {
                    if (self) {
                        // The worksheet's name goes along, so the import reads the sheet the
                        // teacher confirmed and does not choose anew.
                        self->runImport(file, classId, sheet);
                    }
                });
        });
}

void CommentManageViewController::runImport(const FilePicker::Handle& file, const QString& classId,
                                            const QString& sheet)
{
    SheetImportRun::run(
        this,
        [file, classId, sheet] {
            // A pin of its own, since the one taken for the preview ended with that step.
            const PinnedClass pin(classId);
            return CommentExcelService::importFile(file->path(), sheet);
        },
        [this] { reload(); },
        [](const CommentExcelImportResult& result) {
            // Empty only when no row was written and none was skipped. With 0 written and 3
            // skipped the result still has reasons to show.
            return result.written == 0 && result.skipped.isEmpty();
        },
        nothingRead());
}

QString CommentManageViewController::nothingRead()
{
    // Used both before the confirmation and after the import, so a sheet with nothing to read gets
    // the same advice at either point.
    return QStringLiteral("没有读到有效评语行。请使用带「学号/姓名」「评语」的模板。");
}
