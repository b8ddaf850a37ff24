#pragma once

#include <QWidget>
#include <optional>

class BadgeLabel;
class QLabel;
struct WorkLogRecord;

// One row of the work-log list: the kind badge in the kind's colour, the
// summary line and the meta line (date, students, place, minutes, media).
class WorkLogCell : public QWidget {
    Q_OBJECT
public:
    explicit WorkLogCell(QWidget* parent = nullptr);

    // `studentNames` are the linked students' names joined with "、".
    void bind(const WorkLogRecord& record, const std::optional<QString>& studentNames);

    // The meta line: the date, then whichever of the names, the place, the
    // minutes above 0 and the media summary are there, joined by "  ·  ".
    static QString metaLine(const WorkLogRecord& record, const std::optional<QString>& studentNames);

    QLabel* badge() const;
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* metaLabel() const { return metaLabel_; }

private:
    BadgeLabel* badge_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
};
