#include "grades/ScoreEntryCell.h"

#include "grades/ScoreField.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentListItem.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kScoreRankWidth = 32;

} // namespace

ScoreEntryCell::ScoreEntryCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scoreEntryCell"));
    setFixedHeight(64);
    rankLabel_ = FormStyle::label(QString(), 15, QFont::Bold, AppTheme::Colors::primary(), QStringLiteral("entryRank"), this);
    rankLabel_->setAlignment(Qt::AlignCenter);
    rankLabel_->setFixedWidth(kScoreRankWidth);
    rankLabel_->hide();

    avatar_ = new QLabel(this);
    avatar_->setObjectName(QStringLiteral("entryAvatar"));
    avatar_->setFixedSize(32, 32);
    avatar_->setAlignment(Qt::AlignCenter);
    avatar_->setFont(FormStyle::font(16, QFont::DemiBold));

    nameLabel_ = FormStyle::label(QString(), 17, QFont::Medium, AppTheme::Colors::title(), QStringLiteral("entryName"), this);
    noLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(), QStringLiteral("entryNumber"), this);
    auto* names = FormStyle::textColumn({nameLabel_, noLabel_}, 2);

    scoreField_ = new ScoreField(this);
    scoreField_->setObjectName(QStringLiteral("scoreField"));
    scoreField_->setFixedSize(88, 40);
    scoreField_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scoreField_->setFont(FormStyle::font(19, QFont::DemiBold));
    scoreField_->setTextMargins(8, 0, 8, 0);
    scoreField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppTheme::follow(scoreField_, [field = scoreField_] {
        field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 10px; }")
                                 .arg(AppTheme::Colors::inputFill().color().name(),
                                      AppTheme::Colors::title().color().name()));
    });
    connect(scoreField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (onChange) {
            onChange(text);
        }
    });
    connect(scoreField_, &QLineEdit::returnPressed, this, [this] {
        if (onReturn) {
            onReturn();
        } else {
            scoreField_->clearFocus();
        }
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 12, 0);
    row->setSpacing(4);
    row->addWidget(rankLabel_);
    row->addSpacing(8);
    row->addWidget(avatar_);
    row->addSpacing(10);
    row->addLayout(names, 1);
    row->addSpacing(8);
    row->addWidget(scoreField_);
}

void ScoreEntryCell::bind(const StudentListItem& item, const QString& scoreText, double fullScore,
                          std::optional<int> rank)
{
    rankLabel_->setVisible(rank.has_value());
    rankLabel_->setText(rank ? QString::number(*rank) : QString());
    avatar_->setText(TextCleanup::firstCharacters(item.name, 1));
    const QColor tint = item.gender == Gender::Female ? AppTheme::fixed(0xEC4899) : AppTheme::Colors::primary().color();
    avatar_->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: 16px; }").arg(tint.name()));
    nameLabel_->setText(item.name);
    noLabel_->setText(QStringLiteral("学号 ") + item.studentNo);
    if (scoreField_->text() != scoreText) {
        scoreField_->setText(scoreText);
    }
    scoreField_->setPlaceholder(QStringLiteral("满分") + ScoreFormat::display(fullScore));
}
