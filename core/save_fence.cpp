/*
 * Holds one process-wide callback, created on first use; setting another replaces it.
 */
#include "core/save_fence.h"

#include <utility>

namespace {
std::function<void()>& fence() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void SetSaveFence(std::function<void()> f) { fence() = std::move(f); }

void PassSaveFence() {
    if (fence()) fence()();
}
