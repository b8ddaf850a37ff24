/*
 * Builds the class-building page and keeps it in step with the stores. The widgets are made once
 * in buildUI(); after that reload() reads the profile, committee, roster and records into members
 * and refills the widgets from them. It runs at construction, when the page appears, on three
 * store notifications and on a chip click. The grid has a second path: a change of its width lays
 * the existing cells out again without reading anything. Taps do not edit in place but push a form
 * for the profile or the record.
 */
#include "class_building/SceneryListViewController.h"

#include "class_building/ClassBuildProfileViewController.h"
#include "class_building/SceneryCell.h"
#include "class_building/SceneryEditViewController.h"
#include "class_building/SceneryPhotoStore.h"
#include "class_building/SceneryStore.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ChipRow.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/NavigationController.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Serves as chip id, chip label and albumFilter_ value in one. An album with the same title could
// not be filtered on its own, because visibleItems() tests for this value first and then lets each
// record through.
const QString kAll = QStringLiteral("全部");
constexpr int kColumnGap = 10;
constexpr int kRowGap = 12;

// A card's heading: the title and a text button on the right.
QWidget* sectionHeader(const QString& title, const QString& actionTitle, const QString& actionName,
                       std::function<void()> action)
{
    auto* row = new QWidget;
    row->setFixedHeight(28);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FormStyle::label(title, 17, QFont::DemiBold, AppTheme::Colors::title(), QString()));
    layout->addStretch();
    // With an empty actionTitle the heading has no button and `action` goes unused.
    if (!actionTitle.isEmpty()) {
        QPushButton* button =
            FormStyle::textButton(actionTitle, 15, AppTheme::Colors::primary(), Qt::AlignRight, actionName);
        // The button is also the context object, so the connection ends with it. Whatever the
        // handler captures has to live as long as the button; the callers here capture the page
        // that holds the card.
        QObject::connect(button, &QPushButton::clicked, button, std::move(action));
        layout->addWidget(button);
    }
    return row;
}

} // namespace

