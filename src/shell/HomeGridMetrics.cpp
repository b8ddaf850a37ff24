#include "shell/HomeGridMetrics.h"

#include <algorithm>
#include <cmath>

namespace HomeGridMetrics {

int columns(double gridWidth)
{
    const double width = std::max(gridWidth, 1.0);
    const int fitting = static_cast<int>(std::floor((width + interItemSpacing) / columnPitch));
    return std::clamp(fitting, 4, 6);
}

int itemWidth(double gridWidth)
{
    const int c = columns(gridWidth);
    const double share = std::floor(std::max(gridWidth - (c - 1) * interItemSpacing, 0.0) / c);
    return std::max(static_cast<int>(share), 1);
}

int gridHeight(double gridWidth, int itemCount)
{
    const int c = columns(gridWidth);
    const int rows = itemCount <= 0 ? 0 : (itemCount + c - 1) / c;
    return rows * itemHeight + std::max(rows - 1, 0) * lineSpacing;
}

} // namespace HomeGridMetrics
