/*
 * Shows sections of rows in a flat QListWidget: headers, footers and rows are all list items, told
 * apart by a kind in each item's data, and rows also carry their section and row numbers there.
 * Clicks, keys, the context menu and the lookups read that position through positionOf(). Rows
 * from addCell() hold just data that RowCell paints, while headers, footers and addRow() rows are
 * widgets laid over their items. Items stand in the order of the add calls, so a section's header
 * has to be added before its rows.
 */
#include "duty/DutyGroupedList.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Kinds start at 1, so an item without this data, which reads as 0, matches none of them.
enum ItemKind { Header = 1, Footer = 2, Row = 3 };
constexpr int kKindRole = Qt::UserRole;
constexpr int kSectionRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 2;
// A painted row's texts and its chevron.
constexpr int kTitleRole = Qt::UserRole + 3;
constexpr int kDetailRole = Qt::UserRole + 4;
constexpr int kDisclosureRole = Qt::UserRole + 5;

// The measures of a row, as makeCell() lays it out.
constexpr int kLeft = 16;
constexpr int kRight = 12;
constexpr int kVertical = 8;
constexpr int kLineGap = 2;
constexpr int kChevronGap = 12;
constexpr int kChevronSize = 14;
constexpr int kMinimumHeight = 52;

QFont cellTitleFont()
{
    return FormStyle::font(16, QFont::Medium);
}

QFont cellDetailFont()
{
    return FormStyle::font(13);
}

// Example with line heights of 20 and 16: a row with a detail needs 2 * 8 + 20 + 2 + 16 = 54,
// while a title alone comes to 36 and is raised to 52.
int cellHeight(bool withDetail)
{
    const int texts =
        ListCellPaint::lineHeight(cellTitleFont()) + (withDetail ? kLineGap + ListCellPaint::lineHeight(cellDetailFont()) : 0);
    return std::max(kMinimumHeight, 2 * kVertical + texts);
}

} // namespace

// Paints the rows added by addCell(); the other rows are widgets of their own.
class DutyGroupedList::RowCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The title's presence marks a painted row: addCell() sets it even for an empty text,
        // while addRow() and addText() leave it out, so their items get the default painting
        // beneath their widgets.
        if (!index.data(kTitleRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        ListCellPaint::background(painter, option);
        const QRect row = option.rect;
        // QRect::right() is one less than left plus width, hence the + 1. In a row 300 wide
        // starting at 0 this edge is 288, the chevron starts at 274 and the texts end at 262,
        // which leaves them a width of 246.
        int right = row.right() + 1 - kRight;
        if (index.data(kDisclosureRole).toBool()) {
            painter->drawPixmap(right - kChevronSize, row.top() + (row.height() - kChevronSize) / 2,
                                SymbolIcon::pixmap(QStringLiteral("chevron.right"), kChevronSize,
                                                   AppTheme::Colors::subtitle(),
                                                   painter->device()->devicePixelRatioF()));
            right -= kChevronSize + kChevronGap;
        }
        const QString detail = index.data(kDetailRole).toString();
        const int titleHeight = ListCellPaint::lineHeight(cellTitleFont());
        // The gap is counted in detailHeight so that both lines are centred as one block, and is
        // taken off again for the detail's own rectangle. With line heights of 20 and 16 in a row
        // 54 high, the title starts at 8 and the detail at 30.
        const int detailHeight = detail.isEmpty() ? 0 : kLineGap + ListCellPaint::lineHeight(cellDetailFont());
        const int left = row.left() + kLeft;
        const int top = row.top() + (row.height() - titleHeight - detailHeight) / 2;
        ListCellPaint::line(painter, QRectF(left, top, right - left, titleHeight),
                            index.data(kTitleRole).toString(), cellTitleFont(), AppTheme::Colors::title());
        if (!detail.isEmpty()) {
            ListCellPaint::line(
                painter, QRectF(left, top + titleHeight + kLineGap, right - left, detailHeight - kLineGap),
                detail, cellDetailFont(), AppTheme::Colors::subtitle());
        }
        painter->restore();
    }
};

