/*
 * Declares the home page, whose widgets are made once by buildUI() and refilled by reload(), while
 * contentDidLayout() refits them to the width.
 */
#pragma once

#include "shell/HomeFeature.h"
#include "ui_kit/CoalescedReload.h"
#include "ui_kit/ViewController.h"

#include <QColor>
#include <QList>

class MacFeatureGrid;
class QLabel;
class QScrollArea;

// The workbench: the class and its student count, four status cards and the
// grid of the visible features. Owns no data; every reload asks again.
class MacHomeViewController : public ViewController {
    Q_OBJECT
public:
    explicit MacHomeViewController(QWidget* parent = nullptr);

    void reload();

protected:
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StatusCard {
        QString title;
        QString subtitle;
        QColor tint;
        QString symbol;
        // Title posted when the card is clicked; it may differ from the title shown.
        QString featureTitle;
    };

    void buildUI();
    void reloadNow();
    QList<StatusCard> makeStatusCards() const;
    void rebuildStatusRow();
    QWidget* makeStatusView(const StatusCard& card, int tag);
    void updateCollectionHeight();
    void refreshHero();
    void statusTap(int tag);
    void contentDidLayout();

    QScrollArea* scrollView_ = nullptr;
    QWidget* content_ = nullptr;
    // Replaced as a whole by reloadNow(); an index here equals the "tag" property of the card's
    // widget.
    QList<StatusCard> statusCards_;
    QList<HomeFeature> features_;
    MacFeatureGrid* collection_ = nullptr;
    // Set only by contentDidLayout(), so a reload keeps the current shape.
    bool statusNarrow_ = false;
    QLabel* heroTitle_ = nullptr;
    QLabel* heroSubtitle_ = nullptr;
    QWidget* statusRow_ = nullptr;
    // reload() passes reloadNow() through this instead of calling it directly.
    CoalescedReload reloads_;
};
