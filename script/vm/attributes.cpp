/*
 * Builds, searches and tears down run-time attributes. The list creates an attribute without name
 * or values; it then gets its type name, and its values are pushed one by one onto its own stack,
 * which can be cut to size once filled.
 */
#include "script/vm/attributes.h"

#include "core/exceptions.h"
#include "core/ps_utils.h"

TPSRuntimeAttribute::TPSRuntimeAttribute(TPSRuntimeAttributes* owner)
    : Values(AttributeValueCapacity), Owner(owner) {}

TPSRuntimeAttribute::~TPSRuntimeAttribute() = default;

PPSVariant TPSRuntimeAttribute::NewAttributeValue(TPSTypeRec* type) {
    // Regrows only a block that FitAttributeValues has shrunk; at full capacity PushValue alone
    // decides the outcome.
    if (type && !Values.HasRoomFor(type) && Values.Capacity() < AttributeValueCapacity)
        Values.ResizeBlock(AttributeValueCapacity);
    return Values.PushValue(type);
}

void TPSRuntimeAttribute::FitAttributeValues() { Values.ResizeBlock(Values.Length()); }

void TPSRuntimeAttribute::RemoveLastValue(uint32_t index) {
    // The empty case is tested first because Count() - 1 would wrap around.
    if (Values.Count() == 0 || index != Values.Count() - 1)
        throw Exception("Can only remove last item from stack");
    Values.PopValue();
}

void TPSRuntimeAttribute::SetAttribType(std::string name) {
    // Hashed before the move, which takes the text out of name.
    AttribTypeHash = ComputeNameHash(name);
    AttribType = std::move(name);
}

TPSRuntimeAttributes::~TPSRuntimeAttributes() {
    while (!list_.empty()) list_.pop_back();  // last first
}

TPSRuntimeAttribute* TPSRuntimeAttributes::NewAttribute() {
    list_.push_back(std::make_unique<TPSRuntimeAttribute>(this));
    return list_.back().get();
}

void TPSRuntimeAttributes::RemoveAttribute(uint32_t index) {
    // Later attributes move down one index but keep their addresses, as the list holds only
    // pointers to them.
    if (index < list_.size()) list_.erase(list_.begin() + index);
}

TPSRuntimeAttribute* TPSRuntimeAttributes::AttributeByName(std::string_view name) const {
    std::string key = AsciiUpperCase(name);
    uint32_t hash = ComputeNameHash(key);
    for (const auto& a : list_)
        if (a->AttribTypeHash == hash && a->AttribType == key) return a.get();
    return nullptr;
}
