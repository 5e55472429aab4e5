// The fast tier's form of a procedure: its body translated once into ops
// with pre-decoded operands, typed handlers and fused idioms, which the
// execution loop runs with direct-threaded dispatch (execution_loop.cpp).
// The byte interpreter stays the reference: every case a typed handler
// does not cover, every failing guard and every instruction the
// translator cannot type runs there, one instruction at a time, so the
// fast tier has no behaviour of its own.
//
// Ops. There is one op per instruction of the body, in body order, in two
// arrays of the same length:
//   Plain  each instruction alone, with the handler its operand types
//          select (or Tier0: the byte interpreter runs it);
//   Fast   the same, except where a fused idiom starts: that op covers
//          `Skip` instructions (compare and branch, an element address and
//          its use, ...). The ops it covers stay in place, so a jump into
//          the middle of a group lands on them.
// A fused op checks every guard of its group before its first visible
// side effect; when one fails it runs nothing and the group is run from
// its first instruction with the Plain ops, which keep the run stack
// exactly as the byte interpreter does (temporaries that a fused op keeps
// in locals are then pushed for real). A Plain op whose guard fails has
// the byte interpreter run its instruction. Runs with a line hook use the
// Plain array only, so the hook sees every instruction.
// Behind the instruction ops, each array has one op per jump target that
// is not an instruction start, and a last op at the body's end: both hand
// their position to the byte interpreter.
//
// Operands are resolved at translation into an address mode and a
// payload: a global's or a constant's address, an offset from the frame
// pointer, or a path (a base and selection steps evaluated with guards).
//
// Frames. Parameters, the return address, locals and temporaries are run
// stack items at fixed offsets from the frame pointer wherever the
// translator proves the frame's shape (the types of all items above the
// return address at an instruction): locals and temporaries from the
// procedure's own pushes, parameters from the live frame when the
// procedure was translated, checked on every entry: a call op whose own
// frame's shape proves the callee's parameter slots checks them once
// (CallSite).
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/type_records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPSInternalProcRec;
class TranslatedProc;

// ---- Handlers -------------------------------------------------------------------

