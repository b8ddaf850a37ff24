#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
struct StudentListItem;

// One roster row: the rank (in the point and score orders), a round avatar
// with the name's first character, the name, the meta line, the guardian
// line, the phone button and the sync dot. Rows are reused: bind() fills
// every part again.
class StudentListCell : public QWidget {
    Q_OBJECT
public:
    explicit StudentListCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, const std::optional<QString>& scoreText, std::optional<int> rank,
              std::function<void()> onCall);

    // What the row shows, in full (labels may elide it).
    QString nameText() const { return name_; }
    QString metaText() const { return meta_; }
    QString guardianText() const { return guardian_; }
    QString rankText() const;
    // The first character on the avatar, and whether the row's dot says synced.
    QString avatarText() const;
    QToolButton* phoneButton() const { return phoneButton_; }
    // Where the hairline under the row starts.
    void setSeparatorInset(int left);
    // The row the roster's keys act on shows on a darker card.
    void setCurrent(bool current);

    static QString metaLine(const StudentListItem& item, const std::optional<QString>& scoreText);
    static QString guardianLine(const StudentListItem& item);
    // A row calls only a phone that is more than blank.
    static bool canCall(const StudentListItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Disc;

    void phoneTap();
    void elide();

    QLabel* rankLabel_ = nullptr;
    Disc* avatar_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* metaLabel_ = nullptr;
    QLabel* guardianLabel_ = nullptr;
    Disc* syncDot_ = nullptr;
    QToolButton* phoneButton_ = nullptr;
    std::function<void()> onCall_;
    QString name_;
    QString meta_;
    QString guardian_;
    int separatorInset_ = 76;
    bool current_ = false;
    std::optional<int> rank_;
};
