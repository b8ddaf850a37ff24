#pragma once

#include "points/PointPetCategory.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// One of the 36 pet species a student can raise. Only the raw value (the case
// name, "dragon") is ever stored.
class PointPetSpecies {
public:
    enum Case {
        Dog, Husky, Corgi, Shiba, Golden, Labrador, Poodle, Samoyed, BorderCollie, Bulldog, GermanShepherd, Akita,
        Chihuahua, Bichon,
        Cat, Ragdoll, BritishShorthair, AmericanShorthair, OrangeTabby, Siamese, Persian, MaineCoon, ScottishFold,
        Tuxedo, Calico, BlackCat,
        Dragon, Fox, Rabbit, Bear, Bird, Panda, Owl, Unicorn, Penguin, Deer
    };
    static constexpr int count = 36;

    constexpr PointPetSpecies(Case value = Dragon)
        : case_(value)
    {
    }

    // Exact, case-sensitive match of a raw value; nothing for any other text.
    static std::optional<PointPetSpecies> fromRawValue(const QString& raw);
    // The reading rule of stored texts: an unknown species reads as dragon.
    static PointPetSpecies fromStored(const QString& raw);
    static QList<PointPetSpecies> allCases();
    // The species of one category, in catalogue order.
    static QList<PointPetSpecies> all(PointPetCategory category);

    Case value() const { return case_; }
    int index() const { return static_cast<int>(case_); }
    QString rawValue() const;
    QString title() const;
    QString emoji() const;
    PointPetCategory category() const;
    // The strong colour (ring, chosen border) and the light disc gradient.
    QColor accent() const;
    QColor fillTop() const;
    QColor fillBottom() const;

    bool operator==(const PointPetSpecies&) const = default;

private:
    Case case_;
};

inline size_t qHash(const PointPetSpecies& species, size_t seed = 0)
{
    return ::qHash(species.index(), seed);
}
