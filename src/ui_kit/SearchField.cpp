#include "ui_kit/SearchField.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SymbolIcon.h"

#include <QLineEdit>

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
    return field;
}

} // namespace SearchField
