/*
 * Builds the font from fixed settings, its size in pixels so that a device's resolution does not
 * scale it.
 */
#include "platform/ExportFont.h"

namespace ExportFont {

QFont make(int size, QFont::Weight weight)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(size);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping));
    return font;
}

} // namespace ExportFont
