/*
 * Builds a settings page that stores the roll-call layout in UserDefaults and edits the class's
 * attendance kinds through StudentStore. Adding and editing share one chain: edit asks for the
 * name, nameChecked has the store check it, pickColor asks for the colour and commit saves.
 * Dismissing the colours or a refused save leads back to edit with the typed name. items_ is the
 * snapshot behind the list, refilled by the callback set up in buildList, and list rows index
 * straight into it.
 */
#include "attendance/AttendanceKindSettingsViewController.h"

#include "attendance/AttendanceViewController.h"
#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "storage/AttendanceKind.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/KindRow.h"
#include "ui_kit/OpenPrompt.h"
#include "ui_kit/PopoverHost.h"
#include "ui_kit/RecordListView.h"
#include "ui_kit/RecordNamePrompt.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/SegmentedControl.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kKindRowHeight = 60;

// The side margins of 16 equal the inner side margins of card, so headings and footers line up
// with the content of the cards.
QLabel* sectionText(const QString& text, int size, const QString& objectName, QWidget* parent)
{
    QLabel* label =
        FormStyle::label(text, size, QFont::Normal, AppTheme::Colors::subtitle(), objectName, parent);
    label->setWordWrap(true);
    label->setContentsMargins(16, 0, 16, 0);
    return label;
}

QWidget* card(QWidget* content, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    AppTheme::followBackground(holder, AppTheme::Colors::card());
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 10, 16, 10);
    // Adding the content to this layout reparents it to the holder, so the page widget it was
    // created under no longer owns it directly.
    layout->addWidget(content);
    return holder;
}

} // namespace

AttendanceKindSettingsViewController::AttendanceKindSettingsViewController(QWidget* parent)
    : ViewController(QStringLiteral("attendanceKindSettings"), QStringLiteral("考勤设置"), parent)
{
    setRightBarButtonItems({BarButtonItem::withSymbol(
        QStringLiteral("plus"), QStringLiteral("attendanceKindAddButton"), [this] { addTap(); })});

    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(8);

    // The order of the segments fixes the meaning of the index: 0 is the seat board and 1 the
    // list. layoutChanged writes the setting by the same order, so the two must change together.
    const bool list = AttendanceViewController::storedLayout() == AttendanceViewController::LayoutMode::list;
    layoutSwitch_ =
        new SegmentedControl({QStringLiteral("座位图"), QStringLiteral("列表")}, list ? 1 : 0, content);
    layoutSwitch_->setObjectName(QStringLiteral("attendanceLayoutSwitch"));
    layoutSwitch_->setFixedHeight(32);
    AppLayout::styleSegmented(layoutSwitch_);
    // Connected after the constructor has taken the starting index, so building the page does not
    // write the setting back.
    connect(layoutSwitch_, &SegmentedControl::valueChanged, this,
            [this](int index) { layoutChanged(index); });

    // Has to run before the column is filled, because it creates the list_ that is added there.
    buildList(content);

    auto* restore = FormStyle::textButton(QStringLiteral("恢复默认类型"), 17, AppTheme::Colors::primary(),
                                          Qt::AlignLeft, QStringLiteral("attendanceKindRestore"), content);
    connect(restore, &QPushButton::clicked, this, [this] { restoreTap(); });

    column->addWidget(
        sectionText(QStringLiteral("显示方式"), 13, QStringLiteral("attendanceLayoutHeader"), content));
    column->addWidget(card(layoutSwitch_, content));
    column->addWidget(sectionText(QStringLiteral("座位图按教室座位点名；列表按学生逐一标记。"), 13,
                                  QStringLiteral("attendanceLayoutFooter"), content));
    column->addSpacing(16);
    column->addWidget(sectionText(QStringLiteral("点名时可勾选的异常类型"), 13,
                                  QStringLiteral("attendanceKindHeader"), content));
    column->addWidget(list_);
    column->addWidget(sectionText(QStringLiteral("右键可删除。删除后，已经记下的记录仍会保留。"), 13,
                                  QStringLiteral("attendanceKindFooter"), content));
    column->addSpacing(16);
    column->addWidget(card(restore, content));
    column->addStretch(1);
    ScrollPage::fill(this, content);
    reload();
}

