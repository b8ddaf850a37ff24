/*
 * Builds the widgets of a class row once, with empty texts, and fills them in bind(). The current_
 * flag set there decides both the wording of the note line and the mark. refreshMark() reads the
 * flag rather than taking it as an argument, so bind() and the theme callback can share it.
 */
#include "shell/ClassCell.h"

#include "storage/SchoolClass.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ClassCell::ClassCell(QWidget* parent)
    : ActionRow(parent)
{
    setObjectName(QStringLiteral("classCell"));
    setProperty("focusRingInside", true);
    AppTheme::followBackground(this, AppTheme::Colors::background());

    markView_ = new QLabel(this);
    markView_->setObjectName(QStringLiteral("classMark"));
    markView_->setFixedSize(22, 22);
    // The pixmap has its colour drawn in, so a change of theme needs a new one. markView_ must be
    // set before this, because refreshMark() draws into it.
    AppTheme::follow(markView_, [this] { refreshMark(); });
    nameLabel_ = FormStyle::elidedLabel(QString(), 18, QFont::DemiBold, AppTheme::Colors::title(),
                                        QStringLiteral("className"), this);
    noteLabel_ = FormStyle::elidedLabel(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                        QStringLiteral("classNote"), this);
    detailButton_ = new QToolButton(this);
    detailButton_->setObjectName(QStringLiteral("classDetailButton"));
    detailButton_->setAutoRaise(true);
    detailButton_->setIconSize(QSize(22, 22));
    // The tinted icon is remade from the theme colour here for the same reason as the mark.
    AppTheme::follow(detailButton_, [this] {
        detailButton_->setIcon(
            SymbolIcon::tinted(QStringLiteral("info.circle"), AppTheme::Colors::primary()));
    });
    connect(detailButton_, &QToolButton::clicked, this, &ClassCell::detailClicked);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 14, 0, 14);
    text->setSpacing(4);
    text->addWidget(nameLabel_);
    text->addWidget(noteLabel_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 0, 12, 0);
    layout->setSpacing(12);
    layout->addWidget(markView_, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the text column the spare width and keeps the mark and the button at
    // the two ends.
    layout->addLayout(text, 1);
    layout->addWidget(detailButton_, 0, Qt::AlignVCenter);
}

void ClassCell::bind(const SchoolClass& schoolClass, bool current)
{
    current_ = current;
    // A class with no note and one with an empty note read the same from here on.
    const QString note = schoolClass.note.value_or(QString());
    nameLabel_->setText(schoolClass.displayName());
    if (current) {
        // With the note "实验班" the current class shows "当前班级 · 实验班"; without a note it shows "当前班级"
        // and no separator.
        noteLabel_->setText(note.isEmpty() ? QStringLiteral("当前班级")
                                           : QStringLiteral("当前班级 · ") + note);
    } else {
        noteLabel_->setText(note.isEmpty() ? QStringLiteral("点选切换到此班级") : note);
    }
    // Setting current_ does not redraw anything, so the mark is drawn again on each bind.
    refreshMark();
}

void ClassCell::refreshMark()
{
    const QString symbol = current_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
    const QColor tint =
        current_ ? AppTheme::Colors::primary().color() : AppTheme::Colors::separator().color();
    // The device pixel ratio is passed along so that the 22-pixel mark is drawn for the density of
    // the display it is on.
    markView_->setPixmap(SymbolIcon::pixmap(symbol, 22, tint, devicePixelRatioF()));
}