SceneryListViewController::SceneryListViewController(QWidget* parent)
    : ViewController(QStringLiteral("sceneryList"), QStringLiteral("班级建设"), parent)
    , albumFilter_(kAll)
    , imagePicker_(new ImagePickHelper(this))
{
    setRightBarButtonItems({
        BarButtonItem::withText(QStringLiteral("拍照"), QStringLiteral("sceneryCameraButton"), [this] { cameraTap(); }),
        BarButtonItem::withSymbol(QStringLiteral("plus"), QStringLiteral("sceneryAddButton"), [this] { addTap(); }),
    });
    // Has to come before the observers and reload(): both end up writing to the labels, chips and
    // grid made here.
    buildUI();
    // Student data counts too, because reload() works out the committee's names from the roster.
    for (const QString& name : {StoreNotifications::sceneryDidChange, StoreNotifications::classDidChange,
                                StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
    reload();
}

QSize SceneryListViewController::cellSize(int width)
{
    // Integer division drops a spare pixel. Width 400 gives (400 - 10) / 2 = 195, a cell of 195 x
    // 247, and 401 gives the same. Width 200 gives 95, which is raised to 140, a cell of 140 x
    // 192.
    const int side = std::max(140, (width - kColumnGap) / 2);
    return QSize(side, side + 52);
}

int SceneryListViewController::columnCount(int width)
{
    // Has to agree with the minimum side in cellSize(). 2 * 140 + 10 = 290 is the first width that
    // holds two of the smallest cells and the gap, so 289 gives one column and 290 gives two.
    return width < 2 * 140 + kColumnGap ? 1 : 2;
}

void SceneryListViewController::buildUI()
{
    mottoLabel_ = FormStyle::label(QString(), 21, QFont::DemiBold, AppTheme::Colors::title(),
                                   QStringLiteral("sceneryMotto"));
    goalLabel_ = FormStyle::label(QString(), 15, QFont::Normal, AppTheme::Colors::label(), QStringLiteral("sceneryGoal"));
    rulesLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("sceneryRules"));
    for (QLabel* label : {mottoLabel_, goalLabel_, rulesLabel_}) {
        label->setWordWrap(true);
    }
    profileCard_ = FormCard::make(
        QString(), QString(),
        {sectionHeader(QStringLiteral("班级名片"), QStringLiteral("编辑"), QStringLiteral("sceneryEditProfile"),
                       [this] { editProfile(); }),
         mottoLabel_, goalLabel_, rulesLabel_},
        8);
    profileCard_->setObjectName(QStringLiteral("sceneryProfileCard"));
    profileCard_->setCursor(Qt::PointingHandCursor);
    // The card is held as a plain QWidget, which has no click signal, so eventFilter() watches for
    // the mouse release instead.
    profileCard_->installEventFilter(this);

    // The rows get a host of their own, so that rebuildCommittee() can clear its layout without
    // taking the card's heading along.
    auto* committeeHost = new QWidget;
    committeeStack_ = new QVBoxLayout(committeeHost);
    committeeStack_->setContentsMargins(0, 0, 0, 0);
    committeeStack_->setSpacing(10);
    committeeCard_ = FormCard::make(QString(), QString(),
                                    {sectionHeader(QStringLiteral("班委会"), QStringLiteral("添加"),
                                                   QStringLiteral("sceneryAddCommittee"), [this] { addCommittee(); }),
                                     committeeHost},
                                    12);

    statsLabel_ = FormStyle::label(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                   QStringLiteral("scenerySummary"));
    statsLabel_->setWordWrap(true);
    QWidget* albumCard = FormCard::make(
        QString(), QString(),
        {sectionHeader(QStringLiteral("建设相册"), QStringLiteral("拍照入库"), QStringLiteral("sceneryAlbumCamera"),
                       [this] { cameraTap(); }),
         statsLabel_},
        8);

    chipRow_ = new ChipRow({.fillAlpha = 0.14, .cornerRadius = 16, .edgeInset = 0});
    chipRow_->setObjectName(QStringLiteral("sceneryChips"));
    // Album titles double as chip ids, so albumFilter_ holds a title and not an enum value;
    // visibleItems() and chosenAlbum() compare titles to get back to the album. Index 0 is the
    // chip that matches the filter set in the constructor.
    QList<ChipItem> chips{{kAll, kAll, std::nullopt, true}};
    for (const SceneryAlbum album : allCases<SceneryAlbum>()) {
        chips.append({sceneryAlbumTitle(album), sceneryAlbumTitle(album), std::nullopt, true});
    }
    chipRow_->setItems(chips, 0);
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) {
        // The filter is set before reload(), which reads it both to mark the chip and to choose
        // the cells.
        albumFilter_ = chipRow_->items().value(index).id;
        reload();
    });

    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("sceneryGrid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setHorizontalSpacing(kColumnGap);
    gridLayout_->setVerticalSpacing(kRowGap);
    // Cells have a fixed size, so this keeps a single column or an odd last cell at the left
    // instead of letting it drift in the free space.
    gridLayout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_->installEventFilter(this);
    emptyLabel_ = FormStyle::label(QStringLiteral("还没有建设照片。点右上角「拍照」入库。"), 15, QFont::Normal,
                                   AppTheme::Colors::subtitle(), QStringLiteral("sceneryEmpty"));
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setAlignment(Qt::AlignCenter);

    QVBoxLayout* stack = FormColumn::fill(this, QStringLiteral("sceneryScroll")).rows;
    stack->addWidget(profileCard_);
    stack->addWidget(committeeCard_);
    stack->addWidget(albumCard);
    stack->addWidget(chipRow_);
    stack->addWidget(grid_);
    stack->addWidget(emptyLabel_);
}

void SceneryListViewController::viewWillAppear()
{
    reload();
}

void SceneryListViewController::reload()
{
    SceneryStore& store = SceneryStore::shared();
    // The profile, the committee and the records are loaded under separate catches, so a failed
    // load empties its own section and the others still fill.
    try {
        profile_ = store.loadProfile();
    } catch (const KivoraError&) {
        profile_ = ClassBuildProfile{ClassStore::shared().currentClassId(), {}, {}, {}, {}, 0};
    }
    try {
        committee_ = store.listCommittee();
    } catch (const KivoraError&) {
        committee_.clear();
    }
    // Has to be ready before rebuildCommittee(), whose rows take their names from names_ through
    // memberName().
    names_ = StudentShownName(roster());
    try {
        items_ = store.list();
    } catch (const KivoraError&) {
        items_.clear();
    }
    fillProfile();
    rebuildCommittee();
    chipRow_->selectId(albumFilter_);
    rebuildGrid();
    // Read after rebuildGrid(), since cells_ holds the records that passed the filter. The counts
    // below run over items_ instead and do not depend on the chosen chip: two records with 3 and 4
    // photos read as 2 组 and 7 张.
    const bool any = !cells_.isEmpty();
    int photos = 0;
    for (const SceneryRecord& record : items_) {
        photos += int(record.photos.size());
    }
    statsLabel_->setText(any ? QStringLiteral("%1 组  ·  %2 张。点格子可改说明，未点过的默认按分类归档。")
                                   .arg(items_.size())
                                   .arg(photos)
                             : QStringLiteral("拍活动、荣誉、板报和教室布置，照片只留在本机。"));
    emptyLabel_->setVisible(!any);
}

