/*
 * Builds one HTML string of styled paragraphs: the title, then the steps in order, then the
 * footnote if there is one. Callers pass plain text; attributedText() escapes it, because
 * paragraph() inserts what it gets as it stands.
 */
#include "ui_kit/EmptyGuideFormatter.h"

#include "ui_kit/AppTheme.h"

namespace {

QString paragraph(const QString& text, int pixelSize, int weight, const QColor& color, int spacingAfter)
{
    // Colour and text go in together through the last arg() call, so a "%1" typed in a step stays
    // as written.
    return QStringLiteral("<p style=\"margin:0 0 %1px 0; font-size:%2px; font-weight:%3; color:%4;\">%5</p>")
        .arg(spacingAfter)
        .arg(pixelSize)
        .arg(weight)
        .arg(color.name(), text);
}

} // namespace

namespace EmptyGuideFormatter {

QString attributedText(const QString& title, const QStringList& steps, const QString& footnote)
{
    QString html = paragraph(title.toHtmlEscaped(), 16, 600, AppTheme::Colors::title().color(), 10);
    for (const QString& step : steps) {
        html += paragraph(step.toHtmlEscaped(), 15, 400, AppTheme::Colors::subtitle().color(), 6);
    }
    if (!footnote.isEmpty()) {
        // The blank line before the footnote belongs to its own run.
        html += paragraph(QStringLiteral("<br/>") + footnote.toHtmlEscaped(), 14, 400,
                          AppTheme::Colors::placeholder().color(), 0);
    }
    return html;
}

} // namespace EmptyGuideFormatter
