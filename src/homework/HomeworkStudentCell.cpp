/*
 * Shows one student with a status and note line and a row of status chips, and reports clicks
 * through callbacks without storing anything itself. The constructor builds the chips once; bind
 * then fills in the student and moves the selection, and can be called again for another student.
 * Chip positions follow HomeworkStatuses::all(), both when a click is turned into a status and
 * when a status is turned into the lit chip.
 */
#include "homework/HomeworkStudentCell.h"

#include "ui_kit/ChipRow.h"

namespace {

QList<ChipItem> homeworkStatusChips()
{
    QList<ChipItem> chips;
    for (HomeworkStatus status : HomeworkStatuses::all()) {
        // rgb() carries an alpha byte; the mask leaves the plain 24-bit colour, used for both
        // values of the AdaptiveColor.
        const quint32 rgb = HomeworkStatuses::color(status).rgb() & 0xFFFFFF;
        chips.append({HomeworkStatuses::title(status), storedCode(status), AdaptiveColor{rgb, rgb}, true});
    }
    return chips;
}

} // namespace

HomeworkStudentCell::HomeworkStudentCell(QWidget* parent)
    : StudentRow(QStringLiteral("student"), parent)
{
    setObjectName(QStringLiteral("homeworkStudentCell"));
    ChipRowStyle style = ChipRowStyle::studentMarks();
    style.equalWidths = true;
    chipRow_ = new ChipRow(style, this);
    chipRow_->setObjectName(QStringLiteral("statusChips"));
    chipRow_->setItems(homeworkStatusChips(), 0);
    connect(chipRow_, &ChipRow::chipClicked, this, [this](int index) {
        const QList<HomeworkStatus> all = HomeworkStatuses::all();
        if (index >= 0 && index < all.size() && onPick) {
            onPick(all[index]);
        }
    });
    setBelow(chipRow_);
    menuName = QStringLiteral("homeworkStudentActions");
    // Reads onNote at each call, so a callback set after construction is used.
    actions = [this] { return QList<RecordRowAction>{{QStringLiteral("备注"), onNote}}; };
}

void HomeworkStudentCell::bind(const StudentListItem& item, const std::optional<HomeworkCheck>& check)
{
    student_ = item;
    const HomeworkStatus status = check ? check->status : HomeworkStatus::Submitted;
    const QString note = check && check->note ? *check->note : QString();
    showStudent(item.name, item.gender);
    QString meta = QStringLiteral("学号 %1  ·  %2").arg(item.studentNo, HomeworkStatuses::title(status));
    if (!note.isEmpty()) {
        meta += QStringLiteral(" · ") + note;
    }
    setMeta(meta);
    chipRow_->setSelectedIndex(int(HomeworkStatuses::all().indexOf(status)));
}
