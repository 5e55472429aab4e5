// Builds run-time type records for tests, owning them in creation order so
// that components outlive the types made from them (as the executer's type
// list does).
#pragma once

#include "script/vm/type_records.h"

#include <initializer_list>
#include <memory>
#include <vector>

class TypeBuilder {
public:
    ~TypeBuilder() {
        while (!owned_.empty()) owned_.pop_back();  // last first
    }

    TPSTypeRec* Base(uint8_t code) { return keep(CreateTypeRec(nullptr, code)); }

    TPSTypeRec_Record* Record(std::initializer_list<TPSTypeRec*> fields) {
        auto rec = std::make_unique<TPSTypeRec_Record>(nullptr);
        for (TPSTypeRec* f : fields) rec->AddField(f);
        return static_cast<TPSTypeRec_Record*>(keep(std::move(rec)));
    }
    TPSTypeRec_StaticArray* StaticArray(TPSTypeRec* element, uint32_t count) {
        auto arr = std::make_unique<TPSTypeRec_StaticArray>(nullptr);
        arr->ArrayType = element;
        arr->Size = count;
        return static_cast<TPSTypeRec_StaticArray*>(keep(std::move(arr)));
    }
    TPSTypeRec_Array* DynArray(TPSTypeRec* element) {
        auto arr = std::make_unique<TPSTypeRec_Array>(nullptr);
        arr->ArrayType = element;
        return static_cast<TPSTypeRec_Array*>(keep(std::move(arr)));
    }
    TPSTypeRec_Set* Set(uint32_t bits) {
        auto set = std::make_unique<TPSTypeRec_Set>(nullptr);
        set->SetBitSize(bits);
        return static_cast<TPSTypeRec_Set*>(keep(std::move(set)));
    }

    // Whether the last type made was accepted by ComputeSize.
    bool lastAccepted = true;

    // Drops the most recent type (to test what refers to a freed one).
    void FreeLast() { owned_.pop_back(); }

private:
    TPSTypeRec* keep(std::unique_ptr<TPSTypeRec> t) {
        lastAccepted = t->ComputeSize();
        owned_.push_back(std::move(t));
        return owned_.back().get();
    }
    std::vector<std::unique_ptr<TPSTypeRec>> owned_;
};