// name, text for listings. One line per handler:
//   Tier0          the byte interpreter runs the instruction
//   Nop            nothing
//   Goto           jump to op Target
//   CondGoto       jump to Target when A (width Aux) is not 0, inverted by Sub
//   SetFlag        jump flag := A is not 0, inverted by Sub
//   FlagGoto       jump when the jump flag is set
//   PushType       push an item of type A (item size Aux, data size Aux2)
//   Pop            pop an item that needs no finalising
//   PopFinal       pop an item, finalising it
//   PopGoto        pop Sub items (finalised when Flags says so), jump
//   PushVar        push a pointer item of type C referring to A (target token Aux)
//   SetPtr         pointer item A := address of B with target token Aux
//   SetPtrCopy     pointer item A := the target of pointer item B
//   Copy1..Copy8   A := B, that many bytes
//   CopyExt        A := B, 10 bytes
//   CopyN          A := B, Aux bytes (sets, records without managed fields)
//   AssignInt      A (width Aux) := B (integer kind Sub), truncating
//   AssignFloat    A (float kind Aux) := B (integer or float kind Sub)
//   AssignStr      A := B, 8-bit strings
//   CalcInt32      A := A (op Sub) B for 32-bit A, B of a kind read as 32 bits
//   CalcAdd32      the same for add, B a 32-bit integer
//   CalcSub32      the same for sub
//   CalcNarrow     A of 8 or 16 bits (kind Aux) := A (op Sub) B
//   CalcInt64      64-bit A := A (op Sub) B
//   CalcFloat      float A := A (op Sub) B
//   Cmp32          C? no: A := B (comparison Sub) C over 32 bits (signed when Flags)
//   Cmp64, CmpFloat, CmpStr   the same for 64-bit, float and string operands
//   IncDec         A += Sub (1 or -1 as a byte) in width Aux
//   Negate, BoolNot, IntNot   in place, width Aux
//   Call           call script procedure A (return position Aux; the
//                  caller goes on at op Target; B: its CallSite)
//   CallNative     call native procedure A (return position Aux)
//   Return         leave the procedure
//   JumpCmp32 ...  fused: compare B with C, store into A unless MA is none,
//                  set the jump flag when Flags says so, jump to Target on
//                  a result equal to the sense bit, else continue after the group
//   JumpTrue       fused: A := B, jump on its truth (a Boolean temporary test)
//   IncGoto        fused: increment or decrement, then jump
//   PushCopy       fused: push an item of type A (item size Aux) holding
//                  Aux2 bytes copied from B
//   PushCalc32     fused: push a 32-bit integer item of type A (item size
//                  Aux) holding B + C (Sub add) or B - C (Sub sub)
//   PopN           fused: pop Sub items that need no finalising
//   ForStep32      fused: a for loop's back edge - A := B (comparison Sub &
//                  15) C over 32 bits, then B += 1 (Sub bit 4: -= 1), then
//                  jump to Target when A equals the sense bit
//   JumpIf32       fused: an if statement's test of two 32-bit integers -
//                  the jump flag := B (comparison Sub) C is the sense bit;
//                  jump to Target when it is set
//   PushVarCall    fused: push a pointer item of type C referring to A
//                  (target token Aux2), then make the call of CallSite B
//                  (return position Aux)
//   JumpIfPath32   fused: JumpIf32 whose left operand B is an element path
//                  of shape PathStatic32 and whose right operand C is a
//                  value (ModeAbs or ModeFrame)
//   ForStepTest32  fused: ForStep32 whose target is a JumpIfPath32 or
//                  LoadJumpIf32 op that jumps to it, or to a tail of at
//                  most MaxScanTail CalcAdd32 and CalcSub32 ops of values
//                  right before it (a loop over an if statement's test of
//                  an element, the statements after the if); the test and
//                  the tail run in this op's handler, and while the test
//                  jumps, so does the loop
//   LoadPath32     fused: 32-bit A (ModeAbs or ModeFrame) := the integer
//                  element (kind Sub) at B, a path of shape PathStatic32,
//                  as an assignment converts it
//   LoadJumpIf32   fused: LoadPath32 (the element's kind in Aux), then
//                  JumpIf32 of A against C (a value)
//   PushCalcCall   fused: push a 32-bit integer item holding B + C (Sub
//                  add) or B - C, then a pointer item referring to A
//                  (target token Aux2), then make the call of CallSite
//                  Aux, whose ArgType, ArgSize and PointerType give the items
//                  (a base case of the callee it proves is made without
//                  a frame: CallSite::Leaf)
//   PathUpdate32   fused: a PushVar op of a pointer (type C, target token
//                  Aux) to an element at A, a path of shape PathStatic32,
//                  covering Aux2 instructions; the Plain ops after it that
//                  change the element through that pointer by a value
//                  (Copy4, CalcAdd32, CalcSub32, CalcInt32); the pop of
//                  the pointer. The element's address stays in a local
#define QM_FAST_HANDLERS(X)                 \
    X(Tier0, "tier0")                       \
    X(Nop, "nop")                           \
    X(Goto, "goto")                         \
    X(CondGoto, "condgoto")                 \
    X(SetFlag, "setflag")                   \
    X(FlagGoto, "flaggoto")                 \
    X(PushType, "pushtype")                 \
    X(Pop, "pop")                           \
    X(PopFinal, "pop.final")                \
    X(PopGoto, "popgoto")                   \
    X(PushVar, "pushvar")                   \
    X(SetPtr, "setptr")                     \
    X(SetPtrCopy, "setptr.copy")            \
    X(Copy1, "copy1")                       \
    X(Copy2, "copy2")                       \
    X(Copy4, "copy4")                       \
    X(Copy8, "copy8")                       \
    X(CopyExt, "copy10")                    \
    X(CopyN, "copyn")                       \
    X(AssignInt, "assign.int")              \
    X(AssignFloat, "assign.float")          \
    X(AssignStr, "assign.str")              \
    X(CalcInt32, "calc.i32")                \
    X(CalcAdd32, "add.i32")                 \
    X(CalcSub32, "sub.i32")                 \
    X(CalcNarrow, "calc.narrow")            \
    X(CalcInt64, "calc.i64")                \
    X(CalcFloat, "calc.float")              \
    X(Cmp32, "cmp.32")                      \
    X(Cmp64, "cmp.64")                      \
    X(CmpFloat, "cmp.float")                \
    X(CmpStr, "cmp.str")                    \
    X(IncDec, "incdec")                     \
    X(Negate, "neg")                        \
    X(BoolNot, "not")                       \
    X(IntNot, "inot")                       \
    X(Call, "call")                         \
    X(CallNative, "call.native")            \
    X(Return, "ret")                        \
    X(JumpCmp32, "jcmp.32")                 \
    X(JumpCmp64, "jcmp.64")                 \
    X(JumpCmpFloat, "jcmp.float")           \
    X(JumpCmpStr, "jcmp.str")               \
    X(JumpTrue, "jtrue")                    \
    X(IncGoto, "incgoto")                   \
    X(PushCopy, "pushcopy")                 \
    X(PushCalc32, "pushcalc.i32")           \
    X(PopN, "popn")                         \
    X(PushVarCall, "pushvar.call")          \
    X(PushCalcCall, "pushcalc.call")        \
    X(ForStep32, "forstep.32")              \
    X(JumpIf32, "jif.32")                   \
    X(JumpIfPath32, "jif.path32")           \
    X(ForStepTest32, "forstep.test32")      \
    X(LoadPath32, "ld.path32")              \
    X(LoadJumpIf32, "ld.jif.path32")        \
    X(PathUpdate32, "upd.path32")

