/*
 * Supplies the category list, from Dog to Other, and the titles; a value outside the enum gets the
 * title of Other.
 */
#include "points/PointPetCategory.h"

QList<PointPetCategory> PointPetCategory::allCases()
{
    return {PointPetCategory(Dog), PointPetCategory(Cat), PointPetCategory(Other)};
}

QString PointPetCategory::title() const
{
    switch (case_) {
    case Dog:
        return QStringLiteral("狗狗");
    case Cat:
        return QStringLiteral("猫猫");
    case Other:
        break;
    }
    return QStringLiteral("其他");
}
