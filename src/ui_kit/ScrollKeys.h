#pragma once

#include <QObject>

class QAbstractScrollArea;

// Home and End for a scrolling pane: the top and the bottom of what it shows.
// Page Up, Page Down, the arrows and the wheel come with the scroll area.
class ScrollKeys : public QObject {
    Q_OBJECT
public:
    static void install(QAbstractScrollArea* scroll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScrollKeys(QAbstractScrollArea* scroll);
};