void AttendanceKindSettingsViewController::buildList(QWidget* parent)
{
    list_ = new RecordListView(new QListWidget,
                               {QStringLiteral("attendanceKindTable"), QStringLiteral("attendanceKindEmpty"),
                                QStringLiteral("attendanceKindMenu")},
                               parent);
    list_->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row callbacks index items_ without a range check, so the shown rows and items_ must be
    // replaced together, as the reload callback does. edit receives a copy, since the kind is
    // converted into a temporary optional.
    list_->open = [this](int row) { edit(items_.at(row)); };
    list_->actions = [this](int row) { return QList<RecordRowAction>{list_->deleteAction(row)}; };
    // The kind is captured by value when the deletion is built, so a reload that moves the rows
    // before it runs cannot make it delete a different kind.
    list_->deletion = [this](int row) {
        return RecordDeletion{.message = QStringLiteral("已经记下的记录仍会保留。"),
                              .run = [this, kind = items_.at(row)] { deleteKind(kind); }};
    };
    // The key is the local id, the same value commit passes to makeCurrent; a title would change
    // with a rename.
    list_->recordKey = [this](int row) { return items_.at(row).localId; };
    list_->recordName = [this](int row) { return items_.at(row).title; };
    list_->reloadOn({StoreNotifications::studentDataDidChange}, [this] {
        try {
            items_ = StudentStore::shared().listAttendanceKinds();
        } catch (const KivoraError&) {
            // A failed read empties the list without an alert instead of leaving the previous
            // kinds on show.
            items_.clear();
        }
        QList<QWidget*> rows;
        for (const AttendanceKindDef& kind : std::as_const(items_)) {
            // colorHex is stored as a qint64, and only its low 32 bits reach the row.
            rows.append(KindRow::make(QStringLiteral("attendanceKind"), kind.title, quint32(kind.colorHex),
                                      kind.isBuiltin));
        }
        // The rows have to be in the view before the loop below asks it for their size hints.
        list_->setRowWidgets(rows, kKindRowHeight);
        // As tall as its rows as drawn (each with its separator line): the
        // page scrolls, the list never does, so a click cannot slide a row
        // under the heading.
        int rowsHeight = 0;
        for (int row = 0; row < int(items_.size()); ++row) {
            rowsHeight += list_->view()->sizeHintForRow(row);
        }
        // For example, three rows hinted at 61 pixels each give 183 + 2 = 185.
        list_->setFixedHeight(rowsHeight + 2);
    });
}

void AttendanceKindSettingsViewController::reload()
{
    list_->reload();
}

// Writes the choice at once, with no separate save step; an index other than 0 is stored as the
// list. The constructor gets the setting back through storedLayout.
void AttendanceKindSettingsViewController::layoutChanged(int index)
{
    UserDefaults::standard().setValue(QString::fromLatin1(AttendanceViewController::layoutKey),
                                      index != 0 ? QStringLiteral("list") : QStringLiteral("board"));
}

void AttendanceKindSettingsViewController::addTap()
{
    edit(std::nullopt);
}

// `existing` picks the wording and travels by value through every later step, where kindOf uses it
// to decide between changing a kind and creating one. The prompt is still open when present
// returns, which is why the save hook and the draft can be attached to it afterwards.
void AttendanceKindSettingsViewController::edit(const std::optional<AttendanceKindDef>& existing,
                                                const QString& draft)
{
    QDialog* prompt = RecordNamePrompt::present(
        this, existing,
        {QStringLiteral("添加类型"), QStringLiteral("修改名称"),
         existing ? QStringLiteral("名称最多 8 个字。")
                  : QStringLiteral("例如：迟到、早退、值日缺席。点名时用颜色区分。"),
         QStringLiteral("类型名称"), QStringLiteral("下一步")},
        [this, existing](QWidget* prompt, const QString& text) {
            // Trimmed here and in the save hook below, so both ways out of the prompt hand the
            // store the same title.
            return nameChecked(prompt, text.trimmed(), existing);
        });
    // Saved on the way out, the name keeps the kind's colour (a new kind takes the first one).
    if (OpenPrompt* open = OpenPrompt::of(prompt)) {
        open->saveWith([this, prompt, existing](const QStringList& texts) {
            const qint64 color = existing ? existing->colorHex : AttendanceKind::palette().first().hex;
            return runOrAlert(prompt, QStringLiteral("无法保存"), [&] {
                // value(0) yields an empty string for an empty list, where at(0) would be out of
                // range.
                StudentStore::shared().saveAttendanceKind(kindOf(texts.value(0).trimmed(), color, existing));
            });
        });
    }
    // An empty draft means there is none, so a plain opening keeps the text the prompt itself put
    // in the field.
    if (!draft.isEmpty()) {
        if (auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("textPromptField"))) {
            field->setText(draft);
        }
    }
}

bool AttendanceKindSettingsViewController::nameChecked(QWidget* prompt, const QString& title,
                                                       const std::optional<AttendanceKindDef>& existing)
{
    // The store checks a whole kind, so a colour is filled in before one has been picked: the
    // current one, or the first of the palette, which therefore must not be empty.
    const qint64 color = existing ? existing->colorHex : AttendanceKind::palette().first().hex;
    if (!runOrAlert(prompt, QStringLiteral("无法保存"), [&] {
            StudentStore::shared().checkedAttendanceKindTitle(kindOf(title, color, existing));
        })) {
        return false;
    }
    // The prompt is still open while this check runs, so the colour step is handed over to follow
    // it rather than called here. The captures are copies because the references end with this
    // call.
    SimpleAlert::afterSaved(prompt, [this, title, existing] { pickColor(title, existing); });
    return true;
}

