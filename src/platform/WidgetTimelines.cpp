#include "platform/WidgetTimelines.h"

#include <atomic>

namespace {

std::atomic<int> reloads{0};

} // namespace

namespace WidgetTimelines {

void reloadAll()
{
    ++reloads;
}

int reloadCount()
{
    return reloads.load();
}

} // namespace WidgetTimelines