void SceneryListViewController::fillProfile()
{
    const bool motto = !profile_.motto.isEmpty();
    mottoLabel_->setText(motto ? QStringLiteral("「%1」").arg(profile_.motto) : QStringLiteral("还没有班训。点这里写上。"));
    // Set on each pass, because the same label switches between the motto and a hint in another
    // colour.
    FormStyle::followTextColor(mottoLabel_, motto ? AppTheme::Colors::title() : AppTheme::Colors::subtitle());
    QStringList lines;
    if (!profile_.style.isEmpty()) {
        lines << QStringLiteral("班风 ") + profile_.style;
    }
    if (!profile_.goal.isEmpty()) {
        lines << QStringLiteral("目标 ") + profile_.goal;
    }
    // A missing style or goal leaves no blank line, as just the filled ones are joined. The hint
    // appears when both are missing.
    goalLabel_->setText(lines.isEmpty() ? QStringLiteral("班级目标、班风写在名片里，开家长会能直接念。")
                                        : lines.join(QLatin1Char('\n')));
    rulesLabel_->setText(profile_.rules.isEmpty() ? QStringLiteral("班规可分行写，例如：按时到校、作业当天清。")
                                                  : profile_.rules);
    // The hint about rules is dropped once motto and goal are written, whether or not there is a
    // style. With a motto but no goal and no rules it still shows, and written rules show in any
    // case.
    rulesLabel_->setVisible(!(profile_.rules.isEmpty() && motto && !profile_.goal.isEmpty()));
}

void SceneryListViewController::rebuildCommittee()
{
    // Runs before the empty check, because the hint for an empty committee goes into the same
    // layout as the rows.
    clearLayout(committeeStack_);
    if (committee_.isEmpty()) {
        QLabel* empty = FormStyle::label(
            QStringLiteral("还没有班干部。点「添加」，可选班长、课代表等；同一职务可多人（如两个班长）。"), 14,
            QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("sceneryCommitteeEmpty"));
        empty->setWordWrap(true);
        committeeStack_->addWidget(empty);
        return;
    }
    for (int index = 0; index < committee_.size(); ++index) {
        const ClassCommitteeMember& member = committee_.at(index);
        auto* row = new QPushButton;
        // committeeTap() finds the row by this name to open its menu there, so the two patterns
        // must match.
        row->setObjectName(QStringLiteral("committeeRow%1").arg(index));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
        // Captures the position, not the member. That works because reload() replaces committee_
        // and the rows together; committeeTap() still checks the range.
        connect(row, &QPushButton::clicked, this, [this, index] { committeeTap(index); });
        row->setFixedHeight(28);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        QLabel* role = FormStyle::label(member.displayTitle(), 14, QFont::Medium, AppTheme::Colors::primary(),
                                        QStringLiteral("committeeRole"));
        // The labels lie on top of the button. Letting the mouse through makes a click on the text
        // a click on the row.
        role->setAttribute(Qt::WA_TransparentForMouseEvents);
        role->setMinimumWidth(48);
        role->setMaximumWidth(120);
        line->addWidget(role);
        QLabel* name = FormStyle::label(memberName(member), 16, QFont::DemiBold, AppTheme::Colors::title(),
                                        QStringLiteral("committeeName"));
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name, 1);
        committeeStack_->addWidget(row);
    }
}

QList<SceneryRecord> SceneryListViewController::visibleItems() const
{
    QList<SceneryRecord> visible;
    for (const SceneryRecord& record : items_) {
        if (albumFilter_ == kAll || sceneryAlbumTitle(record.album) == albumFilter_) {
            visible.append(record);
        }
    }
    return visible;
}

