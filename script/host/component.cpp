/*
 * Lets linked components learn of each other's destruction. Each link is kept in both notifies_
 * lists, so whichever component goes first can tell the other and be dropped from its list,
 * leaving no dangling pointer.
 */
#include "script/host/component.h"

#include <algorithm>

TPSComponent::~TPSComponent() { SendFreeNotifications(); }

void TPSComponent::FreeNotification(TPSComponent* other) {
    if (!other || other == this) return;
    if (std::find(notifies_.begin(), notifies_.end(), other) == notifies_.end()) notifies_.push_back(other);
    if (std::find(other->notifies_.begin(), other->notifies_.end(), this) == other->notifies_.end())
        other->notifies_.push_back(this);
}

void TPSComponent::RemoveFreeNotification(TPSComponent* other) {
    if (!other) return;
    forget(other);
    other->forget(this);
}

void TPSComponent::NotifyComponentRemoved(TPSComponent* other) { forget(other); }

void TPSComponent::SendFreeNotifications() {
    // The destructor calls this again after an earlier explicit call; the flag makes that second
    // pass do nothing.
    if (notified_) return;
    notified_ = true;
    // Each receiver may change its own list, never this one's: take the
    // list first so that it cannot change under the loop.
    std::vector<TPSComponent*> receivers;
    receivers.swap(notifies_);
    for (auto it = receivers.rbegin(); it != receivers.rend(); ++it) {
        (*it)->NotifyComponentRemoved(this);
        (*it)->forget(this);
    }
}

void TPSComponent::forget(TPSComponent* other) {
    notifies_.erase(std::remove(notifies_.begin(), notifies_.end(), other), notifies_.end());
}
