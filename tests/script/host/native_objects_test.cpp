// The native object model below the scripts: free notification and the
// order in which owners free what they own.
#include "script/host/native_collections.h"
#include "script/host/native_objects.h"
#include "script/host/native_streams.h"
#include "script/host/native_strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the notifications it gets, with the state of the component.
class Watcher : public TComponent {
public:
    // The base class links the component to its owner before the name is set, so an owner told of
    // the insertion sees an empty name.
    Watcher(std::string name, std::vector<std::string>& log, TComponent* owner = nullptr)
        : TComponent(owner), log_(log) {
        SetName(name);
    }
    void Notification(TComponent* component, TOperation operation) override {
        log_.push_back(Name() + (operation == opInsert ? " +" : " -") + component->Name() +
                       (component->HasState(csDestroying) ? " destroying" : ""));
        // The base class must still get the notification after it is logged, or its own handling
        // of it would be lost.
        TComponent::Notification(component, operation);
    }

private:
    std::vector<std::string>& log_;
};

// The link works both ways: a registered b, and when b goes first it is a that hears of it. The
// link to c was taken back, so the later ends of a and c add no line.
TEST(NativeComponents, FreeNotificationReachesWhicheverSurvives) {
    std::vector<std::string> log;
    auto a = std::make_unique<Watcher>("A", log);
    auto b = std::make_unique<Watcher>("B", log);
    auto c = std::make_unique<Watcher>("C", log);
    a->FreeNotification(b.get());
    a->FreeNotification(c.get());
    a->RemoveFreeNotification(c.get());
    b.reset();
    a.reset();
    c.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"A -B destroying"}));
}

TEST(NativeComponents, OwnersInsertAndFreeTheirComponentsDestroyingFirst) {
    std::vector<std::string> log;
    size_t live = ObjLiveCount();
    auto owner = std::make_unique<Watcher>("Owner", log);
    Watcher watcher("W", log);
    // The owner frees both of these when it is reset, so the test must not delete them.
    auto* x = new TComponent(owner.get());
    auto* y = new TComponent(owner.get());
    x->SetName("X");
    y->SetName("Y");
    watcher.FreeNotification(y);
    EXPECT_THROW(owner->InsertComponent(y), EClassError);  // it has an owner already
    // The owner already owns y, so this would make the two own each other.
    EXPECT_THROW(y->InsertComponent(owner.get()), EClassError);
    // Names within one owner are compared without case: "y" clashes with "Y".
    EXPECT_THROW(x->SetName("y"), EClassError);
    owner.reset();
    // Both insertions show an empty name because X and Y were named only afterwards. The owner
    // logs nothing about their removal while it is being destroyed itself; the outside watcher
    // hears of y, which is already marked as destroying.
    EXPECT_EQ(log, (std::vector<std::string>{"Owner +", "Owner +", "W -Y destroying"}));
    // The owner, x and y are gone, which leaves one object more than at the start.
    EXPECT_EQ(ObjLiveCount(), live + 1);  // the watcher
}

// The collection outlives its owner here. Its owner pointer must turn null instead of dangling,
// and it must still be able to add items.
TEST(NativeCollections, OwnedCollectionsForgetAFreedOwner) {
    auto owner = std::make_unique<TComponent>();
    TOwnedCollection owned(owner.get());
    EXPECT_EQ(owned.Owner(), owner.get());
    owner.reset();
    EXPECT_EQ(owned.Owner(), nullptr);
    EXPECT_EQ(owned.Add()->ClassName(), "TCollectionItem");
}

// Handles reach an object as the class asked for, or not at all, however
// the objects asked about before were typed.
TEST(NativeObjects, HandlesReachObjectsOnlyAsTheirOwnClasses) {
    auto list = std::make_unique<TStringList>();
    auto stream = std::make_unique<TMemoryStream>();
    const ObjHandle l = list->ScriptHandle(), s = stream->ScriptHandle();
    // The second pass repeats each question after both objects have been asked for as several
    // classes, so an answer wrongly kept from an earlier lookup would show.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(TObject::FromHandle<TStrings>(l), list.get());
        EXPECT_EQ(TObject::FromHandle<TStrings>(s), nullptr);
        EXPECT_EQ(TObject::FromHandle<TStream>(s), stream.get());
        EXPECT_EQ(TObject::FromHandle<TStream>(l), nullptr);
        EXPECT_EQ(TObject::FromHandle<TPersistent>(l), list.get());
        EXPECT_EQ(TObject::FromHandle<TObject>(s), stream.get());
    }
    list.reset();
    // A handle kept past its object's end gives null, just as handle 0 does.
    EXPECT_EQ(TObject::FromHandle<TStrings>(l), nullptr);
    EXPECT_EQ(TObject::FromHandle<TStrings>(0), nullptr);
}

}  // namespace
