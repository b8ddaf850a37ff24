/*
 * Lays out the settings hub as one scrolling column and opens the screen behind each row.
 * buildUI() makes the card and the row groups once; after that refreshProfile() only rewrites the
 * card's labels from the class and student stores. Building also fills rows_, so the order of the
 * build calls is the order the arrow keys follow. A tap, by mouse or key, ends in one of the Tap
 * methods, which hand a new screen to push(); deleting a class opens a prompt instead. Two small
 * loaders turn store errors into fallbacks, so the card still gets its text.
 */
#include "shell/MineViewController.h"

#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "shell/AppearanceSettingsViewController.h"
#include "shell/ClassDeletePrompt.h"
#include "shell/ClassEditViewController.h"
#include "shell/ClassManageViewController.h"
#include "shell/HomeFeatureSettingsViewController.h"
#include "shell/LegalDocViewController.h"
#include "shell/MineRowButton.h"
#include "shell/MineScreens.h"
#include "storage/ClassStore.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormColumn.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/RowListKeys.h"
#include "ui_kit/SoftCardView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#ifndef KIVORA_VERSION
// A build may define this and KIVORA_BUILD itself. Both must be quoted strings, as versionText()
// puts them into QStringLiteral.
#define KIVORA_VERSION "1.0"
#endif
#ifndef KIVORA_BUILD
#define KIVORA_BUILD "1"
#endif

namespace {

constexpr int kAvatarSide = 56;

// Empty when the store throws a KivoraError. Reading the current id is inside the try too, so
// callers have one case to handle for either step.
std::optional<SchoolClass> loadCurrentClass()
{
    try {
        return ClassStore::shared().load(ClassStore::shared().currentClassId());
    } catch (const KivoraError&) {
        return std::nullopt;
    }
}

// A store error counts as 0 students, which makes refreshProfile() leave the count out.
int currentStudentCount()
{
    try {
        return StudentStore::shared().studentCount();
    } catch (const KivoraError&) {
        return 0;
    }
}

// Cuts at a grapheme boundary, since one visible character can take several QChars: "三年二班" gives
// "三" with end 1, while an emoji stored as a surrogate pair gives end 2 and left(1) would split
// it. Empty text has no next boundary, so end is -1 and the result is empty.
QString firstGrapheme(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end <= 0 ? QString() : text.left(end);
}

ViewController* emptyScreen(const QString& title)
{
    auto* screen = new ViewController;
    screen->setObjectName(QStringLiteral("featurePlaceholder"));
    screen->setTitle(title);
    return screen;
}

// A factory that returns null gets the empty screen as well as one that was not installed, so the
// result is never null and push() always has a screen to show.
ViewController* makeScreen(const MineScreens::Factory& factory, const QString& title)
{
    ViewController* screen = factory ? factory() : nullptr;
    return screen ? screen : emptyScreen(title);
}

} // namespace

// The labels that refreshProfile() writes to are made in buildUI(), so the order of these two
// calls matters.
MineViewController::MineViewController(QWidget* parent)
    : ViewController(QStringLiteral("mine"), QStringLiteral("我的"), parent)
{
    buildUI();
    refreshProfile();
    // Another screen can switch, rename or delete the class, or change the students, while the hub
    // exists; either notification reloads the whole card.
    for (const QString& name :
         {StoreNotifications::classDidChange, StoreNotifications::studentDataDidChange}) {
        NotificationCenter::shared().addObserver(name, this,
                                                 [this](const QVariantMap&) { refreshProfile(); });
    }
}

// Reads the stores again on each appearance, so the card does not depend on the notifications
// alone.
void MineViewController::viewWillAppear()
{
    refreshProfile();
}

