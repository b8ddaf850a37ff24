#include "ui_kit/AlertLook.h"

#include "ui_kit/AppStyle.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopCompositor.h"
#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ModalPlacement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kCornerRadius = 14;
constexpr int kTopMargin = 22;
constexpr int kBottomMargin = 18;
constexpr int kButtonMinimumWidth = 72;

// The alert has no window-manager frame: it paints its own rounded card (a
// style sheet background is not painted on a translucent window), and where
// no compositor draws see-through corners a round mask cuts them. Before it
// shows, its buttons get the room their titles need. It is not moved by a
// press: it stays centred on the window it blocks (ModalPlacement).
class FramelessAlertHandling : public QObject {
public:
    FramelessAlertHandling(QDialog* dialog, QDialogButtonBox* buttons, bool smoothCorners)
        : QObject(dialog)
        , buttons_(buttons)
        , smoothCorners_(smoothCorners)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QDialog*>(watched);
        switch (event->type()) {
        case QEvent::Paint:
            paintCard(dialog);
            break;
        case QEvent::Show:
            if (buttons_) {
                AlertLook::fitButtons(dialog, buttons_);
            }
            break;
        case QEvent::Resize:
            keepInsideRoom(dialog);
            if (!smoothCorners_) {
                QPainterPath shape;
                shape.addRoundedRect(QRectF(dialog->rect()), kCornerRadius, kCornerRadius);
                dialog->setMask(QRegion(shape.toFillPolygon().toPolygon()));
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void paintCard(QDialog* dialog)
    {
        QPainter painter(dialog);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(dialog->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);
        painter.fillPath(card, AppTheme::Colors::card().color());
        painter.setPen(QPen(AppTheme::Colors::placeholder().color(), 1));
        painter.drawPath(card);
    }

    // A message box sizes itself by the screen, not by the window it blocks:
    // narrower than that window, its texts wrap instead.
    static void keepInsideRoom(QDialog* dialog)
    {
        const int room = ModalPlacement::room(dialog->parentWidget()).width();
        QLayout* layout = dialog->layout();
        if (!layout || dialog->width() <= room || layout->totalMinimumSize().width() > room) {
            return;
        }
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            label->setWordWrap(true);
        }
        dialog->setFixedSize(room, layout->hasHeightForWidth() ? layout->totalHeightForWidth(room)
                                                               : layout->totalMinimumSize().height());
    }

    QPointer<QDialogButtonBox> buttons_;
    bool smoothCorners_;
};

QString styleSheet()
{
    using Colors = AppTheme::Colors;
    return QStringLiteral(
               "QLabel[alertPart=\"title\"] { color: %1; font-size: 17px; font-weight: 600; }"
               "QLabel[alertPart=\"message\"] { color: %2; font-size: 14px; }"
               "QPushButton { border: none; border-radius: 10px; min-height: 34px;"
               " padding: 0px 18px; font-size: 15px; font-weight: 500; background-color: %3; color: %1; }"
               "QPushButton:pressed { background-color: %4; }"
               "QPushButton[alertRole=\"default\"] { background-color: %5; color: white; }"
               "QPushButton[alertRole=\"destructive\"] { background-color: %6; color: white; }")
        .arg(Colors::title().color().name(), Colors::label().color().name(),
             Colors::inputFill().color().name(), Colors::separator().color().name(),
             Colors::primary().color().name(), Colors::danger().color().name());
}

// A style of its own for the button row, so the order holds even where the
// application runs with another style.
QStyle* buttonOrderStyle()
{
    static auto* style = new AppStyle;
    return style;
}

} // namespace

