#pragma once

#include <QList>

// A screen's list of like child widgets (grid tiles, cells) grown or shrunk
// to a count, so a reload rebinds the widgets it keeps instead of rebuilding
// them. The dropped ones are hidden at once and deleted later: the click that
// asked for the change may still be running in one.
namespace WidgetPool {

template <typename Widget, typename Make>
void resize(QList<Widget*>& pool, qsizetype count, Make make)
{
    while (pool.size() > count) {
        Widget* widget = pool.takeLast();
        widget->hide();
        widget->deleteLater();
    }
    while (pool.size() < count) {
        pool.append(make());
    }
}

} // namespace WidgetPool
