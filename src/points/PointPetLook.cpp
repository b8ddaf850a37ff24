/*
 * Holds the drawing record of each species that uses the shared figure as a compact table row and
 * unpacks it on request. PointPetLook::of searches the table by species, and lookOf expands the
 * matching row into colours and booleans. Nothing is cached, so each call builds a fresh record
 * that the caller may change. An empty result is the normal answer for a species without a row,
 * not an error.
 */
#include "points/PointPetLook.h"

namespace {

// One bit per bool of PointPetLook, so FloppyEar | BigEar | Wide is 1 + 2 + 16 = 19. A new flag
// also needs its own line in lookOf, or setting it in the table has no effect. In the table a bare
// Siamese, Tuxedo or Calico is a bit from here, while the species carry the PointPetSpecies::
// prefix.
enum Flag : unsigned {
    FloppyEar = 1u << 0,
    BigEar = 1u << 1,
    FoldedEar = 1u << 2,
    Mask = 1u << 3,
    Wide = 1u << 4,
    Tiny = 1u << 5,
    Curly = 1u << 6,
    Tuxedo = 1u << 7,
    Calico = 1u << 8,
    Siamese = 1u << 9,
    IsCat = 1u << 10,
};

// QRgb is unsigned, so a negative qint64 cannot collide with any colour, black (0) included.
constexpr qint64 kNone = -1;

struct LookRow {
    PointPetSpecies::Case species;
    QRgb fur;
    // Wider than QRgb so that it can also hold kNone; stripes is qint64 for the same reason.
    qint64 belly;
    QRgb accent;
    QRgb eye;
    qint64 stripes;
    unsigned flags;
};

// clang-format off
constexpr LookRow kLooks[] = {
    {PointPetSpecies::Dog, 0xF59E0B, 0xFEF3C7, 0xD97706, 0x78350F, kNone, FloppyEar},
    {PointPetSpecies::Husky, 0xE2E8F0, 0x94A3B8, 0x64748B, 0x38BDF8, kNone, Mask},
    {PointPetSpecies::Corgi, 0xF97316, 0xFFEDD5, 0xEA580C, 0x78350F, kNone, FloppyEar | BigEar | Wide},
    {PointPetSpecies::Shiba, 0xEA580C, 0xFFEDD5, 0xC2410C, 0x78350F, kNone, 0},
    {PointPetSpecies::Golden, 0xFBBF24, 0xFEF3C7, 0xD97706, 0x78350F, kNone, FloppyEar},
    {PointPetSpecies::Labrador, 0xB45309, 0xFEF3C7, 0x92400E, 0x451A03, kNone, FloppyEar},
    {PointPetSpecies::Poodle, 0xF472B6, 0xFCE7F3, 0xDB2777, 0x831843, kNone, Curly},
    {PointPetSpecies::Samoyed, 0xF8FAFC, 0xE2E8F0, 0xCBD5E1, 0x334155, kNone, FloppyEar},
    {PointPetSpecies::BorderCollie, 0x1E293B, 0xF8FAFC, 0x0F172A, 0x451A03, kNone, FloppyEar},
    {PointPetSpecies::Bulldog, 0xD97706, 0xFFEDD5, 0xB45309, 0x451A03, kNone, Wide},
    {PointPetSpecies::GermanShepherd, 0x78350F, 0xFDE68A, 0x451A03, 0x451A03, kNone, FloppyEar | BigEar},
    {PointPetSpecies::Akita, 0xDC2626, 0xFEE2E2, 0x991B1B, 0x451A03, kNone, 0},
    {PointPetSpecies::Chihuahua, 0xFDBA74, 0xFFEDD5, 0xEA580C, 0x7C2D12, kNone, BigEar | Tiny},
    {PointPetSpecies::Bichon, 0xF1F5F9, 0xE2E8F0, 0xCBD5E1, 0x475569, kNone, FloppyEar | Curly},
    {PointPetSpecies::Cat, 0xFBBF24, 0xFEF9C3, 0xD97706, 0x84CC16, 0xEA580C, IsCat},
    {PointPetSpecies::Ragdoll, 0xF8FAFC, 0xDDD6FE, 0xA78BFA, 0x38BDF8, kNone, Siamese | IsCat},
    {PointPetSpecies::BritishShorthair, 0x94A3B8, 0xCBD5E1, 0x64748B, 0xFACC15, kNone, Wide | IsCat},
    {PointPetSpecies::AmericanShorthair, 0x64748B, 0xCBD5E1, 0x475569, 0x84CC16, 0x334155, IsCat},
    {PointPetSpecies::OrangeTabby, 0xFB923C, 0xFFEDD5, 0xEA580C, 0x84CC16, 0xC2410C, IsCat},
    {PointPetSpecies::Siamese, 0xFEF3C7, 0xFEF3C7, 0x57534E, 0x0EA5E9, kNone, Siamese | IsCat},
    {PointPetSpecies::Persian, 0xFBCFE8, 0xF9A8D4, 0xEC4899, 0xF97316, kNone, Wide | IsCat},
    {PointPetSpecies::MaineCoon, 0x92400E, 0xFDE68A, 0x78350F, 0xFACC15, 0x451A03, IsCat},
    {PointPetSpecies::ScottishFold, 0xA8A29E, 0xD6D3D1, 0x78716C, 0xFACC15, kNone, FoldedEar | IsCat},
    {PointPetSpecies::Tuxedo, 0x1E293B, 0xF8FAFC, 0x0F172A, 0x84CC16, kNone, Tuxedo | IsCat},
    {PointPetSpecies::Calico, 0xF8FAFC, 0xF8FAFC, 0xF472B6, 0x84CC16, kNone, Calico | IsCat},
    {PointPetSpecies::BlackCat, 0x0F172A, kNone, 0x020617, 0xFACC15, kNone, IsCat},
    {PointPetSpecies::Fox, 0xF97316, 0xFFEDD5, 0xEA580C, 0x451A03, kNone, BigEar},
    {PointPetSpecies::Rabbit, 0xF9A8D4, 0xFCE7F3, 0xEC4899, 0x831843, kNone, BigEar},
    {PointPetSpecies::Bear, 0xD97706, 0xFEF3C7, 0x92400E, 0x451A03, kNone, FloppyEar | Wide},
    {PointPetSpecies::Deer, 0xD97706, 0xFEF3C7, 0x92400E, 0x451A03, kNone, BigEar},
};
// clang-format on

std::optional<QColor> optionalColor(qint64 rgb)
{
    // This test has to precede the cast: -1 cast to QRgb is 0xFFFFFFFF, which would come out as
    // white.
    if (rgb == kNone) {
        return std::nullopt;
    }
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

PointPetLook lookOf(const LookRow& row)
{
    PointPetLook look;
    // The table colours carry no alpha byte; fromRgb ignores alpha and yields an opaque colour.
    look.fur = QColor::fromRgb(row.fur);
    look.belly = optionalColor(row.belly);
    look.accent = QColor::fromRgb(row.accent);
    look.eye = QColor::fromRgb(row.eye);
    look.stripes = optionalColor(row.stripes);
    // The masked value turns into a bool by being non-zero, so IsCat's 1024 becomes true just as
    // FloppyEar's 1 does.
    look.floppyEar = row.flags & FloppyEar;
    look.bigEar = row.flags & BigEar;
    look.foldedEar = row.flags & FoldedEar;
    look.mask = row.flags & Mask;
    look.wide = row.flags & Wide;
    look.tiny = row.flags & Tiny;
    look.curly = row.flags & Curly;
    look.tuxedo = row.flags & Tuxedo;
    look.calico = row.flags & Calico;
    look.siamese = row.flags & Siamese;
    look.isCat = row.flags & IsCat;
    return look;
}

} // namespace

std::optional<PointPetLook> PointPetLook::of(const PointPetSpecies& species)
{
    // Rows are matched by their species field, not by position, so their order is free; the first
    // match wins.
    for (const LookRow& row : kLooks) {
        if (row.species == species.value()) {
            return lookOf(row);
        }
    }
    return std::nullopt;
}
