// Leaving the fast tier at an exit record: the values the ops kept
// elsewhere are made (ExitFix), the frame's items go on the run stack's
// item list, and the byte interpreter goes on at the record's position
// with the run stack exactly as it would have been had it run all along.
#include "script/vm/execution_loop_detail.h"

#include "core/string_store.h"
#include "script/vm/arith_kernels.h"
#include "script/vm/array_references.h"
#include "script/vm/fast_code.h"
#include "script/vm/set_routines.h"
#include "script/vm/value_storage.h"

#include <cstring>

namespace {

constexpr uint32_t ReturnItemSizeBytes = uint32_t(StackItemSizeFor(12));

uint8_t* placeAt(uint8_t mode, int64_t v, uint8_t* fp) {
    if (mode == ModeFrame) return fp + v;
    if (mode == ModeAbs) return reinterpret_cast<uint8_t*>(intptr_t(v));
    return LoadValue<uint8_t*>(fp + int32_t(v >> 32)) + uint32_t(v);
}

long double floatOf(uint8_t kind, const uint8_t* p) {
    switch (kind) {
        case BaseTypeSingle: return LoadValue<float>(p);
        case BaseTypeDouble: return LoadValue<double>(p);
        default: return LoadExtended(p);
    }
}

uint32_t truthWidth(uint8_t kind) {
    switch (kind) {
        case BaseTypeU8: case BaseTypeS8: return 1;
        case BaseTypeU16: case BaseTypeS16: return 2;
        default: return 4;
    }
}

// The outcome of a comparison or truth test of a fix.
bool testOf(const ExitFix& f, uint8_t* fp) {
    const uint8_t* a = placeAt(f.ModeA, f.A, fp);
    bool v;
    if (f.Family == FamTruth) {
        switch (f.KindA) {
            case 1: v = LoadValue<uint8_t>(a) != 0; break;
            case 2: v = LoadValue<uint16_t>(a) != 0; break;
            default: v = LoadValue<uint32_t>(a) != 0; break;
        }
        return v != f.Invert;
    }
    const uint8_t* b = placeAt(f.ModeB, f.B, fp);
    if (f.Family == FamSetIn) return SetHasBit(LoadValue<uint8_t>(a), b) != f.Invert;
    switch (f.Family) {
        case FamS32: v = Relation(LoadValue<int32_t>(a), LoadValue<int32_t>(b), f.Cmp); break;
        case FamU32: v = Relation(LoadValue<uint32_t>(a), LoadValue<uint32_t>(b), f.Cmp); break;
        case FamU8: v = Relation(LoadValue<uint8_t>(a), LoadValue<uint8_t>(b), f.Cmp); break;
        case FamI64: v = Relation(LoadValue<int64_t>(a), LoadValue<int64_t>(b), f.Cmp); break;
        case FamFloat: v = Relation(floatOf(f.KindA, a), floatOf(f.KindB, b), f.Cmp); break;
        default:
            v = Relation(StrView(LoadValue<StrHandle>(a)).compare(StrView(LoadValue<StrHandle>(b))), 0, f.Cmp);
            break;
    }
    return v != f.Invert;
}

// Makes the values the ops kept elsewhere where the byte interpreter
// finds them: fixes first .. first + count of t, in the frame at fp whose
// items the shape gives.
void applyFixes(TPSExec& exec, const TranslatedProc& t, uint8_t* fp, const FrameShape& shape, uint32_t first,
                uint32_t count) {
    for (uint32_t n = 0; n < count; ++n) {
        const ExitFix& f = t.Fixes[first + n];
        if (f.Kind == FixFlag) {
            exec.JumpFlag = testOf(f, fp);
            continue;
        }
        const FrameItem& item = shape.Items[f.Item];
        uint8_t* slot = fp + item.Offset + sizeof(TPSVariant);
        const uint32_t size = item.Type->RealSize;
        switch (f.Kind) {
            case FixZero: std::memset(slot, 0, size); break;
            case FixCopy: {
                const uint8_t* src = placeAt(f.ModeA, f.A, fp);
                if (item.Type->BaseType == BaseTypeAString) {
                    // The slot holds nothing of its own: the copy takes a count.
                    const StrHandle h = LoadValue<StrHandle>(src);
                    StrAddRef(h);
                    StoreValue<StrHandle>(slot, h);
                } else {
                    std::memmove(slot, src, size);
                    // A record's strings: each copy takes a count.
                    if (item.Type->BaseType == BaseTypeRecord)
                        for (const uint32_t at : static_cast<const TPSTypeRec_Record*>(item.Type)->StringOffsets)
                            StrAddRef(LoadValue<StrHandle>(slot + at));
                }
                break;
            }
            case FixSum:
                StoreValue<uint32_t>(slot, LoadValue<uint32_t>(placeAt(f.ModeA, f.A, fp)) + uint32_t(f.B));
                break;
            case FixCompare: {
                const bool v = testOf(f, fp);
                std::memset(slot, 0, size);
                switch (truthWidth(item.Type->BaseType)) {
                    case 1: StoreValue<uint8_t>(slot, v); break;
                    case 2: StoreValue<uint16_t>(slot, v); break;
                    default: StoreValue<uint32_t>(slot, v); break;
                }
                break;
            }
            case FixPointer: {
                std::memset(slot, 0, size);
                ArrayAnchor anchor;
                if (f.Anchor == AnchorArray) {
                    anchor.Block = LoadValue<DynArrHandle>(fp + f.AnchorAt);
                    anchor.ElementType = f.AnchorType;
                } else if (f.Anchor == AnchorPointer) {
                    anchor = AnchorOfPointer(fp + f.AnchorAt);
                }
                SetPointerReference(slot, PointerFields{placeAt(f.ModeA, f.A, fp), f.Type, false}, anchor);
                break;
            }
            default: break;
        }
    }
}

}  // namespace