void MineViewController::buildUI()
{
    const FormColumn column = FormColumn::fill(this, QStringLiteral("mineScroll"), 920, 20, 20);
    column.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* content = column.content;
    QVBoxLayout* stack = column.rows;
    // Each builder appends to rows_ as it runs. Keep these calls in the order of the layout, or
    // the arrow keys will jump about.
    stack->addWidget(buildProfileCard());

    const QColor danger = AppTheme::Colors::danger();
    stack->addWidget(makeGroup(
        QStringLiteral("班级"),
        {{"切换班级", "arrow.left.arrow.right", AppTheme::fixed(0x4F46E5),
          &MineViewController::switchClassTap},
         {"新建班级", "plus", AppTheme::fixed(0x059669), &MineViewController::createClassTap},
         {"编辑当前班级", "pencil", AppTheme::fixed(0x2563EB), &MineViewController::editClassTap}}));
    stack->addWidget(makeGroup(
        QStringLiteral("数据"),
        {{"数据备份", "arrow.up.doc.fill", AppTheme::fixed(0x0D9488), &MineViewController::backupTap}}));
    QList<RowSpec> settings = {
        {"更换图标", "app.fill", AppTheme::fixed(0x7C3AED), &MineViewController::appearanceTap},
        {"首页功能", "square.grid.2x2.fill", AppTheme::fixed(0x2563EB), &MineViewController::homeItemsTap},
        {"桌面小组件", "square.on.square", AppTheme::fixed(0xC2410C), &MineViewController::widgetTap},
        {"待办快捷", "bolt.fill", AppTheme::fixed(0xD97706), &MineViewController::shortcutTap},
        {"待办分类", "tag.fill", AppTheme::fixed(0x0D9488), &MineViewController::todoKindTap},
    };
    // Neither screen has a place on this desktop build's hub.
    settings.removeIf(
        [](const RowSpec& row) { return row.title == "桌面小组件" || row.title == "更换图标"; });
    // Three of the five rows are left here. They are filtered out before makeGroup() so that the
    // dropped ones get no button, no separator and no place in rows_, and the rounded corners fall
    // on the rows that are really first and last.
    stack->addWidget(makeGroup(QStringLiteral("设置"), settings));
    stack->addWidget(makeGroup(
        QStringLiteral("关于"),
        {{"隐私政策", "lock.shield.fill", AppTheme::fixed(0x0D9488), &MineViewController::privacyTap},
         {"用户协议", "doc.text.fill", AppTheme::fixed(0x2563EB), &MineViewController::termsTap}}));
    // An empty title leaves out the heading, and the last value marks the row as destructive.
    stack->addWidget(
        makeGroup(QString(), {{"删除当前班级", "trash", danger, &MineViewController::deleteClassTap, true}}));
    stack->addWidget(makeVersionLabel());
    stack->addStretch(1);
    // The list is asked for through a callback, not passed as it stands now. The profile card is
    // no button, so it calls its action directly; the other rows go through click() and so take
    // the same path as the mouse.
    RowListKeys::install(
        content, [this] { return rows_; },
        [this](QWidget* row) {
            if (row == profileCard_) {
                switchClassTap();
            } else if (auto* button = qobject_cast<QAbstractButton*>(row)) {
                button->click();
            }
        });
}

