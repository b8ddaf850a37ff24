/*
 * Sets up the shared grid tile with a fixed plus look; HomeFeatureGrid places it and reports its
 * clicks.
 */
#include "shell/HomeFeatureAddCell.h"

HomeFeatureAddCell::HomeFeatureAddCell(QWidget* parent)
    : HomeGridTile(parent)
{
    setObjectName(QStringLiteral("homeFeatureAddTile"));
    setLook(AppTheme::Colors::inputFill(), QStringLiteral("plus"), 24, AppTheme::Colors::subtitle(),
            QStringLiteral("添加"), AppTheme::Colors::subtitle());
}
