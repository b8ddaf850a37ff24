/*
 * Keeps the species catalogue in one table and answers every name, emoji and colour query from it.
 * A species is just its enum value, which doubles as the row index, and the categories are ranges
 * of that index. The enum, the table and the two range starts therefore have to change together.
 * Stored text is turned back into a species by searching the table's raw names.
 */
#include "points/PointPetSpecies.h"

#include <array>

namespace {

struct SpeciesInfo {
    // Compared and decoded as Latin-1, so it must stay plain ASCII. Renaming one makes texts
    // stored under the old name unknown, and fromStored then reads them as dragon.
    const char* raw;
    // UTF-8 bytes, like emoji, hence the fromUtf8 in the getters.
    const char* title;
    const char* emoji;
    QRgb accent;
    QRgb fillTop;
    QRgb fillBottom;
};

// Rows must follow the enum order exactly, since nothing checks raw against the Case. A surplus
// row does not compile, but a missing one does and leaves null text pointers in the last entry.
constexpr std::array<SpeciesInfo, PointPetSpecies::count> kSpecies{{
    {"dog", "小狗", "🐶", 0xC2410C, 0xFFEDD5, 0xFED7AA},
    {"husky", "哈士奇", "🐶", 0x0369A1, 0xF1F5F9, 0xE2E8F0},
    {"corgi", "柯基", "🐶", 0xEA580C, 0xFFEDD5, 0xFED7AA},
    {"shiba", "柴犬", "🐶", 0xD97706, 0xFFEDD5, 0xFED7AA},
    {"golden", "金毛", "🐶", 0xCA8A04, 0xFFEDD5, 0xFED7AA},
    {"labrador", "拉布拉多", "🐶", 0xA16207, 0xFFEDD5, 0xFED7AA},
    {"poodle", "泰迪", "🐶", 0xBE185D, 0xFCE7F3, 0xFBCFE8},
    {"samoyed", "萨摩耶", "🐶", 0x64748B, 0xF1F5F9, 0xE2E8F0},
    {"borderCollie", "边牧", "🐶", 0x1E293B, 0xE2E8F0, 0xCBD5E1},
    {"bulldog", "法斗", "🐶", 0x9A3412, 0xFFEDD5, 0xFED7AA},
    {"germanShepherd", "德牧", "🐶", 0x78350F, 0xFFEDD5, 0xFED7AA},
    {"akita", "秋田", "🐶", 0xB45309, 0xFFEDD5, 0xFED7AA},
    {"chihuahua", "吉娃娃", "🐶", 0xE11D48, 0xFFEDD5, 0xFED7AA},
    {"bichon", "比熊", "🐶", 0x94A3B8, 0xF1F5F9, 0xE2E8F0},
    {"cat", "小猫", "🐱", 0xD97706, 0xFEF9C3, 0xFDE047},
    {"ragdoll", "布偶猫", "🐱", 0x7C3AED, 0xF5F3FF, 0xDDD6FE},
    {"britishShorthair", "英短", "🐱", 0x64748B, 0xE2E8F0, 0xCBD5E1},
    {"americanShorthair", "美短", "🐱", 0x0D9488, 0xFEF9C3, 0xFDE047},
    {"orangeTabby", "橘猫", "🐱", 0xEA580C, 0xFFEDD5, 0xFDBA74},
    {"siamese", "暹罗", "🐱", 0xA21CAF, 0xF5F3FF, 0xDDD6FE},
    {"persian", "波斯猫", "🐱", 0xDB2777, 0xF5F3FF, 0xDDD6FE},
    {"maineCoon", "缅因猫", "🐱", 0x92400E, 0xFEF9C3, 0xFDE047},
    {"scottishFold", "折耳", "🐱", 0x57534E, 0xFEF9C3, 0xFDE047},
    {"tuxedo", "宾士猫", "🐱", 0x334155, 0xF1F5F9, 0xCBD5E1},
    {"calico", "三花", "🐱", 0xDC2626, 0xFFEDD5, 0xFDBA74},
    {"blackCat", "黑猫", "🐱", 0x0F172A, 0xF1F5F9, 0xCBD5E1},
    {"dragon", "小龙", "🐉", 0xE11D48, 0xFFE4E6, 0xFECDD3},
    {"fox", "狐狸", "🦊", 0xEA580C, 0xFFEDD5, 0xFED7AA},
    {"rabbit", "兔子", "🐰", 0xDB2777, 0xFCE7F3, 0xFBCFE8},
    {"bear", "小熊", "🐻", 0xA16207, 0xFEF3C7, 0xFDE68A},
    {"bird", "小鸟", "🐦", 0x0284C7, 0xE0F2FE, 0xBAE6FD},
    {"panda", "熊猫", "🐼", 0x475569, 0xF1F5F9, 0xE2E8F0},
    {"owl", "猫头鹰", "🦉", 0x0F766E, 0xCCFBF1, 0x99F6E4},
    {"unicorn", "独角兽", "🦄", 0xBE185D, 0xFCE7F3, 0xF9A8D4},
    {"penguin", "企鹅", "🐧", 0x0369A1, 0xE0F2FE, 0x7DD3FC},
    {"deer", "小鹿", "🦌", 0x4D7C0F, 0xECFCCB, 0xD9F99D},
}};

// The first species of the cat and other sections; the dogs start at 0.
constexpr int kFirstCat = PointPetSpecies::Cat;
// Dogs take indexes 0 to 13, cats 14 to 25 and the others 26 to 35. A species inserted outside its
// own range lands in the wrong category.
constexpr int kFirstOther = PointPetSpecies::Dragon;

const SpeciesInfo& infoOf(int index)
{
    // at() throws std::out_of_range for an index past the table; a negative one becomes a huge
    // size_t and throws too.
    return kSpecies.at(static_cast<size_t>(index));
}

} // namespace