enum FastHandler : uint16_t {
#define QM_FAST_HANDLER_ENUM(name, text) Fh##name,
    QM_FAST_HANDLERS(QM_FAST_HANDLER_ENUM)
#undef QM_FAST_HANDLER_ENUM
    FastHandlerCount
};

const char* FastHandlerName(uint16_t handler);

// ---- Operands -------------------------------------------------------------------------

enum FastMode : uint8_t {
    ModeNone = 0,
    ModeAbs,    // payload: the value's address (a global, a constant of the translation)
    ModeFrame,  // payload: the value's offset from the frame pointer
    ModeDeref,  // payload: frame offset of a pointer item whose target type is proven; a nil target fails
    ModePath,   // payload: the address of a FastPath of the translation; evaluating it may fail
};

// One selection of a path. The translator's path steps also add plain
// offsets (StepOffset: record fields, constant elements of static arrays);
// in a translation those are folded into the next selection's PreOffset or
// the path's Tail, so only selections by index are left to run.
enum PathStepKind : uint8_t {
    StepOffset,   // add Offset (translator only)
    StepStatic,   // static array: index < Count, add index * ElemSize
    StepDynamic,  // dynamic array: the handle at the address; index < its length
};

struct PathStep {
    uint8_t Kind = StepOffset;
    uint8_t IndexMode = ModeNone;  // ModeNone: the constant index Offset; else where the index variable is
    uint8_t IndexKind = 0;         // base type the index variable is read as
    uint32_t PreOffset = 0;        // added before the selection
    int64_t IndexPayload = 0;
    uint32_t Offset = 0;  // StepOffset: bytes to add; a constant index otherwise
    uint32_t Bias = 0;    // subtracted from a variable index, modulo 2^32
    uint32_t Count = 0;   // StepStatic: element count
    uint32_t ElemSize = 0;
    // StepDynamic: the last array seen here, kept while DynArrChangeCount
    // stays as it was.
    mutable DynArrHandle CachedArray = 0;
    mutable uint32_t CachedLength = 0;
    mutable uint64_t CachedChanges = ~0ull;
    mutable uint8_t* CachedData = nullptr;
};

// A value's address as a base and steps. The base is a value (BaseMode
// ModeAbs or ModeFrame) or, with BaseDeref, the target of the pointer item
// there: a nil target fails, and a token other than 0 must equal the
// target type's token. Tail is added after the last step.
// The common shapes of a path have straight-line evaluators.
enum PathShape : uint8_t {
    PathGeneric,
    PathStatic32,   // selections of static arrays only, by 32-bit index variables
    PathDynamic32,  // one selection of a dynamic array, by a 32-bit index variable
};

struct FastPath {
    uint8_t Shape = PathGeneric;
    uint8_t BaseMode = ModeAbs;
    bool BaseDeref = false;
    uint32_t BaseToken = 0;
    int64_t BasePayload = 0;
    uint32_t FirstStep = 0;
    uint32_t StepCount = 0;
    uint32_t Tail = 0;
    // PathStatic32: the steps' PreOffsets and Tail added up (every
    // selection is by index, so they can go to the end).
    uint32_t Fold = 0;
    const PathStep* Steps = nullptr;  // &TranslatedProc::Steps[FirstStep], once translated
};

// ---- Ops ------------------------------------------------------------------------------

struct FastOp {
    uint16_t H = FhTier0;
    uint8_t Skip = 1;   // instructions this op covers
    uint8_t Sub = 0;    // operator, comparison, sense, kind
    uint8_t MA = ModeNone, MB = ModeNone, MC = ModeNone;
    uint8_t Flags = 0;
    uint32_t Pos = 0;     // byte position of the (first) instruction
    uint32_t Target = 0;  // op index of a jump's target
    int64_t A = 0, B = 0, C = 0;
    uint32_t Aux = 0, Aux2 = 0;
};
static_assert(sizeof(FastOp) == 48);

