/*
 * Shows the archive page of one student and opens the screens reached from it. reload() leads to
 * load(), which reads the student afresh into record_, and then to render(), which drops the old
 * cards and builds new ones from that copy. Card builders rely on render() having checked record_;
 * tap handlers can run without a loaded student and check for themselves where they need one.
 * Apart from the export screen, the screens come from factories that may be unset, and what they
 * return goes through push().
 */
#include "students/StudentDetailViewController.h"

#include "homework/StudentQRCode.h"
#include "homework/StudentQRExport.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "students/StudentArchiveCards.h"
#include "students/StudentArchiveRows.h"
#include "students/StudentExportViewController.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/ClearLayout.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/PhonePrompt.h"
#include "ui_kit/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSide = 64;
constexpr quint32 kFemaleAvatar = 0xEC4899;

// A failed read gives an empty list, so the basic card is still built, only without the class's
// own columns.
QList<StudentCustomField> customFields()
{
    try {
        return StudentStore::shared().listCustomFields();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// Returns a reference so that the setter can assign through it. It is empty until then, which
// editTap() checks.
std::function<ViewController*(const QString&)>& StudentDetailViewController::editorFactory()
{
    static std::function<ViewController*(const QString&)> factory;
    return factory;
}

// Builds only the empty frame and reads no data; the cards first appear with a reload.
StudentDetailViewController::StudentDetailViewController(const QString& localId, QWidget* parent)
    : ViewController(QStringLiteral("studentDetail"), QStringLiteral("学生档案"), parent)
    , localId_(localId)
{
    // Left to right: "编辑" stands at the trailing edge.
    setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("导出"), QStringLiteral("archiveExportButton"), [this] { exportTap(); }),
         BarButtonItem::withText(QStringLiteral("编辑"), QStringLiteral("archiveEditButton"), [this] { editTap(); })});

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("archiveScroll"));
    // The content follows the width of the viewport. With the horizontal bar off, anything wider
    // would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    AppTheme::followBackground(content, AppTheme::Colors::background());
    // Lives as long as the page: render() empties and refills this layout but never replaces it.
    stack_ = new QVBoxLayout(content);
    stack_->setContentsMargins(16, 16, 16, 24);
    stack_->setSpacing(16);
    stack_->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The notice's payload is ignored, so a change that concerns another student also leads to a
    // full reload of this page.
    for (const QString& name : {StoreNotifications::pointDidChange, StoreNotifications::workLogDidChange}) {
        NotificationCenter::shared().addObserver(name, this, [this](const QVariantMap&) { reload(); });
    }
}

void StudentDetailViewController::viewWillAppear()
{
    reload();
}

void StudentDetailViewController::reload()
{
    // A read during the render may post a change (a first points read saves
    // the class's defaults); that reload runs once after this one, never
    // inside it.
    reloads_.run([this] { load(); });
}

void StudentDetailViewController::load()
{
    // Set once a load has failed and not cleared again, so notices that arrive while the alert is
    // up cannot raise a second alert.
    if (leaving_) {
        return;
    }
    try {
        // If this throws, the assignment does not happen: record_ and the cards on screen stay as
        // they were until the page is popped.
        record_ = StudentStore::shared().load(localId_);
    } catch (const std::exception& error) {
        leaving_ = true;
        // The page may be gone by the time the alert is closed, and it may no longer sit in a
        // navigation controller; the callback checks both before popping.
        QPointer<StudentDetailViewController> self(this);
        presentSimpleAlert(QStringLiteral("无法打开"), KivoraError::userMessageOf(error), [self] {
            if (self && self->navigationController()) {
                self->navigationController()->pop(self);
            }
        });
        return;
    }
    render();
}

void StudentDetailViewController::render()
{
    // Clearing comes before the check, so without a record the page ends up empty instead of
    // keeping old cards.
    clearLayout(stack_);
    if (!record_) {
        return;
    }
    // From here on the builders dereference record_ without a check of their own, so none of them
    // may run before the test above.
    QList<QWidget*> views{makeHeader(), makeQRCard()};
    views << makeInfoCards();
    views << makeAttendanceCard() << makeBehaviorCard() << makePointsCard() << makeScoreCard() << makeMistakeCard()
          << makeCommentCard() << makeWorkLogCard() << makeFooter();
    // The cards have no parent until they are added here; the layout then hands them to the scroll
    // content, which owns them from then on.
    for (QWidget* view : views) {
        stack_->addWidget(view);
    }
}

