#pragma once

#include <QList>
#include <QString>

// The three sections of the species catalogue: 狗狗, 猫猫, 其他.
class PointPetCategory {
public:
    enum Case { Dog, Cat, Other };

    constexpr PointPetCategory(Case value = Dog)
        : case_(value)
    {
    }

    static QList<PointPetCategory> allCases();

    Case value() const { return case_; }
    int rawValue() const { return static_cast<int>(case_); }
    QString title() const;

    bool operator==(const PointPetCategory&) const = default;

private:
    Case case_;
};