// FastOp::Flags.
constexpr uint8_t FlagSigned = 1;     // compare: signed; calc: signed destination
constexpr uint8_t FlagSetJump = 2;    // fused compare: also sets the jump flag
constexpr uint8_t FlagFinal = 4;      // pop-and-jump: the items need finalising
constexpr uint8_t FlagFused = 8;      // a fused op (Fast array only)
constexpr uint8_t FlagSense = 16;     // fused compare: jump when the result is true (else when false)
constexpr uint8_t FlagWide32 = 32;    // compare: both operands are 32-bit integers, read as they are
constexpr uint8_t FlagCalcRight = 64; // 32-bit compare: the right operand is C + Aux2 (a temporary kept aside)
constexpr uint8_t FlagCalcSub = 128;  // ... C - Aux2

// ---- Frames -----------------------------------------------------------------------------

// An item of a proven frame shape: its type, the offset of its head from
// the frame pointer and, for a pointer item whose target type is proven,
// the token its value must carry (with the owner bit clear).
struct FrameItem {
    TPSTypeRec* Type = nullptr;
    uint32_t Offset = 0;
    uint32_t TargetToken = 0;
    bool NonOwner = false;  // a pointer item whose owner flag is clear
};

struct FrameShape {
    std::vector<FrameItem> Items;
    uint32_t End = 0;      // offset just past the last item
    bool Managed = false;  // some item needs finalising
};

// A parameter slot as the procedure was first entered: checked on every
// entry of the fast tier, so the offsets hold.
struct ParamSlot {
    uint32_t Number = 0;       // slot 0 right below the return address
    TPSTypeRec* Type = nullptr;
    int32_t Offset = 0;        // of the item's head, from the frame pointer (negative)
    uint32_t TargetToken = 0;  // pointer slots whose target type the ops rely on; 0: none
};

// An item of the caller's frame right below the return address of a call
// (Below[0] is the topmost): its type, the offset of its head from the
// callee's frame pointer and the target token the caller's shape proves
// for a pointer item (0: none).
struct ArgSlot {
    TPSTypeRec* Type = nullptr;
    int32_t Offset = 0;
    uint32_t TargetToken = 0;
};

// A call of a script procedure by a call op.
struct CallSite {
    TPSInternalProcRec* Callee = nullptr;
    // The return address the call pushes, but for the caller's stack base:
    // the calling procedure's number and the byte position after the call
    // (in this order, next to each other: the call stores them at once).
    uint32_t CallerNo = 0;
    uint32_t ReturnPos = 0;
    // Items that need no finalising which the caller pops right after the
    // call (its Pop ops, Fast array only): a return that finalises nothing
    // pops them with the frame, and the caller goes on at op Resume, past
    // the call and those pops (Resume - Pops after any other return).
    uint32_t Pops = 0;
    uint32_t Resume = 0;
    // The caller's proven items below the return address.
    std::vector<ArgSlot> Below;
    // PushCalcCall: the argument's type and item size, the pointer's type.
    TPSTypeRec* ArgType = nullptr;
    uint32_t ArgSize = 0;
    TPSTypeRec* PointerType = nullptr;
    // The callee translation whose parameter slots Below proves (checked
    // once, not on every call), and one it does not prove.
    TranslatedProc* Proven = nullptr;
    const TranslatedProc* NotProven = nullptr;
    // PushCalcCall into Proven, whose body begins with an if statement's
    // test of the argument against a constant (JumpIf32) and, where the
    // test does not jump, a 32-bit assignment of the argument or a value
    // to the result and the return (a recursion's base case): that test
    // op, else nullptr. The call makes no frame when the test falls
    // through, which it does for the arguments v with
    // v - LeafLow <= LeafSpan (modulo 2^32).
    const FastOp* Leaf = nullptr;
    uint32_t LeafLow = 0;
    uint32_t LeafSpan = 0;
};

// The most ops a ForStepTest32 op runs between its test and itself.
constexpr uint32_t MaxScanTail = 4;

