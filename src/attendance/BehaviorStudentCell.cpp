/*
 * Shows a student with a line of kind chips below the name and meta line. The constructor makes
 * one button per kind and keeps them in chipButtons_; bind() counts the day's notes by kind and
 * restyles those same buttons, so a cell can be bound again without being rebuilt. Clicks go out
 * through onPick, and the cell itself writes nothing.
 */
#include "attendance/BehaviorStudentCell.h"

#include "storage/BehaviorRecord.h"
#include "storage/StudentListItem.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>

BehaviorStudentCell::BehaviorStudentCell(QWidget* parent)
    : StudentRow(QStringLiteral("behavior"), parent)
{
    setObjectName(QStringLiteral("behaviorStudentCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* chipLine = new QWidget(this);
    auto* chips = new QHBoxLayout(chipLine);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        auto* chip = new QPushButton(behaviorKindTitle(kind), chipLine);
        chip->setObjectName(QStringLiteral("chip_") + storedCode(kind));
        chip->setFont(FormStyle::font(13, QFont::Medium));
        chip->setFixedHeight(28);
        chip->setCursor(Qt::PointingHandCursor);
        // The kind is captured by value for each button, while onPick is looked up at the click.
        // It may therefore be set after construction, and a click without it does nothing.
        connect(chip, &QPushButton::clicked, this, [this, kind] {
            if (onPick) {
                onPick(kind);
            }
        });
        chips->addWidget(chip, 1);
        chipButtons_ << chip;
    }
    setBelow(chipLine);
}

// Fills the row for a student and that day's notes. Each chip gets a full style whether lit or
// not, so nothing is left over from an earlier bind.
void BehaviorStudentCell::bind(const StudentListItem& item, const QList<BehaviorRecord>& notes)
{
    showStudent(item.name, item.gender);

    QStringList counts;
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        const auto count = std::count_if(notes.cbegin(), notes.cend(),
                                         [kind](const BehaviorRecord& note) { return note.kind == kind; });
        if (count > 0) {
            counts << behaviorKindTitle(kind) + QString::number(count);
        }
        const QColor tint = AppTheme::behaviorTint(storedCode(kind));
        // The kind's numeric value is used as the button's index. This holds only while the enum's
        // values run from 0 in the order of allCases, in which the constructor added the buttons.
        QPushButton* chip = chipButtons_.at(int(kind));
        chip->setProperty("lit", count > 0);
        // The unlit style keeps a transparent 1 px border, so a chip does not change its inner
        // space when it lights up. The 14 px radius is half the fixed height of 28.
        chip->setStyleSheet(
            count > 0
                ? QStringLiteral(
                      "QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 14px; }")
                      .arg(FormStyle::rgba(tint, 0.16), tint.name())
                : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid transparent; "
                                 "border-radius: 14px; }")
                      .arg(AppTheme::Colors::inputFill().color().name(),
                           AppTheme::Colors::title().color().name()));
    }
    setMeta(QStringLiteral("学号 ") + item.studentNo + QStringLiteral("  ·  ") +
            (counts.isEmpty() ? QStringLiteral("今日未记") : counts.join(QLatin1Char(' '))));
}
