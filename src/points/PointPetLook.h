#pragma once

#include "points/PointPetSpecies.h"

#include <QColor>
#include <optional>

// The colours and markings of the shared pet figure, one record per dog and
// cat breed and for the fox, rabbit, bear and deer.
struct PointPetLook {
    QColor fur;
    std::optional<QColor> belly;
    // Markings: mask, siamese patches.
    std::optional<QColor> accent;
    std::optional<QColor> ear;
    QColor eye;
    bool floppyEar = false;
    bool bigEar = false;
    bool foldedEar = false;
    bool mask = false;
    bool wide = false;
    // The whole figure at 0.82 of the size.
    bool tiny = false;
    bool curly = false;
    std::optional<QColor> stripes;
    bool tuxedo = false;
    bool calico = false;
    bool siamese = false;
    // Taller head, face set lower, whiskers.
    bool isCat = false;

    // The record of a species drawn with the shared figure; none for the
    // species with drawings of their own (dragon, bird, panda, owl, unicorn, penguin).
    static std::optional<PointPetLook> of(const PointPetSpecies& species);
};
