#pragma once

#include "class_building/SceneryRecord.h"

#include <QAbstractButton>

// A card of the class-building grid: the first photo (or a square in the
// album's tint) with the album badge over it, the caption and the day with
// the photo count. The photo is decoded at the cell's size and cached.
class SceneryCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit SceneryCell(QWidget* parent = nullptr);

    void bind(const SceneryRecord& record);
    const SceneryRecord& record() const { return record_; }
    // "3/5  ·  2 张".
    QString metaText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SceneryRecord record_;
    QString photoPath_;
};