QWidget* MineViewController::buildProfileCard()
{
    profileCard_ = new SoftCardView;
    profileCard_->setObjectName(QStringLiteral("profileCard"));
    profileCard_->setCursor(Qt::PointingHandCursor);
    profileCard_->setFocusPolicy(Qt::StrongFocus);
    profileCard_->setProperty("focusRingRadius", 10);
    // The card has no clicked signal; eventFilter() turns a mouse release on it into a tap.
    profileCard_->installEventFilter(this);
    rows_.append(profileCard_);

    avatarView_ = new QWidget(profileCard_);
    avatarView_->setObjectName(QStringLiteral("profileAvatar"));
    avatarView_->setFixedSize(kAvatarSide, kAvatarSide);
    avatarView_->setAttribute(Qt::WA_StyledBackground);
    // A radius of 28 is half of kAvatarSide, which makes the square a circle. Change the two
    // together.
    AppTheme::follow(avatarView_, [this] {
        avatarView_->setStyleSheet(
            QStringLiteral(
                "#profileAvatar { border-radius: 28px; background: qlineargradient(x1:0, y1:0, x2:1, "
                "y2:0, stop:0 %1, stop:1 %2); }")
                .arg(AppTheme::Colors::primary().color().name(),
                     AppTheme::Colors::primaryEnd().color().name()));
    });
    avatarLabel_ = new QLabel(QStringLiteral("班"), avatarView_);
    avatarLabel_->setObjectName(QStringLiteral("profileAvatarLabel"));
    avatarLabel_->setAlignment(Qt::AlignCenter);
    avatarLabel_->setFont(FormStyle::font(18, QFont::Bold));
    avatarLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* avatarLayout = new QVBoxLayout(avatarView_);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    avatarLayout->addWidget(avatarLabel_);

    nameLabel_ = FormStyle::elidedLabel(QString(), 18, QFont::DemiBold, AppTheme::Colors::title(),
                                        QStringLiteral("profileName"), profileCard_);
    roleLabel_ = FormStyle::elidedLabel(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                        QStringLiteral("profileRole"), profileCard_);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(nameLabel_);
    text->addWidget(roleLabel_);

    switchChip_ = new QLabel(QStringLiteral("切换"), profileCard_);
    switchChip_->setObjectName(QStringLiteral("profileSwitchChip"));
    switchChip_->setFixedSize(52, 28);
    switchChip_->setAlignment(Qt::AlignCenter);
    switchChip_->setFont(FormStyle::font(14, QFont::DemiBold));
    AppTheme::follow(switchChip_, [this] {
        QColor fill = AppTheme::Colors::primary().color();
        // The fill is the primary colour at 12% opacity. It has to be written as HexArgb below,
        // because the plain name() drops the alpha and would give a solid chip.
        fill.setAlphaF(0.12f);
        switchChip_->setStyleSheet(
            QStringLiteral("color: %1; background-color: %2; border-radius: 14px;")
                .arg(AppTheme::Colors::primary().color().name(), fill.name(QColor::HexArgb)));
    });

    auto* layout = new QHBoxLayout(profileCard_);
    layout->setContentsMargins(16, 18, 16, 18);
    layout->setSpacing(14);
    layout->addWidget(avatarView_);
    layout->addLayout(text, 1);
    layout->addSpacing(10);
    layout->addWidget(switchChip_);
    // Mouse events pass through the labels and the avatar to the card, the one object that
    // eventFilter() watches. This must come after the last child is added; a child added later
    // would take the clicks on its own area.
    for (QWidget* child : profileCard_->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return profileCard_;
}

// Acts on release, and only if the pointer is still over the card, so a press can be called off by
// dragging away. The position is relative to the card, which is why it can be compared with
// rect(). Other events go on to the base class.
bool MineViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == profileCard_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && profileCard_->rect().contains(mouse->position().toPoint())) {
            switchClassTap();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

// Builds an optional heading and one card of rows. The group has no parent yet; it gets one when
// buildUI() adds it to the column.
QWidget* MineViewController::makeGroup(const QString& title, const QList<RowSpec>& rows)
{
    auto* group = new QWidget;
    auto* stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    if (!title.isEmpty()) {
        stack->addWidget(FormStyle::label(title, 14, QFont::DemiBold, AppTheme::Colors::subtitle(),
                                          QStringLiteral("mineGroupTitle"), group));
    }
    auto* card = new SoftCardView(group);
    auto* rowsLayout = new QVBoxLayout(card);
    rowsLayout->setContentsMargins(1, 1, 1, 1);
    rowsLayout->setSpacing(0);
    // Separators go between rows, so three rows get two.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            rowsLayout->addWidget(FormStyle::separatorLine(58, 0, card));
        }
        MineRowButton* row = makeRow(rows[i]);
        // Only the outer corners of the card are rounded: of three rows the first gets the top
        // edge, the second none and the last the bottom. A single row is both first and last and
        // gets both.
        row->setRoundedEdges((i == 0 ? Qt::TopEdge : Qt::Edges()) |
                             (i == rows.size() - 1 ? Qt::BottomEdge : Qt::Edges()));
        rowsLayout->addWidget(row);
    }
    stack->addWidget(card);
    return group;
}

