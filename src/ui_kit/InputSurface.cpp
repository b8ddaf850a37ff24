/*
 * Dresses text inputs with a style sheet and a placeholder colour, both built from AppTheme's
 * colours inside callbacks handed to AppTheme::follow, so each run reads the colours anew. The
 * clear button is handled apart from this, by an event filter that its field owns.
 */
#include "ui_kit/InputSurface.h"

#include "ui_kit/AppTheme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString surfaceRule(const char* type, const QString& padding)
{
    return QStringLiteral("%1 { background: %2; color: %3; border: none; border-radius: 14px; padding: %4; }")
        .arg(QLatin1String(type), AppTheme::Colors::inputFill().color().name(),
             AppTheme::Colors::title().color().name(), padding);
}

void paintPlaceholder(QWidget* widget)
{
    // Changes a copy and sets it back, so the palette's other colour roles stay as they are.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::PlaceholderText, AppTheme::Colors::placeholder().color());
    widget->setPalette(palette);
}

class ClearButtonWhileEditing : public QObject {
public:
    explicit ClearButtonWhileEditing(QLineEdit* field)
        : QObject(field)
    {
        // The filter sees only later focus changes, so a field that already has the focus gets its
        // button here.
        field->setClearButtonEnabled(field->hasFocus());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The cast holds because the filter is installed only on the QLineEdit it was made
            // for.
            static_cast<QLineEdit*>(watched)->setClearButtonEnabled(event->type() == QEvent::FocusIn);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace InputSurface {

void followPlaceholder(QWidget* input)
{
    AppTheme::follow(input, [input] { paintPlaceholder(input); });
}

void showClearButtonWhileEditing(QLineEdit* field)
{
    field->installEventFilter(new ClearButtonWhileEditing(field));
}

void styleLineEdit(QLineEdit* field)
{
    AppTheme::follow(field, [field] {
        field->setStyleSheet(surfaceRule("QLineEdit", QStringLiteral("0px 14px")));
        paintPlaceholder(field);
    });
}

void styleTextEdit(QPlainTextEdit* area)
{
    AppTheme::follow(area, [area] {
        area->setStyleSheet(surfaceRule("QPlainTextEdit", QStringLiteral("12px 10px")));
        paintPlaceholder(area);
    });
}

} // namespace InputSurface
