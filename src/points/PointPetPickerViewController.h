#pragma once

#include "points/PointPetSpecies.h"
#include "ui_kit/ViewController.h"

#include <QList>
#include <QSizeF>
#include <functional>

class PointPetChoiceCard;
class QLabel;
class QScrollArea;

// "选择宠物": every species as a card in the sections 狗狗, 猫猫 and 其他, the
// current one marked. A card calls onPick and closes the sheet; "用默认"
// (only with showsReset) calls onResetToDefault; "取消" only closes.
class PointPetPickerViewController : public ViewController {
    Q_OBJECT
public:
    PointPetPickerViewController(const PointPetSpecies& selected, const QString& hint, bool showsReset,
                                        QWidget* parent = nullptr);

    std::function<void(const PointPetSpecies&)> onPick;
    std::function<void()> onResetToDefault;

    PointPetSpecies selected() const { return selected_; }
    QList<PointPetChoiceCard*> cards() const { return cards_; }
    // Three cards a row, never narrower than 80, 0.72 as high as wide.
    static QSizeF cardSize(qreal collectionWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pick(const PointPetSpecies& species);
    void relayout();

    PointPetSpecies selected_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QLabel*> headers_;
    QList<PointPetChoiceCard*> cards_;
};
