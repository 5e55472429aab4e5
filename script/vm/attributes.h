// Run-time attributes: the attribute blocks of the byte-code image, kept
// with the type or procedure record they belong to. Each attribute has the
// attribute type's name and one typed value per field, held on a value
// stack of its own.
#pragma once

#include "script/vm/value_stack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPSExec;
class TPSRuntimeAttributes;

// Attribute values are numbers, strings and sets of at most 32 bytes, so
// this holds well over a thousand fields per attribute.
constexpr size_t AttributeValueCapacity = 64u << 10;

class TPSRuntimeAttribute {
public:
    explicit TPSRuntimeAttribute(TPSRuntimeAttributes* owner);
    ~TPSRuntimeAttribute();
    TPSRuntimeAttribute(const TPSRuntimeAttribute&) = delete;
    TPSRuntimeAttribute& operator=(const TPSRuntimeAttribute&) = delete;

    // A new, initialised value of the type for the loader to fill; nullptr
    // when the type is nil or the value stack is full.
    PPSVariant NewAttributeValue(TPSTypeRec* type);
    // Shrinks the value stack's block to the values it holds. The values
    // move (addresses taken before are stale); a value added afterwards
    // gives the stack its full capacity back.
    void FitAttributeValues();
    // Only the last value can be removed; any other index raises
    // Exception("Can only remove last item from stack").
    void RemoveLastValue(uint32_t index);
    PPSVariant AttributeValueAt(uint32_t index) const { return Values.ValueAt(index); }
    uint32_t AttributeValueCount() const { return Values.Count(); }

    // Sets the (upper-case) attribute type name and its hash.
    void SetAttribType(std::string name);

    TPSStack Values;
    std::string AttribType;
    TPSRuntimeAttributes* Owner;
    uint32_t AttribTypeHash = 0;
};

class TPSRuntimeAttributes {
public:
    explicit TPSRuntimeAttributes(TPSExec* owner) : Owner(owner) {}
    ~TPSRuntimeAttributes();
    TPSRuntimeAttributes(const TPSRuntimeAttributes&) = delete;
    TPSRuntimeAttributes& operator=(const TPSRuntimeAttributes&) = delete;

    TPSRuntimeAttribute* NewAttribute();
    void RemoveAttribute(uint32_t index);  // nothing for an index out of range
    // The first attribute whose type name is the upper-cased name; nullptr when none.
    TPSRuntimeAttribute* AttributeByName(std::string_view name) const;
    uint32_t AttributeCount() const { return static_cast<uint32_t>(list_.size()); }
    TPSRuntimeAttribute* AttributeAt(uint32_t index) const {
        return index < list_.size() ? list_[index].get() : nullptr;
    }

    TPSExec* Owner;

private:
    std::vector<std::unique_ptr<TPSRuntimeAttribute>> list_;
};

// The executer's registration of an attribute type: the loader calls the
// handler of every entry whose name equals a loaded attribute's type name,
// and a false answer refuses the image.
using TPSAttributeTypeHandler = bool (*)(TPSExec* exec, const std::string& typeName, TPSRuntimeAttribute* attr);

// Named apart from the compiler's TPSAttributeType: one program links both.
struct TPSRuntimeAttributeType {
    std::string TypeName;  // as given, not upper-cased
    TPSAttributeTypeHandler Handler = nullptr;
    uint32_t TypeNameHash = 0;
};
