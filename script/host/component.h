// A minimal component base for the script host and its plug-ins: a name
// and free notification, so that an
// object holding a reference to another component hears of that
// component's destruction and drops the reference instead of keeping a
// dangling pointer.
//
// FreeNotification is mutual: once A.FreeNotification(B) was called,
// whichever of the two is destroyed first tells the other through
// NotifyComponentRemoved, and the survivor forgets it.
#pragma once

#include <string>
#include <vector>

class TPSComponent {
public:
    TPSComponent() = default;
    virtual ~TPSComponent();
    TPSComponent(const TPSComponent&) = delete;
    TPSComponent& operator=(const TPSComponent&) = delete;

    std::string Name;

    // Asks to be told (NotifyComponentRemoved) when other is destroyed;
    // other is told likewise when this one goes first.
    void FreeNotification(TPSComponent* other);
    void RemoveFreeNotification(TPSComponent* other);

protected:
    // other is being destroyed. The base class forgets it.
    virtual void NotifyComponentRemoved(TPSComponent* other);
    // Tells every component that asked about this one that it is going,
    // and forgets them. Derived destructors call it first, so
    // the receivers still see the full object type; the base destructor
    // calls it again, which does nothing the second time.
    void SendFreeNotifications();

private:
    void forget(TPSComponent* other);

    std::vector<TPSComponent*> notifies_;
    bool notified_ = false;
};