// What the loop of a ForStepTest32 op works with in a frame: addresses
// of its operands, its constants, and where the pointers that its limit
// and its test's path follow lead (LimitAt and Base, followed on every
// start of the loop).
struct ScanSetup {
    // The back edge: the loop's Boolean R (Width bytes), the loop variable
    // V, the limit (at LimitAt when LimitFixed, a field of LimitPath's
    // pointer when that is set, else the step op's operand C) plus K, the
    // step Delta, the relation as masks over the outcomes of a comparison.
    uint8_t* R = nullptr;
    uint8_t* V = nullptr;
    const uint8_t* LimitAt = nullptr;
    const FastPath* LimitPath = nullptr;
    bool LimitFixed = false;
    uint32_t Width = 0, K = 0, Delta = 0;
    uint32_t StepFlip = 0, StepMask = 0, StepGoes = 0;
    // The test: the element path and its base with the constant offsets
    // added (nullptr when its pointer's guard fails), the element read into
    // Loaded (LoadJumpIf32) or not, compared with Right.
    const FastPath* Path = nullptr;
    const uint8_t* Base = nullptr;
    uint8_t* Loaded = nullptr;
    uint8_t Kind = 0;
    const uint8_t* Right = nullptr;
    uint32_t TestFlip = 0, TestGoes = 0;
    // A path of two selections, the common shape, with its parts at hand.
    bool Grid = false;
    const uint8_t* Index0 = nullptr;
    const uint8_t* Index1 = nullptr;
    uint32_t Bias0 = 0, Count0 = 0, Size0 = 0, Bias1 = 0, Count1 = 0, Size1 = 0;
    // The tail: destination and source of each addition or subtraction.
    struct TailOp {
        uint8_t* Dest;
        const uint8_t* Source;
        uint32_t Negate;  // 0: add; ~0: subtract (the source negated)
    };
    TailOp Tail[MaxScanTail] = {};
    uint32_t TailCount = 0;
};

// A ForStepTest32 op's setup for the frame (its frame pointer) it was
// made for (the op's Aux & 0xFFFF is its index in TranslatedProc::Scans).
struct ScanCache {
    uint8_t* Fp = nullptr;
    ScanSetup Setup;
};

constexpr uint32_t NoOp = 0xFFFFFFFFu;
constexpr uint32_t NoShape = 0xFFFFFFFFu;

class TranslatedProc {
public:
    TranslatedProc() = default;
    ~TranslatedProc();
    TranslatedProc(const TranslatedProc&) = delete;
    TranslatedProc& operator=(const TranslatedProc&) = delete;

    TPSInternalProcRec* Proc = nullptr;
    std::vector<FastOp> Fast;
    std::vector<FastOp> Plain;
    // Op index of the instruction starting at each byte of the body, NoOp
    // for bytes inside an instruction or after the last decodable one.
    std::vector<uint32_t> OpAt;
    // Shape index of each op, NoShape where the shape is not proven (the
    // fast tier is never entered there).
    std::vector<uint32_t> ShapeOf;
    std::vector<FrameShape> Shapes;
    // The parameter slots the ops use; the frame needs ParamSpan items
    // below its return address.
    std::vector<ParamSlot> Params;
    uint32_t ParamSpan = 0;
    // Run-stack bytes above the frame pointer the procedure can need at
    // most (its deepest shape and the item pushed there); a frame with this
    // much room runs the Fast array, whose fused ops skip the room checks
    // of the pushes they keep to themselves.
    uint32_t MaxFrameBytes = 0;
    std::vector<FastPath> Paths;
    std::vector<PathStep> Steps;
    std::vector<CallSite> Calls;
    // The setups of the ForStepTest32 ops.
    std::vector<ScanCache> Scans;
    // Constants the ops point to, and the strings they own.
    std::vector<std::unique_ptr<uint8_t[]>> Constants;
    std::vector<StrHandle> Strings;
    std::vector<WStrHandle> WideStrings;

    // How often the fast tier entered a frame of this translation (for
    // tests: a procedure that never enters runs on the byte interpreter).
    uint64_t Entries = 0;

    uint32_t OpIndexAt(uint32_t position) const { return position < OpAt.size() ? OpAt[position] : NoOp; }
    uint32_t InstructionCount() const { return uint32_t(ShapeOf.size()); }
};

class TPSExec;
// Translates a procedure of the loaded program, reading the types of the
// frame at stack base `stackBase` (the procedure's current frame) for its
// parameters. nullptr when the body cannot be translated at all.
std::unique_ptr<TranslatedProc> TranslateProc(TPSExec& exec, TPSInternalProcRec& proc, uint32_t stackBase);

// A listing of the translation, one op a line: index, position, handler
// (the Fast array's, marked with the instructions it covers when fused).
std::string DisassembleTranslation(const TranslatedProc& t);
