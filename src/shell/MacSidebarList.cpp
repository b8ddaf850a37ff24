/*
 * Builds the column once from the sections and keeps two parallel lists, the items and the cells
 * that show them, in which one index means the same row. A click looks up the item by that index
 * and hands its destination to onPick; nothing here changes the selection until the owner calls
 * setSelected(). Selection and keyboard focus are separate: bindCells() paints the former, while
 * makeTabStop() tracks the latter through the focus events the list filters from its cells.
 */
#include "shell/MacSidebarList.h"

#include "shell/MacSidebarCell.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/RowListKeys.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* makeSectionHeader(const QString& title, QWidget* parent)
{
    auto* header = new QLabel(title, parent);
    header->setObjectName(QStringLiteral("sidebarSectionHeader"));
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    header->setFont(font);
    header->setContentsMargins(20, 6, 12, 4);
    FormStyle::followTextColor(header, AppTheme::Colors::subtitle());
    return header;
}

} // namespace

MacSidebarList::MacSidebarList(const QList<MacSidebarSection>& sections, Mode mode, QWidget* parent)
    : QScrollArea(parent)
    , mode_(mode)
{
    setObjectName(QStringLiteral("sidebarList"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list itself takes no focus; one of its rows does (makeTabStop).
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 4, 0, 12);
    layout->setSpacing(0);
    for (const MacSidebarSection& section : sections) {
        if (!section.title.isEmpty()) {
            layout->addWidget(makeSectionHeader(section.title, column));
        }
        for (const MacSidebarItem& item : section.items) {
            auto* cell = new MacSidebarCell(column);
            cell->setProperty("focusRingInside", true);
            cell->installEventFilter(this);
            // Taken before the item is appended, so it is the position the row is about to get:
            // after three earlier rows it is 3, whatever the section. Items and cells must be
            // appended together and never reordered, as the click handler keeps this number.
            const qsizetype index = items_.size();
            connect(cell, &MacSidebarCell::clicked, this, [this, index] {
                if (onPick) {
                    onPick(items_[index].destination);
                }
            });
            items_.append(item);
            cells_.append(cell);
            layout->addWidget(cell);
        }
        layout->addSpacing(8);
    }
    layout->addStretch(1);
    // The scroll area takes ownership of the column. Its layout has to be in place by now, as
    // QScrollArea requires.
    setWidget(column);
    viewport()->setAutoFillBackground(false);
    RowListKeys::install(column, [this] { return QList<QWidget*>(cells_.cbegin(), cells_.cend()); });
    // Gives the new cells their items for the first time and makes one of them the Tab stop.
    setSelected(selected_);
    AppTheme::follow(this, [this] { bindCells(); });
}

void MacSidebarList::setSelected(const FeatureDestination& selected)
{
    selected_ = selected;
    // Cells are created without an item, so they are bound before the search below compares their
    // destinations.
    bindCells();
    // While a row has the focus, the Tab stop stays with it, so a selection changed from outside
    // does not pull the keyboard position away.
    const bool keysHere =
        std::any_of(cells_.cbegin(), cells_.cend(), [](const QWidget* cell) { return cell->hasFocus(); });
    if (!keysHere) {
        const auto chosen =
            std::find_if(cells_.cbegin(), cells_.cend(),
                         [&selected](const MacSidebarCell* cell) { return cell->destination() == selected; });
        // A destination with no row here falls back to the first row, so Tab can still enter the
        // list. With no rows, value(0) is null and makeTabStop() has nothing to loop over.
        makeTabStop(chosen == cells_.cend() ? cells_.value(0) : *chosen);
    }
}

bool MacSidebarList::keysOn(const FeatureDestination& destination) const
{
    return std::any_of(cells_.cbegin(), cells_.cend(), [&destination](const MacSidebarCell* cell) {
        return cell->hasFocus() && cell->destination() == destination;
    });
}

void MacSidebarList::makeTabStop(const MacSidebarCell* stop)
{
    for (MacSidebarCell* cell : std::as_const(cells_)) {
        // TabFocus leaves out click focus, which is why a click opens a row without focusing it.
        cell->setFocusPolicy(cell == stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool MacSidebarList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* cell = qobject_cast<MacSidebarCell*>(watched); cell && cells_.contains(cell)) {
            makeTabStop(cell);
            ensureWidgetVisible(cell, 0, 0);
        }
    }
    // The base class must still see the event: QScrollArea watches its widget this way to update
    // the scroll bars when the column is resized.
    return QScrollArea::eventFilter(watched, event);
}

void MacSidebarList::bindCells()
{
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        // Rows that share the selected destination are all marked, though setSelected() makes just
        // the first of them the Tab stop.
        const bool chosen = items_[i].destination == selected_;
        if (mode_ == Mode::Menu) {
            cells_[i]->bindMenu(items_[i], chosen);
        } else {
            cells_[i]->bind(items_[i], chosen);
        }
    }
}
