#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Recently decoded cell texts by the bytes they came from, so the many cells
// of a sheet that repeat a value (a class, a gender, a subject, a day) share
// one string instead of each allocating its own. A column whose values
// rarely repeat (numbers, names) stops using it, as missing costs more than
// decoding.
class CellTextCache {
public:
    CellTextCache();

    // The text of these bytes of a cell in `column` read as `kind` (any
    // number the caller uses to tell different decodings apart): the cached
    // one, or what `decode` makes of them.
    template <typename Decode>
    QString text(std::string_view bytes, qsizetype column, std::uint64_t kind, Decode decode) {
        if (bytes.size() > kMaxKey || column >= qsizetype(columns_.size()) || columns_[column].off) {
            return decode();
        }
        if (slots_.empty()) {
            slots_.resize(kSlots); // only for sheets with cells to share
        }
        ColumnStats& stats = columns_[column];
        Slot& slot = slots_[slotOf(bytes, kind)];
        const bool hit = slot.kind == kind && slot.length == bytes.size() &&
                         std::string_view(slot.bytes.data(), slot.length) == bytes;
        stats.count(hit);
        if (hit) {
            return slot.text;
        }
        slot.kind = kind;
        slot.length = static_cast<std::uint8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), slot.bytes.begin());
        slot.text = decode();
        return slot.text;
    }

private:
    static constexpr std::size_t kMaxKey = 22;
    static constexpr std::size_t kSlots = 1024;
    static constexpr std::size_t kColumns = 256;

    struct Slot {
        std::uint64_t kind = ~std::uint64_t(0);
        std::uint8_t length = 0;
        std::array<char, kMaxKey> bytes{};
        QString text;
    };

    // After a trial of cells, a column keeps the cache only when at least a
    // quarter of them were found in it.
    struct ColumnStats {
        std::uint32_t lookups = 0;
        std::uint32_t hits = 0;
        bool off = false;

        void count(bool hit) {
            hits += hit ? 1 : 0;
            if (++lookups == 256) {
                off = hits < lookups / 4;
                lookups = hits = 0;
            }
        }
    };

    static std::size_t slotOf(std::string_view bytes, std::uint64_t kind);

    std::vector<Slot> slots_;
    std::vector<ColumnStats> columns_;
};
