#include "ui_kit/SearchField.h"

#include "ui_kit/AppTheme.h"
#include "ui_kit/InputSurface.h"
#include "ui_kit/SymbolIcon.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPointer>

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

void handEnterTo(QLineEdit* field, QAbstractItemView* list)
{
    QObject::connect(field, &QLineEdit::returnPressed, field, [list = QPointer<QAbstractItemView>(list)] {
        const QAbstractItemModel* model = list ? list->model() : nullptr;
        if (!model || !list->isVisible() || model->rowCount(list->rootIndex()) == 0) {
            return;
        }
        if (!list->currentIndex().isValid()) {
            list->setCurrentIndex(model->index(0, 0, list->rootIndex()));
        }
        list->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace SearchField
