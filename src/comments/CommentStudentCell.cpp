#include "comments/CommentStudentCell.h"

#include "storage/CommentKind.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 40;
constexpr int kTextLeft = 16 + kAvatarSize + 12;
constexpr int kTextRight = 8 + 20;
constexpr int kPreviewLines = 2;
const QColor kFemaleAvatar(236, 72, 153);

QString sourceLabel(const QString& source)
{
    if (source == QStringLiteral("auto")) {
        return QStringLiteral("按学情生成");
    }
    if (source == QStringLiteral("import")) {
        return QStringLiteral("表格导入");
    }
    return QStringLiteral("手工填写");
}

} // namespace

// The circle with the first character of the name.
class CommentStudentCell::Avatar : public QWidget {
public:
    Avatar()
    {
        setObjectName(QStringLiteral("commentAvatar"));
        setFixedSize(kAvatarSize, kAvatarSize);
    }

    void set(const QString& character, bool female)
    {
        character_ = character;
        female_ = female;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(female_ ? kFemaleAvatar : AppTheme::Colors::primary().color());
        painter.drawEllipse(rect());
        painter.setPen(Qt::white);
        painter.setFont(FormStyle::font(19, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, character_);
    }

private:
    QString character_;
    bool female_ = false;
};

CommentStudentCell::CommentStudentCell(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar_ = new Avatar;
    nameLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                  QStringLiteral("commentStudentName"));
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  QStringLiteral("commentStudentMeta"));
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("commentStudentPreview"));
    preview_->setFont(FormStyle::font(14));
    preview_->setWordWrap(true);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(nameLabel_);
    texts->addSpacing(2);
    texts->addWidget(metaLabel_);
    texts->addSpacing(6);
    texts->addWidget(preview_);
    auto* chevron = new QLabel;
    chevron->setPixmap(
        SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::placeholder()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void CommentStudentCell::bind(const StudentListItem& student, const std::optional<StudentComment>& comment)
{
    setObjectName(QStringLiteral("commentStudentCell:") + student.localId);
    avatar_->set(TextCleanup::firstCharacters(student.name, 1), student.gender == Gender::Female);
    nameLabel_->setText(student.name);
    const QString separator = QStringLiteral("  ·  ");
    if (comment) {
        metaLabel_->setText(student.studentNo + separator + commentKindTitle(comment->kind) + separator +
                            sourceLabel(comment->source));
        preview_->setText(comment->body);
        FormStyle::followTextColor(preview_, AppTheme::Colors::label());
    } else {
        metaLabel_->setText(student.studentNo + QStringLiteral("  ·  尚未生成"));
        preview_->setText(QStringLiteral("点开后可根据成绩、考勤、在校表现自动给出评语"));
        FormStyle::followTextColor(preview_, AppTheme::Colors::subtitle());
    }
}

QString CommentStudentCell::nameText() const
{
    return nameLabel_->text();
}

QString CommentStudentCell::metaText() const
{
    return metaLabel_->text();
}

QString CommentStudentCell::previewText() const
{
    return preview_->text();
}

int CommentStudentCell::heightForWidth(int width) const
{
    const int textWidth = std::max(1, width - kTextLeft - kTextRight);
    const int previewLimit = preview_->fontMetrics().lineSpacing() * kPreviewLines;
    const int previewHeight = std::min(preview_->heightForWidth(textWidth), previewLimit);
    preview_->setMaximumHeight(previewLimit);
    const int textHeight =
        nameLabel_->sizeHint().height() + 2 + metaLabel_->sizeHint().height() + 6 + previewHeight;
    return 12 + std::max(textHeight, kAvatarSize) + 12;
}