DutyGroupedList::DutyGroupedList(QWidget* parent)
    : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    AppTheme::follow(this, [this] {
        setStyleSheet(QStringLiteral("QListWidget { background: %1; padding: 0 16px; } "
                                     "QListWidget::item { border: none; }")
                          .arg(AppTheme::Colors::background().color().name()));
    });
    // The position is copied out before the signal is sent, since a slot may rebuild the list and
    // delete the item.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        int section = 0;
        int row = 0;
        if (positionOf(item, section, row)) {
            Q_EMIT rowActivated(section, row);
        }
    });
    setItemDelegate(new RowCell(this));
    // For a scroll area the requested point is in viewport coordinates, which itemAt() expects and
    // mapToGlobal() has to start from. A header, a footer or empty space fails positionOf(), so no
    // menu opens there.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        int section = 0;
        int row = 0;
        if (positionOf(itemAt(at), section, row)) {
            if (QMenu* menu = contextMenuFor(section, row)) {
                DesktopSheetPresenter::presentContextMenu(menu, viewport()->mapToGlobal(at));
            }
        }
    });
}

void DutyGroupedList::clearAll()
{
    clear();
}

void DutyGroupedList::addText(const QString& text, int kind)
{
    auto* item = new QListWidgetItem(this);
    item->setData(kKindRole, kind);
    item->setFlags(Qt::ItemIsEnabled);
    QLabel* label =
        FormStyle::label(text, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                         kind == Header ? QStringLiteral("sectionHeader") : QStringLiteral("sectionFooter"));
    label->setWordWrap(true);
    label->setContentsMargins(4, kind == Header ? 16 : 6, 4, kind == Header ? 6 : 4);
    // A wrapped label's height depends on its width, so it is measured at 520; where no height for
    // a width is available, the label's size hint is used.
    item->setSizeHint(
        QSize(0, label->heightForWidth(520) > 0 ? label->heightForWidth(520) : label->sizeHint().height()));
    setItemWidget(item, label);
}

void DutyGroupedList::addHeader(const QString& text)
{
    addText(text, Header);
}

void DutyGroupedList::addFooter(const QString& text)
{
    addText(text, Footer);
}

// The list takes ownership of the widget, so clearing the list deletes it. The row is at least 52
// high, the same minimum as a painted one.
void DutyGroupedList::addRow(QWidget* content, int section, int row)
{
    auto* item = new QListWidgetItem(this);
    item->setData(kKindRole, Row);
    item->setData(kSectionRole, section);
    item->setData(kRowRole, row);
    item->setSizeHint(QSize(0, std::max(52, content->sizeHint().height())));
    setItemWidget(item, content);
}

void DutyGroupedList::addCell(const QString& title, const QString& detail, bool disclosure, int section,
                              int row)
{
    auto* item = new QListWidgetItem(this);
    item->setData(kKindRole, Row);
    item->setData(kSectionRole, section);
    item->setData(kRowRole, row);
    item->setData(kTitleRole, title);
    item->setData(kDetailRole, detail);
    item->setData(kDisclosureRole, disclosure);
    item->setSizeHint(QSize(0, cellHeight(!detail.isEmpty())));
}

// Scans from the top and returns the first match, so a (section, row) pair should be used once per
// filling; headers and footers are passed over because positionOf() refuses them.
QListWidgetItem* DutyGroupedList::itemOf(int section, int row) const
{
    for (int i = 0; i < count(); ++i) {
        int s = 0;
        int r = 0;
        if (positionOf(item(i), s, r) && s == section && r == row) {
            return item(i);
        }
    }
    return nullptr;
}

QString DutyGroupedList::rowTitle(int section, int row) const
{
    const QListWidgetItem* found = itemOf(section, row);
    return found ? found->data(kTitleRole).toString() : QString();
}

