#include "timetable/TimetableColorRow.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

TimetableColorRow::TimetableColorRow(const QList<TimetableColorChoice>& palette, quint32 selected,
                                     QWidget* parent)
    : QWidget(parent)
    , palette_(palette)
    , selected_(selected)
{
    setObjectName(QStringLiteral("colorRow"));
    setFixedHeight(36);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* strip = new QWidget(scroll);
    // The row sits on a card: its scroller paints the card's colour.
    AppTheme::followBackground(scroll->viewport(), AppTheme::Colors::card());
    AppTheme::followBackground(strip, AppTheme::Colors::card());
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (qsizetype tag = 0; tag < palette_.size(); ++tag) {
        auto* chip = new QPushButton(palette_[tag].title, strip);
        chip->setObjectName(QStringLiteral("colorChip%1").arg(tag));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(FormStyle::font(13, QFont::Medium));
        connect(chip, &QPushButton::clicked, this, [this, tag] { colorTap(int(tag)); });
        row->addWidget(chip);
        chips_.append(chip);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    AppTheme::follow(this, [this] { restyle(); });
}

void TimetableColorRow::colorTap(int tag)
{
    if (tag < 0 || tag >= palette_.size()) {
        return;
    }
    selected_ = palette_[tag].rgb;
    restyle();
    if (onPick) {
        onPick();
    }
}

void TimetableColorRow::restyle()
{
    for (qsizetype tag = 0; tag < chips_.size(); ++tag) {
        const quint32 rgb = palette_[tag].rgb;
        const bool chosen = rgb == selected_;
        QColor fill;
        QColor text;
        double alpha = 1.0;
        if (rgb == 0) {
            fill = chosen ? AppTheme::Colors::primary().color() : AppTheme::Colors::inputFill().color();
            alpha = chosen ? 0.18 : 1.0;
            text = chosen ? AppTheme::Colors::primary().color() : AppTheme::Colors::title().color();
        } else {
            fill = TimetableColorChoice::color(rgb);
            alpha = chosen ? 1.0 : 0.18;
            text = chosen ? QColor(Qt::white) : fill;
        }
        chips_[tag]->setProperty("chosen", chosen);
        chips_[tag]->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                           "border-radius: 14px; padding: 6px 10px; }")
                .arg(FormStyle::rgba(fill, alpha), text.name()));
    }
}
