#pragma once

#include "worklog/WorkLogAttachment.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// One 80 × 80 tile of the attachment row: the thumbnail (or the kind's
// symbol), the caption along the bottom and the remove button. A click on
// the tile opens the attachment.
class WorkLogMediaTile : public QWidget {
    Q_OBJECT
public:
    WorkLogMediaTile(const WorkLogAttachment& attachment, int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    QString caption() const;
    QPushButton* removeButton() const { return removeButton_; }
    bool hasPicture() const;
    void setPicture(const QPixmap& picture);

    std::function<void()> onOpen;
    std::function<void()> onRemove;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    QLabel* picture_ = nullptr;
    QLabel* caption_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};