std::optional<PointPetSpecies> PointPetSpecies::fromRawValue(const QString& raw)
{
    for (int index = 0; index < count; ++index) {
        if (raw == QLatin1String(infoOf(index).raw)) {
            return PointPetSpecies(static_cast<Case>(index));
        }
    }
    return std::nullopt;
}

PointPetSpecies PointPetSpecies::fromStored(const QString& raw)
{
    // An empty text matches no row either, so it also ends up as dragon.
    return fromRawValue(raw).value_or(PointPetSpecies(Dragon));
}

QList<PointPetSpecies> PointPetSpecies::allCases()
{
    QList<PointPetSpecies> all;
    for (int index = 0; index < count; ++index) {
        // The cast is valid because the Case values run from 0 to count - 1 without gaps.
        all.append(PointPetSpecies(static_cast<Case>(index)));
    }
    return all;
}

QList<PointPetSpecies> PointPetSpecies::all(PointPetCategory category)
{
    QList<PointPetSpecies> species;
    // Filtering the full list keeps its order. Both lists are built anew on each call, so callers
    // own what they get.
    for (const PointPetSpecies& candidate : allCases()) {
        if (candidate.category() == category) {
            species.append(candidate);
        }
    }
    return species;
}

QString PointPetSpecies::rawValue() const
{
    // Decoded the same way fromRawValue compares, so the result finds its way back to the same
    // species.
    return QString::fromLatin1(infoOf(index()).raw);
}

QString PointPetSpecies::title() const
{
    return QString::fromUtf8(infoOf(index()).title);
}

QString PointPetSpecies::emoji() const
{
    return QString::fromUtf8(infoOf(index()).emoji);
}

PointPetCategory PointPetSpecies::category() const
{
    // The highest range is tested first: 27 (Fox) is Other, 14 (Cat) falls through to Cat, and 13
    // (Bichon) is Dog.
    if (index() >= kFirstOther) {
        return PointPetCategory::Other;
    }
    return index() >= kFirstCat ? PointPetCategory::Cat : PointPetCategory::Dog;
}

QColor PointPetSpecies::accent() const
{
    return QColor::fromRgb(infoOf(index()).accent);
}

QColor PointPetSpecies::fillTop() const
{
    return QColor::fromRgb(infoOf(index()).fillTop);
}

QColor PointPetSpecies::fillBottom() const
{
    return QColor::fromRgb(infoOf(index()).fillBottom);
}