void AttendanceKindSettingsViewController::pickColor(const QString& title,
                                                     const std::optional<AttendanceKindDef>& existing)
{
    QPointer<AttendanceKindSettingsViewController> self(this);
    // Shared by the colour actions and the closed handler, which run after this function has
    // returned; a local bool captured by reference would dangle.
    auto picked = std::make_shared<bool>(false);
    QList<DesktopAction> actions;
    for (const AttendanceKind::PaletteColor& color : AttendanceKind::palette()) {
        const qint64 hex = color.hex;
        actions.append({color.name, false, [self, title, hex, existing, picked] {
                            *picked = true;
                            // The page may be gone by the time a colour is picked; the QPointer is
                            // then null and the pick is dropped.
                            if (self) {
                                self->commit(title, hex, existing);
                            }
                        }});
    }
    PopoverHost* host = DesktopChoice::presentActions(
        this, QStringLiteral("标记颜色"), QStringLiteral("座位图和列表都会用这个颜色。"), actions);
    if (!host) {
        return;
    }
    // Leaving the colours without one (Escape, a click outside) goes back to
    // the name, still typed, rather than dropping it. A pick runs only after
    // the popover closed, hence the look one turn later.
    connect(host, &PopoverHost::closed, this, [this, picked, title, existing] {
        // After a pick the timer finds true and does nothing; after Escape it finds false and
        // reopens the name. With `this` as context, the timer is dropped if the page is destroyed
        // first.
        QTimer::singleShot(0, this, [this, picked, title, existing] {
            if (!*picked) {
                edit(existing, title);
            }
        });
    });
}

QString AttendanceKindSettingsViewController::newKindCode()
{
    // Id128 prints 32 hexadecimal digits without braces or dashes, so a UUID starting
    // 3f2a9c10-7be4 gives "c_3f2a9c107be4". The first 12 digits come before the version digit, so
    // all 48 bits are random.
    return QStringLiteral("c_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

AttendanceKindDef
AttendanceKindSettingsViewController::kindOf(const QString& title, qint64 colorHex,
                                             const std::optional<AttendanceKindDef>& existing) const
{
    AttendanceKindDef kind;
    if (existing) {
        // Starting from a full copy carries the id, code, sort order, timestamps and sync fields
        // over unchanged; only the title and colour are replaced below.
        kind = *existing;
    } else {
        const qint64 now = RecordSync::nowMs();
        // Each call for a new kind draws a fresh id and code, so the kind checked in nameChecked
        // and the one saved in commit differ in both.
        kind.localId = RecordSync::newLocalId();
        // Despite its name, this field receives the id of the current class.
        kind.ownerUserId = ClassStore::shared().currentClassId();
        kind.code = newKindCode();
        // With 5 kinds in items_, the new one gets 5.
        kind.sortOrder = int(items_.size());
        kind.isBuiltin = false;
        kind.createdAt = now;
        kind.updatedAt = now;
        kind.syncStatus = SyncStatus::PendingCreate;
        kind.syncVersion = 1;
    }
    kind.title = title;
    kind.colorHex = colorHex;
    return kind;
}

void AttendanceKindSettingsViewController::commit(const QString& title, qint64 colorHex,
                                                  const std::optional<AttendanceKindDef>& existing)
{
    try {
        const AttendanceKindDef kind = kindOf(title, colorHex, existing);
        StudentStore::shared().saveAttendanceKind(kind);
        // Reached only when the save did not throw. The id comes from the kind just saved, since a
        // second kindOf call would give a new kind another id.
        list_->makeCurrent(kind.localId);
    } catch (const std::exception& error) {
        // Refused only as it is stored (another kind took the name meanwhile):
        // the name comes back in its prompt once the refusal is read.
        QPointer<AttendanceKindSettingsViewController> self(this);
        SimpleAlert::present(this, QStringLiteral("无法保存"), KivoraError::userMessageOf(error),
                             [self, title, existing] {
                                 if (self) {
                                     self->edit(existing, title);
                                 }
                             });
    }
}

void AttendanceKindSettingsViewController::deleteRow(int row)
{
    // A row out of range is ignored here, whereas the list's own callbacks take their row as
    // valid.
    if (row >= 0 && row < items_.size()) {
        deleteKind(items_.at(row));
    }
}

void AttendanceKindSettingsViewController::deleteKind(const AttendanceKindDef& kind)
{
    runOrAlert(this, QStringLiteral("无法删除"), [&] { StudentStore::shared().deleteAttendanceKind(kind); });
}

QMenu* AttendanceKindSettingsViewController::contextMenuFor(int row)
{
    return list_->contextMenuFor(row);
}

void AttendanceKindSettingsViewController::restoreTap()
{
    // The answer to the confirmation arrives later, possibly after the page is gone, so the
    // callback holds a QPointer and does nothing once it is null.
    QPointer<AttendanceKindSettingsViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("恢复默认类型？"),
        QStringLiteral("会重新加入迟到、早退、病假、事假、旷课。已有自定义类型会保留。"),
        [self] {
            if (self) {
                runOrAlert(self, QStringLiteral("无法恢复"),
                           [] { StudentStore::shared().restoreBuiltinAttendanceKinds(); });
            }
        },
        QStringLiteral("恢复"));
}