void ExecutionLoop::realizeCalls(FastReturn* rp, const TranslatedProc& t, uint32_t base) {
    TPSStack& S = x.FStack;
    for (FastReturn* r = firstVirtual_; r < rp; ++r) {
        const CallSite& site = *r->Site;
        realize(*r->T, r->Fp, r->Base, site.Shape);
        uint8_t* at = r->Fp + r->T->Shapes[site.Shape].End;
        reinterpret_cast<PPSVariant>(at)->FType = x.ReturnAddressType();
        uint8_t* d = at + sizeof(TPSVariant);
        StoreValue<uint32_t>(d, site.CallerNo);
        StoreValue<uint32_t>(d + 4, site.ReturnPos);
        StoreValue<uint32_t>(d + 8, r->Base);
        S.items_.push_back(reinterpret_cast<PPSVariant>(at));
        S.length_ = size_t(at + ReturnItemSizeBytes - S.block_.get());
    }
    firstVirtual_ = rp;
    if (x.FCurrProc != t.Proc) x.SetCurrentProc(t.Proc);
    x.FCurrStackBase = base;
}

void ExecutionLoop::takeExit(FastReturn* rp, const TranslatedProc& t, uint8_t* fp, uint32_t base, uint32_t exit) {
    const ExitRecord& e = t.Exits[exit];
    if (e.Inline != NoInline) {
        // An op of an inlined callee: the caller is a call in progress (its
        // frame as at the call, then the return address), the callee's
        // frame lies above it where the call would have put it. (The list
        // of calls has room for one more: a call op leaves one entry free.)
        const TranslatedProc::InlinedCall& in = t.Inlines[e.Inline];
        const CallSite& site = t.Calls[in.Site];
        FastReturn& r = *rp++;
        r.Resume = nullptr;
        r.T = const_cast<TranslatedProc*>(&t);
        r.Fp = fp;
        r.Site = &site;
        r.Base = base;
        applyFixes(x, t, fp, t.Shapes[site.Shape], in.FirstFix, in.FixCount);
        takeExit(rp, *in.Callee, fp + site.FrameOffset, base + site.BaseOffset, e.CalleeExit);
        return;
    }
    realizeCalls(rp, t, base);
    applyFixes(x, t, fp, t.Shapes[e.Shape], e.FirstFix, e.FixCount);
    realize(t, fp, base, e.Shape);
    x.FCurrentPosition = e.Pos;
}
