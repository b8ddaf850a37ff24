/*
 * Builds a styled line edit for searching and can link its Enter key to a list. make() attaches an
 * event filter that answers Escape while the field holds text. handEnterTo() is a separate,
 * optional step that moves the focus to the list when it has a row to show.
 */
#include "ui_kit/SearchField.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SymbolIcon.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Escape in a search that holds text clears it, as on every desktop: the
// search goes first, and only the next Escape leaves the screen.
class EscapeClears : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        auto* field = qobject_cast<QLineEdit*>(watched);
        // An empty or read-only field lets Escape pass, so the screen can react to it.
        if (!key || !field || field->text().isEmpty() || field->isReadOnly()) {
            return false;
        }
        const auto* press = static_cast<QKeyEvent*>(event);
        // Escape with Ctrl, Shift or the like is left alone; the keypad flag does not count as a
        // modifier.
        if (press->key() != Qt::Key_Escape || (press->modifiers() & ~Qt::KeypadModifier)) {
            return false;
        }
        // Claimed before any shortcut on Escape, then answered as a press.
        event->accept();
        // Qt sends ShortcutOverride before the key press. Accepting it makes Qt deliver a normal
        // KeyPress instead of firing a shortcut, and the text is cleared only then.
        if (event->type() == QEvent::KeyPress) {
            field->clear();
        }
        return true;
    }
};

} // namespace

namespace SearchField {

QLineEdit* make(const QString& objectName, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    InputSurface::followPlaceholder(field);
    field->setFixedHeight(36);
    field->addAction(SymbolIcon::tinted(QStringLiteral("magnifyingglass"), AppTheme::Colors::placeholder()),
                     QLineEdit::LeadingPosition);
    // The field owns its filter, so both go together.
    field->installEventFilter(new EscapeClears(field));
    return field;
}

void handEnterTo(QLineEdit* field, QAbstractItemView* list)
{
    // The field is the context object, so the connection ends with it. The list may be deleted
    // earlier, which the QPointer turns into null.
    QObject::connect(field, &QLineEdit::returnPressed, field, [list = QPointer<QAbstractItemView>(list)] {
        const QAbstractItemModel* model = list ? list->model() : nullptr;
        // Rows are counted under the view's root index, so a list showing a branch of its model is
        // judged by that branch.
        if (!model || !list->isVisible() || model->rowCount(list->rootIndex()) == 0) {
            return;
        }
        // An existing current row is kept; otherwise the first becomes current, so the arrow keys
        // have a place to start from.
        if (!list->currentIndex().isValid()) {
            list->setCurrentIndex(model->index(0, 0, list->rootIndex()));
        }
        list->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace SearchField