// The fallback serves actions that run before a student has been loaded.
QString StudentDetailViewController::studentName() const
{
    return record_ ? record_->profile.name : QStringLiteral("学生");
}

QString StudentDetailViewController::shownName() const
{
    return StudentShownName::inCurrentClass(localId_, studentName());
}

QWidget* StudentDetailViewController::makeHeader() const
{
    const StudentProfile& profile = record_->profile;
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("archiveHeader"));
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* avatar = new QLabel(profile.name.isEmpty() ? QString() : profile.name.left(1));
    avatar->setObjectName(QStringLiteral("archiveAvatar"));
    avatar->setFixedSize(kAvatarSide, kAvatarSide);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFont(FormStyle::font(29, QFont::Bold));
    // Only Female gets the separate colour; every other gender value falls to the primary one.
    const QColor fill = profile.gender == Gender::Female ? AppTheme::fixed(kFemaleAvatar)
                                                         : AppTheme::Colors::primary().color();
    // Half the side as radius makes the square a disc: 64 / 2 = 32. The colour is written into the
    // style text as a plain value, so it stays the same until the next render.
    avatar->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: %2px; }")
                              .arg(fill.name())
                              .arg(kAvatarSide / 2));
    layout->addWidget(avatar, 0, Qt::AlignTop);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 8, 0, 0);
    lines->setSpacing(6);
    lines->addWidget(FormStyle::label(profile.name, 23, QFont::Bold, AppTheme::Colors::title(),
                                      QStringLiteral("archiveName")));
    lines->addWidget(FormStyle::label(StudentArchiveExport::genderTitle(profile.gender) + QStringLiteral(" · ") +
                                          profile.ethnicity + QStringLiteral(" · 学号 ") + profile.studentNo,
                                      15, QFont::Normal, AppTheme::Colors::subtitle(),
                                      QStringLiteral("archiveSubtitle")));
    lines->addStretch(1);
    layout->addLayout(lines, 1);
    return header;
}

