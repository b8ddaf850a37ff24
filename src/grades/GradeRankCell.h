#pragma once

#include <QWidget>
#include <optional>

class QLabel;
struct StudentListItem;

// One row of the class ranking: the rank (or "—"), the name over "学号 …",
// the value the order ranks by and a disclosure chevron.
class GradeRankCell : public QWidget {
    Q_OBJECT
public:
    explicit GradeRankCell(QWidget* parent = nullptr);

    void bind(const StudentListItem& item, std::optional<int> rank, const QString& valueText);

    QString rankText() const;
    QString nameText() const;
    QString numberText() const;
    QString valueText() const;

    QSize sizeHint() const override { return QSize(320, 60); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tintRank();

    bool ranked_ = false;
    QLabel* rankLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* noLabel_ = nullptr;
    QLabel* valueLabel_ = nullptr;
};