void SceneryListViewController::rebuildGrid()
{
    // Deleting a widget also removes it from its parent and its layout, so gridLayout_ needs no
    // clearing of its own. cells_ does, or cells() would hand out dangling pointers.
    for (SceneryCell* cell : cells_) {
        delete cell;
    }
    cells_.clear();
    for (const SceneryRecord& record : visibleItems()) {
        auto* cell = new SceneryCell(grid_);
        cell->bind(record);
        // The record is read from the cell at the click. The cell is the sender too, so the
        // connection ends before the captured pointer goes stale.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] { openEdit(cell->record()); });
        cells_.append(cell);
    }
    layoutGrid();
}

void SceneryListViewController::layoutGrid()
{
    const int width = std::max(1, grid_->width());
    const QSize size = cellSize(width);
    const int columns = columnCount(width);
    for (int index = 0; index < cells_.size(); ++index) {
        SceneryCell* cell = cells_.at(index);
        cell->setFixedSize(size);
        // Fills row by row: with two columns, index 3 lands in row 1, column 1. Adding a cell the
        // layout already holds moves it, so the same loop serves a rebuild and a change of width.
        gridLayout_->addWidget(cell, index / columns, index % columns);
    }
    const int rows = int((cells_.size() + columns - 1) / columns);
    // The row count is rounded up. Five cells at width 400 make (5 + 2 - 1) / 2 = 3 rows, so the
    // height is 3 * 247 + 2 * 12 = 765 px.
    grid_->setFixedHeight(cells_.isEmpty() ? 8 : std::max(120, rows * size.height() + (rows - 1) * kRowGap));
    lastWidth_ = width;
}

bool SceneryListViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Just the left button opens the form, and the release is consumed here. Releases of other
    // buttons go on to the base class.
    if (watched == profileCard_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        editProfile();
        return true;
    }
    // The grid's own width, not the page's: rows made while the page was
    // covered (a restore reloads it) took the width the grid had then, and the
    // grid learns its new one only after the page's resize.
    if (watched == grid_ && event->type() == QEvent::Resize && grid_->width() != lastWidth_) {
        layoutGrid();
    }
    return ViewController::eventFilter(watched, event);
}

SceneryAlbum SceneryListViewController::chosenAlbum() const
{
    // A new record starts in the album being viewed. When no title matches the filter, as when it
    // stands on kAll, it starts in Activity.
    for (const SceneryAlbum album : allCases<SceneryAlbum>()) {
        if (sceneryAlbumTitle(album) == albumFilter_) {
            return album;
        }
    }
    return SceneryAlbum::Activity;
}

void SceneryListViewController::addTap()
{
    openEdit(SceneryRecord::blank(ClassStore::shared().currentClassId(), chosenAlbum()));
}

void SceneryListViewController::cameraTap()
{
    // The picture arrives later through a callback, when the page may be gone. The QPointer is
    // null by then and the picture is dropped.
    QPointer<SceneryListViewController> self(this);
    imagePicker_->present(this, ImagePickHelper::Source::Camera, [self](const QImage& image) {
        if (self) {
            self->openEditWith(image);
        }
    });
}

void SceneryListViewController::openEditWith(const QImage& image)
{
    // The record comes first because the photo is saved under its owner and local id. The record
    // itself is not stored here; it goes to the form with the photo already in it.
    SceneryRecord record = SceneryRecord::blank(ClassStore::shared().currentClassId(), chosenAlbum());
    try {
        record.photos = {SceneryPhotoStore::files().save(image, record.ownerUserId, record.localId)};
    } catch (const KivoraError& error) {
        // Without a saved photo no form opens, and the user stays on the page.
        presentSimpleAlert(QStringLiteral("无法保存照片"), error.userMessage());
        return;
    }
    openEdit(record);
}

void SceneryListViewController::openEdit(const SceneryRecord& record)
{
    // Outside a NavigationController the tap does nothing, and no form is created.
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new SceneryEditViewController(record));
    }
}

void SceneryListViewController::editProfile()
{
    if (NavigationController* navigation = navigationController()) {
        // Hands over the profile as the last reload() left it, which is the blank one after a
        // failed load.
        navigation->push(new ClassBuildProfileViewController(profile_));
    }
}
