#include "students/StudentListCell.h"

#include "storage/GuardianRelationCatalog.h"
#include "storage/StudentListItem.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 44;
constexpr int kRankWidth = 36;
constexpr int kPhoneWidth = 28;
constexpr int kDotSize = 8;
const QColor kFemaleAvatarColor(0xEC, 0x48, 0x99);
const QColor kSyncedDot(0x22, 0xC5, 0x5E);
const QColor kPendingDot(0xF5, 0x9E, 0x0B);

void setElided(QLabel* label, const QString& text)
{
    const int width = label->width();
    label->setText(width > 0 ? label->fontMetrics().elidedText(text, Qt::ElideRight, width) : text);
    label->setToolTip(label->text() == text ? QString() : text);
}

QLabel* lineLabel(int pixelSize, QFont::Weight weight, const AdaptiveColor& color, const QString& objectName)
{
    QLabel* label = FormStyle::label(QString(), pixelSize, weight, color, objectName);
    // The row never widens for a long text: the label elides instead.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

// A filled circle with an optional centred text, painted rather than styled
// so that rebinding a row stays cheap.
class StudentListCell::Disc : public QWidget {
public:
    explicit Disc(int size, const QString& objectName)
    {
        setObjectName(objectName);
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void set(const QString& text, const QColor& color)
    {
        if (text != text_ || color != color_) {
            text_ = text;
            color_ = color;
            update();
        }
    }

    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
        if (!text_.isEmpty()) {
            painter.setPen(Qt::white);
            painter.setFont(FormStyle::font(18, QFont::DemiBold));
            painter.drawText(rect(), Qt::AlignCenter, text_);
        }
    }

private:
    QString text_;
    QColor color_;
};

StudentListCell::StudentListCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("studentListCell"));
    rankLabel_ = FormStyle::label(QString(), 17, QFont::Bold, AppTheme::Colors::primary(),
                                  QStringLiteral("studentRankLabel"));
    rankLabel_->setAlignment(Qt::AlignCenter);
    rankLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    avatar_ = new Disc(kAvatarSize, QStringLiteral("studentAvatar"));

    nameLabel_ = lineLabel(17, QFont::DemiBold, AppTheme::Colors::title(), QStringLiteral("studentNameLabel"));
    metaLabel_ = lineLabel(13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("studentMetaLabel"));
    guardianLabel_ =
        lineLabel(13, QFont::Normal, AppTheme::Colors::label(), QStringLiteral("studentGuardianLabel"));
    auto* texts = FormStyle::textColumn({nameLabel_, metaLabel_, guardianLabel_}, 3);

    phoneButton_ = new QToolButton;
    phoneButton_->setObjectName(QStringLiteral("studentPhoneButton"));
    phoneButton_->setAutoRaise(true);
    phoneButton_->setCursor(Qt::PointingHandCursor);
    phoneButton_->setAccessibleName(QStringLiteral("电话"));
    phoneButton_->setToolTip(QStringLiteral("电话"));
    phoneButton_->setFocusPolicy(Qt::NoFocus);
    AppTheme::follow(phoneButton_, [this] {
        phoneButton_->setIcon(SymbolIcon::tinted(QStringLiteral("phone.fill"), AppTheme::Colors::tabActive()));
    });
    connect(phoneButton_, &QToolButton::clicked, this, [this] { phoneTap(); });

    syncDot_ = new Disc(kDotSize, QStringLiteral("studentSyncDot"));

    auto* chevron = new QLabel;
    chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::placeholder()));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);
    row->addWidget(rankLabel_, 0, Qt::AlignVCenter);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    row->addWidget(phoneButton_, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(syncDot_, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    setAutoFillBackground(true);
    AppTheme::follow(this, [this] { setCurrent(current_); });
}

void StudentListCell::setCurrent(bool current)
{
    current_ = current;
    QPalette palette = this->palette();
    const QColor card = AppTheme::Colors::card();
    palette.setColor(QPalette::Window, current ? card.darker(108) : card);
    setPalette(palette);
}

QString StudentListCell::metaLine(const StudentListItem& item, const std::optional<QString>& scoreText)
{
    if (scoreText) {
        return *scoreText + QStringLiteral("  ·  学号 ") + item.studentNo;
    }
    QString line = (item.gender == Gender::Female ? QStringLiteral("女") : QStringLiteral("男")) +
                   QStringLiteral(" · ") + item.ethnicity + QStringLiteral(" · 学号 ") + item.studentNo;
    if (!item.familySituations.isEmpty()) {
        QStringList titles;
        for (FamilySituation situation : item.familySituations) {
            titles.append(storedTitle(situation));
        }
        line += QStringLiteral(" · ") + titles.join(QStringLiteral("、"));
    }
    return line;
}

bool StudentListCell::canCall(const StudentListItem& item)
{
    return item.guardianPhone && !item.guardianPhone->trimmed().isEmpty();
}

QString StudentListCell::guardianLine(const StudentListItem& item)
{
    if (!item.guardianName || item.guardianName->trimmed().isEmpty() || !canCall(item)) {
        return QStringLiteral("未填写监护人");
    }
    const QString relation = item.guardianRelation
                                 ? GuardianRelationCatalog::title(item.guardianRelation->rawValue())
                                 : QStringLiteral("家长");
    return relation + QLatin1Char(' ') + *item.guardianName + QStringLiteral("  ") + *item.guardianPhone;
}

void StudentListCell::bind(const StudentListItem& item, const std::optional<QString>& scoreText,
                           std::optional<int> rank, std::function<void()> onCall)
{
    const bool female = item.gender == Gender::Female;
    avatar_->set(TextCleanup::firstCharacters(item.name, 1),
                 female ? kFemaleAvatarColor : AppTheme::Colors::primary().color());

    if (rank != rank_ || rankLabel_->width() == 0) {
        rank_ = rank;
        rankLabel_->setText(rank ? QString::number(*rank) : QString());
        rankLabel_->setFixedWidth(rank ? kRankWidth + 4 : 4);
    }

    name_ = item.name;
    meta_ = metaLine(item, scoreText);
    guardian_ = guardianLine(item);
    elide();

    onCall_ = std::move(onCall);
    const bool callable = static_cast<bool>(onCall_);
    if (phoneButton_->isVisibleTo(this) != callable || phoneButton_->width() != (callable ? kPhoneWidth : 0)) {
        phoneButton_->setVisible(callable);
        phoneButton_->setEnabled(callable);
        phoneButton_->setFixedWidth(callable ? kPhoneWidth : 0);
    }
    syncDot_->set(QString(), item.syncStatus == SyncStatus::Synced ? kSyncedDot : kPendingDot);
}

QString StudentListCell::rankText() const
{
    return rankLabel_->text();
}

QString StudentListCell::avatarText() const
{
    return avatar_->text();
}

void StudentListCell::phoneTap()
{
    if (onCall_) {
        onCall_();
    }
}

void StudentListCell::elide()
{
    setElided(nameLabel_, name_);
    setElided(metaLabel_, meta_);
    setElided(guardianLabel_, guardian_);
}

void StudentListCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elide();
}

void StudentListCell::setSeparatorInset(int left)
{
    if (separatorInset_ != left) {
        separatorInset_ = left;
        update();
    }
}

void StudentListCell::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(separatorInset_, height() - 1, qMax(0, width() - separatorInset_ - 16), 1),
                     AppTheme::Colors::separator().color());
}