// Also appends the row to rows_, so a row made here is reached by the arrow keys without further
// work. The object name is built from the title, so it changes whenever the title does.
MineRowButton* MineViewController::makeRow(const RowSpec& spec)
{
    auto* row = new MineRowButton(spec.title, spec.symbol, spec.tint, spec.destructive);
    row->setObjectName(QStringLiteral("mineRow:") + spec.title);
    rows_.append(row);
    // Copied because spec refers to an entry of a list that is gone by the time the row is
    // clicked. The lambda must not capture spec itself.
    const auto action = spec.action;
    connect(row, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
    return row;
}

// The fallbacks here cover macros that are defined but empty; the #ifndef blocks above cover
// undefined ones. With the defaults the text ends in "v1.0 (1)".
QString MineViewController::versionText()
{
    const QString version = QStringLiteral(KIVORA_VERSION);
    const QString build = QStringLiteral(KIVORA_BUILD);
    return QStringLiteral("Kivora  v") + (version.isEmpty() ? QStringLiteral("1.0") : version) +
           QStringLiteral(" (") + (build.isEmpty() ? QStringLiteral("1") : build) + QStringLiteral(")");
}

QLabel* MineViewController::makeVersionLabel()
{
    QLabel* label = FormStyle::label(versionText(), 13, QFont::Normal, AppTheme::Colors::placeholder(),
                                     QStringLiteral("versionLabel"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Rewrites the three labels from the stores and may be called at any time once buildUI() has run.
// Without a class the name is "默认班级".
void MineViewController::refreshProfile()
{
    const std::optional<SchoolClass> current = loadCurrentClass();
    const QString name = current ? current->displayName() : QStringLiteral("默认班级");
    nameLabel_->setText(name);
    avatarLabel_->setText(firstGrapheme(name));
    const int count = currentStudentCount();
    // A missing note and an empty one are treated alike: both give way to "当前班级".
    const QString note = current ? current->note.value_or(QString()) : QString();
    const QString lead = note.isEmpty() ? QStringLiteral("当前班级") : note;
    // With the note "三班" and 42 students this reads "三班 · 42 名学生"; with a count of 0 it is just
    // "三班".
    roleLabel_->setText(
        count > 0 ? lead + QStringLiteral(" · ") + QString::number(count) + QStringLiteral(" 名学生") : lead);
}

// Takes over the screen, so callers must not use it afterwards. They create it before knowing
// whether there is a navigation controller; without one it is deleted here, or it would leak.
void MineViewController::push(ViewController* screen)
{
    if (NavigationController* navigation = navigationController()) {
        navigation->push(screen);
    } else {
        delete screen;
    }
}

// Reached from the row, from a click on the profile card and from the keys on that card.
void MineViewController::switchClassTap()
{
    push(new ClassManageViewController);
}

void MineViewController::createClassTap()
{
    // No class is passed, so the form has none to start from; editClassTap() gives the same form
    // the loaded class.
    push(new ClassEditViewController(std::nullopt));
}

void MineViewController::editClassTap()
{
    push(new ClassEditViewController(loadCurrentClass()));
}

// Does nothing when the current class cannot be loaded, as there would be no id to delete and no
// name to warn with.
void MineViewController::deleteClassTap()
{
    const std::optional<SchoolClass> current = loadCurrentClass();
    if (!current) {
        return;
    }
    // The id and the name in the warning come from the same loaded record, so the text names the
    // class whose id is handed over.
    ClassDeletePrompt::present(this, current->localId,
                               QStringLiteral("将删除「") + current->displayName() +
                                   QStringLiteral("」及其学生、成绩、课表、座位和待办，且无法恢复。"),
                               [this] { refreshProfile(); });
}

void MineViewController::backupTap()
{
    // The factory is looked up at the tap, not when the hub is built, and shared() makes sure of
    // the wiring before it returns.
    push(makeScreen(MineScreens::shared().appBackup, QStringLiteral("数据备份")));
}

void MineViewController::appearanceTap()
{
    push(new AppearanceSettingsViewController);
}

void MineViewController::homeItemsTap()
{
    push(new HomeFeatureSettingsViewController);
}

void MineViewController::widgetTap()
{
    push(makeScreen(MineScreens::shared().widgetSettings, QStringLiteral("桌面小组件")));
}

void MineViewController::shortcutTap()
{
    // The title given here is that of the fallback screen; it differs from the row's own, "待办快捷".
    push(makeScreen(MineScreens::shared().todoShortcutSettings, QStringLiteral("待办设置")));
}

void MineViewController::todoKindTap()
{
    push(makeScreen(MineScreens::shared().todoKindManage, QStringLiteral("待办分类")));
}

void MineViewController::privacyTap()
{
    openLegal(LegalDocument::Privacy);
}

void MineViewController::termsTap()
{
    openLegal(LegalDocument::Terms);
}

void MineViewController::openLegal(LegalDocument document)
{
    // Both legal rows use this one screen class; the enum picks the document.
    push(new LegalDocViewController(document));
}
