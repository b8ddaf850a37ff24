/*
 * Paints a to-do row straight from fixed measures, with the badge placed from the left edge, the
 * chevron and urgent dot from the right, and the text in the space between. The constructor hands
 * the base delegate a height function and the paint function. The two share the same paddings,
 * fonts and gaps, so a change to the layout in one must be made in the other.
 */
#include "todos/TodoCell.h"

#include "todos/TodoKindStore.h"
#include "todos/TodoListModel.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/SymbolIcon.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int padding = 12;
constexpr int leading = 16;
constexpr int badgeHeight = 22;
constexpr int badgeMinWidth = 52;
constexpr int dotSize = 8;
constexpr int chevronWidth = 20;

// The text must come from badgeText(), whose spaces are measured as the side margins. Short texts
// still get 52 pixels, so most text columns line up.
QRect badgeRect(const QRect& row, const QString& text)
{
    const QFontMetrics metrics(ListCellPaint::badgeFont());
    const int width = std::max(badgeMinWidth, metrics.horizontalAdvance(text));
    return QRect(row.left() + leading, row.center().y() - badgeHeight / 2, width, badgeHeight);
}

void paintTodoRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* model = qobject_cast<const TodoListModel*>(index.model());
    // A foreign model or a row past the end draws nothing instead of reading a to-do that is not
    // there.
    if (!model || index.row() >= model->rowCount()) {
        return;
    }
    const TeacherTodo& todo = model->todoAt(index.row());
    const QRect row = option.rect;
    // QRect::right() is the last pixel inside, hence the + 1: a row 400 wide from 0 has right()
    // 399, and the line ends at 384.
    ListCellPaint::separator(painter, row, row.left() + leading, row.right() + 1 - leading);

    const QString badge = TodoCell::badgeText(todo);
    const QRect badgeArea = badgeRect(row, badge);
    ListCellPaint::badge(painter, badgeArea, badge, TodoKindStore::tint(todo.kindRaw),
                         ListCellPaint::badgeFont(), 10);

    const QPixmap chevron = SymbolIcon::pixmap(QStringLiteral("chevron.right"), 14, AppTheme::Colors::subtitle());
    painter->drawPixmap(row.right() - chevronWidth, row.center().y() - 7, chevron);
    // The dot's place is kept even when no dot is drawn, so urgency does not change the text
    // width. With right() 399 the dot starts at 363 and the text area ends 8 pixels before it.
    const int dotLeft = row.right() - chevronWidth - 8 - dotSize;
    if (todo.isUrgent && !todo.isDone()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::Colors::danger().color());
        painter->drawEllipse(QRect(dotLeft, row.center().y() - dotSize / 2, dotSize, dotSize));
    }

    const int textLeft = badgeArea.right() + 10;
    const int textWidth = dotLeft - 8 - textLeft;
    const QRect titleRect(textLeft, row.top() + padding, textWidth,
                          QFontMetrics(ListCellPaint::titleFont()).height());
    ListCellPaint::line(painter, titleRect, todo.title, ListCellPaint::titleFont(),
                        todo.isDone() ? AppTheme::Colors::subtitle() : AppTheme::Colors::title());

    const QRect metaRect(textLeft, titleRect.bottom() + 4, textWidth,
                         2 * QFontMetrics(ListCellPaint::metaFont()).height());
    painter->setFont(ListCellPaint::metaFont());
    // Red is for open to-dos past their due time; a finished one is not overdue, however late it
    // was.
    painter->setPen(todo.isOverdue() ? AppTheme::Colors::danger().color() : AppTheme::Colors::subtitle().color());
    painter->drawText(metaRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(TodoListModel::MetaRole).toString());
}

} // namespace

TodoCell::TodoCell(QObject* parent)
    : ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return rowHeight(); }, paintTodoRow,
                       parent)
{
}

QString TodoCell::badgeText(const TeacherTodo& todo)
{
    return QStringLiteral("  ") + todo.kindTitle() + QStringLiteral("  ");
}

int TodoCell::rowHeight()
{
    // Room for the title and two meta lines, whether or not both are used: with font heights 20
    // and 16 this is 12 + 20 + 4 + 32 + 12 = 80.
    return padding + QFontMetrics(ListCellPaint::titleFont()).height() + 4 +
           2 * QFontMetrics(ListCellPaint::metaFont()).height() + padding;
}
