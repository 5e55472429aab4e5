#include "core/save_fence.h"

#include <utility>

namespace {
std::function<void()>& fence() {
    static std::function<void()> f;
    return f;
}
int armed = 0;
bool passing = false;
}  // namespace

void SetSaveFence(std::function<void()> f) { fence() = std::move(f); }

void PassSaveFence() {
    if (armed == 0 || passing || !fence()) return;
    passing = true;
    struct Done {
        ~Done() { passing = false; }
    } done;
    fence()();
}

SaveFenceArmed::SaveFenceArmed() { ++armed; }
SaveFenceArmed::~SaveFenceArmed() { --armed; }
