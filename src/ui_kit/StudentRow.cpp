/*
 * Builds one student's row from widgets: an avatar, the name over a meta line, room for trailing
 * widgets, and optional controls underneath. The constructor sets up the layouts once, and
 * showStudent() and setMeta() only change the contents, so a row can be reused for another
 * student. A left click or Enter runs onOpen, and a context menu is offered when actions is set.
 * The background and separator are painted by the row itself.
 */
#include "ui_kit/StudentRow.h"

#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kStudentAvatar = 36;
constexpr QRgb kGirlAvatar = 0xEC4899;

// Runs a copy: the call may rebuild the list this row belongs to.
void runRowCallback(std::function<void()> callback)
{
    if (callback) {
        callback();
    }
}

} // namespace

StudentRow::StudentRow(const QString& namePrefix, QWidget* parent)
    : QWidget(parent)
{
    avatar_ = new QLabel(this);
    avatar_->setObjectName(namePrefix + QStringLiteral("Avatar"));
    avatar_->setFixedSize(kStudentAvatar, kStudentAvatar);
    avatar_->setAlignment(Qt::AlignCenter);
    avatar_->setFont(FormStyle::font(17, QFont::DemiBold));
    nameLabel_ = FormStyle::label(QString(), 17, QFont::DemiBold, AppTheme::Colors::title(),
                                  namePrefix + QStringLiteral("Name"), this);
    metaLabel_ = FormStyle::label(QString(), 13, QFont::Normal, AppTheme::Colors::subtitle(),
                                  namePrefix + QStringLiteral("Meta"), this);
    metaLabel_->setWordWrap(true);
    // The Ignored policy keeps a long meta text from demanding width: the label takes what the row
    // has and wraps within it.
    metaLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* texts = FormStyle::textColumn({nameLabel_, metaLabel_}, 2);
    leading_ = new QHBoxLayout;
    leading_->setSpacing(10);
    leading_->addWidget(avatar_, 0, Qt::AlignVCenter);
    trailing_ = new QHBoxLayout;
    trailing_->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addLayout(leading_);
    // The stretch of 1 gives the texts all spare width, which pushes the trailing widgets to the
    // right edge.
    top->addLayout(texts, 1);
    top->addLayout(trailing_);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 12, 16, 12);
    column_->setSpacing(10);
    column_->addLayout(top);
}

QColor StudentRow::avatarColor(Gender gender)
{
    // Shared with the painted cells, so both kinds of row show the same colour for a student.
    return gender == Gender::Female ? QColor(kGirlAvatar) : AppTheme::Colors::primary().color();
}

void StudentRow::showStudent(const QString& name, Gender gender)
{
    const QColor fill = avatarColor(gender);
    avatar_->setText(TextCleanup::firstCharacters(name, 1));
    // Half the side as radius makes the square label a circle: 36 gives 18.
    const QString look = QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; }")
                             .arg(fill.name())
                             .arg(kStudentAvatar / 2);
    // A list rebinds its rows often; an unchanged style sheet is not set again.
    if (avatar_->styleSheet() != look) {
        avatar_->setStyleSheet(look);
    }
    nameLabel_->setText(name);
}

void StudentRow::setMeta(const QString& text)
{
    metaLabel_->setText(text);
}

// The layout makes the row the parent of the controls. Each call adds a further line at the bottom
// and replaces nothing.
void StudentRow::setBelow(QWidget* controls)
{
    column_->addWidget(controls);
}

void StudentRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler goes first, because the callback may rebuild the list and this row with it;
    // nothing touches the row after the call.
    QWidget::mouseReleaseEvent(event);
    // Dragging off the row before letting go does not open it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        runRowCallback(onOpen);
    }
}

void StudentRow::keyPressEvent(QKeyEvent* event)
{
    // Without an onOpen the key goes to the base class, which leaves it unhandled so that a parent
    // widget can use it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        runRowCallback(onOpen);
        return;
    }
    QWidget::keyPressEvent(event);
}

void StudentRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!actions) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The actions are asked for each time the menu opens, so they can follow the record's current
    // state.
    RecordRowMenu::present(this, menuName, actions(),
                           DesktopSheetPresenter::contextMenuPosition(this, event));
}

void StudentRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::Colors::card().color());
    // The separator fills the bottom pixel row, inset by 16 on both sides: in a row 320 wide it
    // runs from 16 to 304.
    painter.fillRect(QRect(16, height() - 1, width() - 32, 1), AppTheme::Colors::separator().color());
}