namespace AlertLook {

void apply(QDialog* dialog, QDialogButtonBox* buttons)
{
    // Without a window-manager frame no title bar repeats or cuts the title
    // and no minimise or maximise button shows, whatever the window manager.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setWindowTitle(QStringLiteral("Kivora"));
    const bool smoothCorners = DesktopCompositor::showsTranslucentWindows();
    dialog->setAttribute(Qt::WA_TranslucentBackground, smoothCorners);
    dialog->installEventFilter(new FramelessAlertHandling(dialog, buttons, smoothCorners));
    ModalPlacement::attach(dialog);
    FocusKeeper::keepFor(dialog, dialog->parentWidget());
    applyToCard(dialog);
    if (buttons) {
        buttons->setStyle(buttonOrderStyle());
        buttons->setCenterButtons(false);
        // Laid out before it is first shown, so the desktop places it at its
        // final size.
        fitButtons(dialog, buttons);
    }
}

void fitButtons(QDialog* dialog, QDialogButtonBox* buttons)
{
    // The titles' widths in the look's font.
    dialog->ensurePolished();
    // Each button at least as wide as its title needs (and never below the
    // look's minimum), so that no layout squeezes it.
    for (QAbstractButton* button : buttons->buttons()) {
        button->setMinimumWidth(0);
        button->setMinimumWidth(qMax(kButtonMinimumWidth, button->sizeHint().width()));
    }
    // One row while it fits the window, else one button under the other.
    buttons->setOrientation(Qt::Horizontal);
    const int row = buttons->sizeHint().width() + 2 * margin;
    if (row > ModalPlacement::room(dialog->parentWidget()).width()) {
        buttons->setOrientation(Qt::Vertical);
        // Each button as wide as the alert, as stacked buttons are.
        buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The dialog grows to the buttons now, before it is first drawn.
    if (QLayout* layout = dialog->layout()) {
        layout->activate();
    }
}

void fitToContents(QDialog* dialog)
{
    QLayout* layout = dialog->layout();
    if (!layout) {
        return;
    }
    layout->activate();
    // Qt's own first size is the contents' size hint held to two thirds of
    // the screen, with the height of the texts wrapped at the wider width:
    // on a narrow screen the message was cut at its foot.
    const int room = ModalPlacement::room(dialog->parentWidget()).width();
    const int width = qBound(minimumWidth, layout->totalSizeHint().width(), qMax(minimumWidth, room));
    const int height =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    dialog->resize(width, qMax(height, layout->totalMinimumSize().height()));
}

void applyToCard(QWidget* card)
{
    AppTheme::follow(card, [card] { card->setStyleSheet(styleSheet()); });
}

void styleTitle(QLabel* title)
{
    title->setProperty("alertPart", QStringLiteral("title"));
    title->setWordWrap(true);
    title->setTextFormat(Qt::PlainText);
}

void styleMessage(QLabel* message)
{
    message->setProperty("alertPart", QStringLiteral("message"));
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
}

void styleButton(QAbstractButton* button, ButtonRole role)
{
    const char* name = role == ButtonRole::Destructive ? "destructive"
                       : role == ButtonRole::Default   ? "default"
                                                       : "cancel";
    button->setProperty("alertRole", QLatin1String(name));
    // Style sheet rules read a property when the button is polished; a role
    // given to a button already shown takes effect once it is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("focusRingRadius", 10);
}

QVBoxLayout* makeLayout(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(margin, kTopMargin, margin, kBottomMargin);
    layout->setSpacing(8);
    // Keeps the alert at least as wide as the look asks, whatever its texts.
    layout->addSpacerItem(
        new QSpacerItem(minimumWidth - 2 * margin, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    return layout;
}

void applyToMessageBox(QMessageBox* box)
{
    // The box's own grid puts an indent before the texts; a layout of the
    // look's own takes its place: title, message, then the buttons.
    auto* title = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* message = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    auto* buttons = box->findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
    delete box->layout();
    QVBoxLayout* layout = makeLayout(box);
    styleTitle(title);
    layout->addWidget(title);
    if (message) {
        styleMessage(message);
        message->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(message);
    }
    layout->addSpacing(12);
    layout->addWidget(buttons);
    apply(box, buttons);
}

} // namespace AlertLook
