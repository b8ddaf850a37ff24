#include "spreadsheet/CellTextCache.h"

CellTextCache::CellTextCache()
    : columns_(kColumns) {}

// FNV-1a: the keys are a few bytes, so a simple hash is the fast one.
std::size_t CellTextCache::slotOf(std::string_view bytes, std::uint64_t kind) {
    std::uint64_t hash = 0xcbf29ce484222325ull ^ kind;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (kSlots - 1);
}