QString DutyGroupedList::rowDetail(int section, int row) const
{
    const QListWidgetItem* found = itemOf(section, row);
    return found ? found->data(kDetailRole).toString() : QString();
}

QRect DutyGroupedList::rowRect(int section, int row) const
{
    QListWidgetItem* found = itemOf(section, row);
    return found ? visualItemRect(found) : QRect();
}

// Accepts nullptr, which itemAt(), item() and currentItem() give when nothing is there. On false
// the two outputs are left untouched, so they mean something only after true.
bool DutyGroupedList::positionOf(const QListWidgetItem* item, int& section, int& row) const
{
    if (!item || item->data(kKindRole).toInt() != Row) {
        return false;
    }
    section = item->data(kSectionRole).toInt();
    row = item->data(kRowRole).toInt();
    return true;
}

QWidget* DutyGroupedList::rowWidget(int section, int row) const
{
    QListWidgetItem* found = itemOf(section, row);
    return found ? itemWidget(found) : nullptr;
}

bool DutyGroupedList::rowAt(int index, int& section, int& row) const
{
    return positionOf(item(index), section, row);
}

int DutyGroupedList::rowCount(int section) const
{
    int rows = 0;
    for (int i = 0; i < count(); ++i) {
        int s = 0;
        int r = 0;
        rows += positionOf(item(i), s, r) && s == section ? 1 : 0;
    }
    return rows;
}

QStringList DutyGroupedList::texts(int kind) const
{
    QStringList found;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(kKindRole).toInt() == kind) {
            // The cast holds for headers and footers, whose widget is the QLabel set in addText();
            // with Row it would meet no widget or one of another type.
            found.append(static_cast<QLabel*>(itemWidget(item(i)))->text());
        }
    }
    return found;
}

QStringList DutyGroupedList::headers() const
{
    return texts(Header);
}

QStringList DutyGroupedList::footers() const
{
    return texts(Footer);
}

QMenu* DutyGroupedList::contextMenuFor(int section, int row)
{
    if (!deletable || !deletable(section, row)) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("dutyRowMenu"));
    // The menu deletes itself when closed, so a caller that shows it must not use the pointer
    // afterwards.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DutyGroupedList> self(this);
    menu->addAction(QStringLiteral("删除"), this, [self, section, row] {
        if (self) {
            Q_EMIT self->deleteRequested(section, row);
        }
    });
    return menu;
}

void DutyGroupedList::keyPressEvent(QKeyEvent* event)
{
    int section = 0;
    int row = 0;
    const bool onRow = positionOf(currentItem(), section, row);
    if (onRow && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT rowActivated(section, row);
        return;
    }
    // On a row that may not be deleted these keys fall through to QListWidget, as other unhandled
    // keys do.
    if (onRow && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && deletable &&
        deletable(section, row)) {
        Q_EMIT deleteKeyPressed(section, row);
        return;
    }
    QListWidget::keyPressEvent(event);
}

QWidget* DutyGroupedList::makeCell(const QString& title, const QString& detail, bool disclosure,
                                   QWidget* trailing)
{
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("dutyCell"));
    AppTheme::followBackground(cell, AppTheme::Colors::card());
    auto* titleLabel = FormStyle::label(title, 16, QFont::Medium, AppTheme::Colors::title(),
                                        QStringLiteral("rowTitle"), cell);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    if (!detail.isEmpty()) {
        auto* detailLabel = FormStyle::label(detail, 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                             QStringLiteral("rowDetail"), cell);
        detailLabel->setWordWrap(true);
        texts->addWidget(detailLabel);
    }
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    // A trailing widget takes the place of the chevron even when disclosure is true, and becomes
    // the cell's child, so it is deleted together with the cell.
    if (trailing) {
        trailing->setParent(cell);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    } else if (disclosure) {
        auto* chevron = new QLabel(cell);
        chevron->setPixmap(
            SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle()));
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    return cell;
}