QWidget* StudentDetailViewController::makeQRCard()
{
    // shell() returns the card and hands back through this pointer the layout that takes the
    // card's content.
    QVBoxLayout* body = nullptr;
    QWidget* card = StudentArchiveCards::shell(
        QStringLiteral("qrCard"), QStringLiteral("学生二维码"),
        {StudentArchiveCards::button(QStringLiteral("查看 / 分享"), QStringLiteral("openQRButton"),
                                     [this] { openQRTap(); })},
        body);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("qrImage"));
    image->setFixedSize(72, 72);
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: 6px; }"));
    try {
        // The picture is scaled down smoothly to fit the 72 pixel label. A null image, like an
        // exception, leaves a blank white square, while the note and the button of the card stay
        // usable.
        const QImage code = StudentQRImage::make(StudentQRExport::payload(localId_), 160);
        if (!code.isNull()) {
            image->setPixmap(QPixmap::fromImage(code).scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    } catch (const std::exception&) {
        // Without a current class the code stays empty; the QR screen says why.
    }
    row->addWidget(image);
    row->addWidget(StudentArchiveCards::text(QStringLiteral("贴在作业本封面。老师在「作业反馈」里扫码，扫到记已交。"),
                                             14, AppTheme::Colors::subtitle(), QStringLiteral("qrNote")),
                   1);
    body->addLayout(row);
    return card;
}

QList<QWidget*> StudentDetailViewController::makeInfoCards()
{
    // One handler can serve all four cards because callFromValue() does nothing for a value in
    // which no phone number is found.
    const auto onPhone = [this](const QString& value) { callFromValue(value); };
    return {StudentArchiveCards::infoCard(QStringLiteral("basicCard"), QStringLiteral("1. 学生基础信息"),
                                          StudentArchiveRows::basic(*record_, customFields()), onPhone),
            StudentArchiveCards::infoCard(QStringLiteral("familyCard"), QStringLiteral("2. 家庭信息"),
                                          StudentArchiveRows::family(*record_), onPhone),
            StudentArchiveCards::infoCard(QStringLiteral("healthCard"), QStringLiteral("3. 健康基础信息"),
                                          StudentArchiveRows::health(record_->health), onPhone),
            StudentArchiveCards::infoCard(QStringLiteral("residenceCard"), QStringLiteral("4. 住宿信息"),
                                          StudentArchiveRows::residence(record_->residence), onPhone)};
}

QWidget* StudentDetailViewController::makeFooter() const
{
    const StudentProfile& profile = record_->profile;
    QLabel* footer = StudentArchiveCards::text(
        QStringLiteral("本地状态：%1（版本 %2）\n数据保存在本机，后端就绪后可批量上传")
            .arg(StudentArchiveExport::syncStatusTitle(profile.syncStatus))
            .arg(profile.syncVersion),
        13, AppTheme::Colors::subtitle(), QStringLiteral("archiveFooter"));
    footer->setAlignment(Qt::AlignCenter);
    return footer;
}

void StudentDetailViewController::callFromValue(const QString& value)
{
    if (const auto number = StudentArchiveCards::phoneFrom(value)) {
        PhonePrompt::present(this, *number);
    }
}

// Takes ownership of the screen, so callers must not use the pointer afterwards. Null is accepted
// because a factory may return nothing.
void StudentDetailViewController::push(ViewController* screen)
{
    if (!screen) {
        return;
    }
    if (NavigationController* nav = navigationController()) {
        nav->push(screen);
    } else {
        // Without a navigation controller nobody would take the screen over, so it is deleted here
        // to avoid a leak.
        delete screen;
    }
}

void StudentDetailViewController::editTap()
{
    if (editorFactory()) {
        push(editorFactory()(localId_));
    }
}

void StudentDetailViewController::exportTap()
{
    push(new StudentExportViewController(localId_));
}

void StudentDetailViewController::openQRTap()
{
    // This screen wants a roster row and not just an id, so it cannot open before a student has
    // been loaded.
    if (record_ && ScreenRegistry::shared().studentQR) {
        push(ScreenRegistry::shared().studentQR(StudentArchiveRows::listItem(*record_)));
    }
}

// Needs only the id, so it works even when no record is loaded; the score chart and the point
// ledger do the same.
void StudentDetailViewController::openBehaviorList()
{
    if (ScreenRegistry::shared().behaviorHistory) {
        push(ScreenRegistry::shared().behaviorHistory(localId_));
    }
}

void StudentDetailViewController::openScoreChart()
{
    if (ScreenRegistry::shared().scoreChart) {
        push(ScreenRegistry::shared().scoreChart(localId_));
    }
}

void StudentDetailViewController::openMistake()
{
    if (ScreenRegistry::shared().mistakeList) {
        // Without a record the name is passed empty, not as the general word studentName() would
        // give.
        push(ScreenRegistry::shared().mistakeList(localId_, record_ ? shownName() : QString()));
    }
}

void StudentDetailViewController::openComment()
{
    if (!record_ || !ScreenRegistry::shared().commentEdit) {
        return;
    }
    // Read again at the tap instead of being kept from the card. No comments or a failed read
    // leave this unset, and the editor opens all the same.
    std::optional<StudentComment> latest;
    try {
        const QList<StudentComment> comments = StudentStore::shared().listComments(localId_);
        if (!comments.isEmpty()) {
            latest = comments.first();
        }
    } catch (const std::exception&) {
    }
    push(ScreenRegistry::shared().commentEdit(StudentArchiveRows::listItem(*record_), latest));
}

void StudentDetailViewController::openPointLedger()
{
    if (ScreenRegistry::shared().pointLedger) {
        push(ScreenRegistry::shared().pointLedger(localId_));
    }
}

void StudentDetailViewController::openWorkLog(int index)
{
    // The index was fixed when the row was built, while the list may have been replaced since.
    // With three entries left, index 3 is turned away here instead of reading past the end.
    if (index < 0 || index >= linkedWorkLogs_.size() || !ScreenRegistry::shared().workLogEdit) {
        return;
    }
    push(ScreenRegistry::shared().workLogEdit(linkedWorkLogs_.at(index).localId));
}
