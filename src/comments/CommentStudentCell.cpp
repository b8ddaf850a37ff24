#include "comments/CommentStudentCell.h"

#include "storage/CommentKind.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 40;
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

// The text as it fits in `lines` lines of `width`, the last one ending in "…"
// when more would follow.
QString elidedToLines(const QString& text, const QFont& font, int width, int lines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString result;
    for (int line = 0; line < lines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) {
            break;
        }
        textLine.setLineWidth(width);
        const QString piece = text.mid(textLine.textStart(), textLine.textLength());
        if (line == lines - 1 && textLine.textStart() + textLine.textLength() < text.size()) {
            result += QFontMetrics(font).elidedText(text.mid(textLine.textStart()).simplified(),
                                                    Qt::ElideRight, width);
        } else {
            result += piece;
        }
    }
    layout.endLayout();
    return result;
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
    chevron_ = new QLabel;
    chevron_->setPixmap(
        SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::placeholder()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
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
        fullPreview_ = comment->body;
        FormStyle::followTextColor(preview_, AppTheme::Colors::label());
    } else {
        metaLabel_->setText(student.studentNo + QStringLiteral("  ·  尚未生成"));
        fullPreview_ = QStringLiteral("点开后可根据成绩、考勤、在校表现自动给出评语");
        FormStyle::followTextColor(preview_, AppTheme::Colors::subtitle());
    }
    preview_->setText(fullPreview_);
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
    return fullPreview_;
}

int CommentStudentCell::heightForWidth(int width) const
{
    // The preview shows at most two lines of the width left beside the avatar.
    const QMargins margins = layout()->contentsMargins();
    const int besideText = margins.left() + margins.right() + kAvatarSize + chevron_->sizeHint().width() +
                           2 * layout()->spacing();
    const int textWidth = std::max(1, width - besideText);
    preview_->setText(elidedToLines(fullPreview_, preview_->font(), textWidth, kPreviewLines));
    return layout()->totalHeightForWidth(width);
}
