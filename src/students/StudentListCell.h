#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;
class QPoint;
class QStyleOptionViewItem;
struct StudentListItem;

// One roster row as the list paints it: the rank (in the point and score
// orders), a round avatar with the name's first character, the name, the meta
// line, the guardian line, the phone button, the sync dot and the chevron.
// A row is bound to its student when it is painted or hit, so the list keeps
// no row of its own; every row is as high as any other.
class StudentListCell {
public:
    void bind(const StudentListItem& item, const std::optional<QString>& scoreText, std::optional<int> rank);

    // What the row shows, in full (painting may elide it).
    QString nameText() const { return name_; }
    QString metaText() const { return meta_; }
    QString guardianText() const { return guardian_; }
    QString rankText() const { return rank_ ? QString::number(*rank_) : QString(); }
    QString avatarText() const { return avatar_; }
    bool showsPhoneButton() const { return callable_; }

    // Where the hairline under the row starts: past the rank column in the
    // point and score orders.
    void setSeparatorInset(int left) { separatorInset_ = left; }

    static int height();
    void paint(QPainter* painter, const QStyleOptionViewItem& option) const;
    // The phone button of a row drawn in `row`.
    static QRect phoneButtonRect(const QRect& row);
    bool hitsPhoneButton(const QRect& row, const QPoint& at) const;
    // The tool tip at `at`: "电话" on the phone button, a cut line in full.
    QString toolTipAt(const QRect& row, const QPoint& at) const;

    static QString metaLine(const StudentListItem& item, const std::optional<QString>& scoreText);
    static QString guardianLine(const StudentListItem& item);
    // A row calls only a phone that is more than blank.
    static bool canCall(const StudentListItem& item);

private:
    struct Lines {
        QRectF name;
        QRectF meta;
        QRectF guardian;
    };
    Lines linesIn(const QRect& row) const;

    QString name_;
    QString meta_;
    QString guardian_;
    QString avatar_;
    QColor avatarColor_;
    bool synced_ = false;
    bool callable_ = false;
    std::optional<int> rank_;
    int separatorInset_ = 76;
};
