// The compiler's side of fixed declarations (fixed_declarations.h) and the
// process's snapshots of them.
//
// The bytes kept for a row of groups: the count of constants of values,
// then for each its index in the constant list, the group's place in the
// row and the slot of the group's values (three 32-bit numbers, little-
// endian), then the declaration snapshot.
#include "script/compiler/fixed_declarations.h"

#include "script/compiler/compiler.h"
#include "script/compiler/declaration_snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>

namespace {

// A host that declares ever new rows must not grow the store without end:
// past this many, rows are still declared from their texts but no longer
// kept.
constexpr size_t MaxMadeRows = 64;

struct DeclarationStore {
    std::mutex mutex;
    std::vector<TPSReadyDeclarations> ready;
    // Entries are never removed, so a view of their bytes stays valid.
    std::map<std::string, std::string, std::less<>> made;
};

DeclarationStore& Store() {
    static DeclarationStore store;
    return store;
}

// The bytes kept for the row; empty when there are none.
std::string_view FindRow(std::string_view key) {
    DeclarationStore& store = Store();
    std::lock_guard lock(store.mutex);
    for (const TPSReadyDeclarations& r : store.ready)
        if (r.Groups == key) return r.Bytes;
    auto found = store.made.find(key);
    return found == store.made.end() ? std::string_view() : std::string_view(found->second);
}

void KeepRow(std::string key, std::string bytes) {
    DeclarationStore& store = Store();
    std::lock_guard lock(store.mutex);
    if (store.made.size() < MaxMadeRows) store.made.emplace(std::move(key), std::move(bytes));
}

void appendU32(std::string& out, uint32_t v) {
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    out.append(bytes, 4);
}

uint32_t readU32(std::string_view in, size_t at) {
    uint32_t v;
    std::memcpy(&v, in.data() + at, 4);
    return v;
}

void setValue(TPSConstant& constant, const TPSFixedValue& value) {
    if (value.ValueKind == TPSFixedValue::Text)
        constant.SetStringValue(value.TextValue);
    else
        constant.SetIntegerValue(value.IntegerValue);
}

}  // namespace

void InstallReadyDeclarations(std::span<const TPSReadyDeclarations> ready) {
    DeclarationStore& store = Store();
    std::lock_guard lock(store.mutex);
    store.ready.insert(store.ready.end(), ready.begin(), ready.end());
}

std::vector<TPSMadeDeclarations> MadeDeclarations() {
    DeclarationStore& store = Store();
    std::lock_guard lock(store.mutex);
    std::vector<TPSMadeDeclarations> made;
    for (const auto& [key, bytes] : store.made) made.push_back({key, bytes});
    return made;
}

// ------------------------------------------------------------ the compiler

void TPSPascalCompiler::DeclareFixed(const TPSFixedDeclarations& group, std::vector<TPSFixedValue> values) {
    if (!Model) throw EPSCompilerException(TPSCompilerText::rps_onuseeventonly);
    // Only the first group of a row may find declarations before it (it
    // cannot when the compile made them: the row opened on an empty model).
    if (fixedRowOpen_ && fixedPending_.empty() && !Model->DeclarationListsEmpty()) fixedRowOpen_ = false;
    if (fixedRowOpen_) {
        fixedRowKey_.append(group.Name);
        fixedRowKey_.push_back('\n');
        fixedPending_.push_back({&group, std::move(values)});
        return;
    }
    settleIfPending();
    const FixedGroupCall call{&group, std::move(values)};
    declareFromTexts(call, 0);
}

void TPSPascalCompiler::declareFromTexts(const FixedGroupCall& call, uint32_t groupIndex) {
    struct Declaring {
        TPSPascalCompiler& c;
        const FixedGroupCall* saved;
        uint32_t savedIndex;
        ~Declaring() {
            c.fixedDeclaring_ = saved;
            c.fixedDeclaringIndex_ = savedIndex;
        }
    } declaring{*this, fixedDeclaring_, fixedDeclaringIndex_};
    fixedDeclaring_ = &call;
    fixedDeclaringIndex_ = groupIndex;
    ++fixedFromTexts_;
    call.Group->Declare(*this);
}

TPSConstant* TPSPascalCompiler::DeclareValueConstant(std::string_view name, std::string_view typeName, uint32_t slot) {
    if (!fixedDeclaring_ || slot >= fixedDeclaring_->Values.size())
        throw std::logic_error("a constant of a value is declared only by a fixed group that has the value");
    TPSConstant* constant = DeclareConstant(name, typeName);
    setValue(*constant, fixedDeclaring_->Values[slot]);
    if (fixedRecording_)
        fixedRecording_->push_back({uint32_t(Model->ConstantList.size() - 1), fixedDeclaringIndex_, slot});
    return constant;
}

void TPSPascalCompiler::SettleDeclarations() {
    if (fixedPending_.empty()) return;
    const std::vector<FixedGroupCall> row = std::move(fixedPending_);
    fixedPending_.clear();
    std::string key = std::move(fixedRowKey_);
    fixedRowKey_.clear();
    fixedRowOpen_ = false;  // the model is about to be used

    // The model an earlier compile of the row left, rolled back to it. It
    // may come from another compiler: it reports through this one now.
    if (std::unique_ptr<RowModel> kept = borrowKeptModel(key)) {
        TPSCompileModel& model = *kept->Model;
        model.ProcList = std::move(Model->ProcList);
        model.HeadingParser = std::move(Model->HeadingParser);
        model.Messages = Model->Messages;
        model.Parser = Model->Parser;
        Model = std::move(kept->Model);
        rowModel_ = std::move(kept);
        rowModel_->Keep = false;
        setRowValues(rowModel_->Places, row);
#ifdef QM_CHECKED_BUILD
        // The rollback leaves the values of this compile, which may differ
        // from those of the compile that took the snapshot.
        try {
            std::string snapshot;
            if (WriteDeclarationSnapshot(*Model, snapshot)) rowModel_->Snapshot = std::move(snapshot);
            else rowModel_.reset();
        } catch (const std::bad_alloc&) {
            rowModel_.reset();  // not kept
        }
#endif
        return;
    }

    std::vector<ValueConstantPlace> places;
    if (const std::string_view bytes = FindRow(key); !bytes.empty() && readFixedRow(bytes, places)) {
        setRowValues(places, row);
        takeRowCheckpoint(std::move(key), std::move(places));
        return;
    }

    // From the texts, noting what a snapshot of the row must know besides
    // the declarations. A row that did more than declare (a procedure, a
    // message, debug information) is not kept.
    const size_t procs = Model->ProcList.size();
    const uint32_t messages = MessageList.GetMessageCount();
    const size_t debug = DebugOutput.size();
    struct Recording {
        TPSPascalCompiler& c;
        ~Recording() { c.fixedRecording_ = nullptr; }
    } recording{*this};
    fixedRecording_ = &places;
    for (uint32_t i = 0; i < row.size(); ++i) declareFromTexts(row[i], i);
    fixedRecording_ = nullptr;
    if (Model->ProcList.size() != procs || MessageList.GetMessageCount() != messages || DebugOutput.size() != debug)
        return;
    std::string snapshot;
    if (!WriteDeclarationSnapshot(*Model, snapshot)) return;
    std::string bytes;
    appendU32(bytes, uint32_t(places.size()));
    for (const ValueConstantPlace& p : places) {
        appendU32(bytes, p.ConstantIndex);
        appendU32(bytes, p.GroupIndex);
        appendU32(bytes, p.Slot);
    }
    bytes += snapshot;
    KeepRow(key, std::move(bytes));
    takeRowCheckpoint(std::move(key), std::move(places));
}

void TPSPascalCompiler::setRowValues(const std::vector<ValueConstantPlace>& places,
                                     const std::vector<FixedGroupCall>& row) {
    for (const ValueConstantPlace& p : places) {
        if (p.GroupIndex >= row.size() || p.Slot >= row[p.GroupIndex].Values.size() ||
            p.ConstantIndex >= Model->ConstantList.size())
            throw std::logic_error("the values given with a fixed group do not fit the group");
        setValue(*Model->ConstantList[p.ConstantIndex], row[p.GroupIndex].Values[p.Slot]);
    }
}

void TPSPascalCompiler::takeRowCheckpoint(std::string key, std::vector<ValueConstantPlace> places) {
    auto state = std::make_unique<RowModel>();
    try {
        if (!Model->TakeCheckpoint(state->Checkpoint)) return;
#ifdef QM_CHECKED_BUILD
        if (!WriteDeclarationSnapshot(*Model, state->Snapshot)) return;
#endif
    } catch (const std::bad_alloc&) {
        return;  // the next compile reads or declares the row again
    }
    state->Key = std::move(key);
    state->Places = std::move(places);
    rowModel_ = std::move(state);
}

void TPSPascalCompiler::keepRowModel() noexcept {
    std::unique_ptr<RowModel> state = std::move(rowModel_);
    if (!state || !state->Keep || !Model || !ReuseFixedDeclarations) return;
    Model->RollBack(state->Checkpoint);
#ifdef QM_CHECKED_BUILD
    // What the compile changed in the row's declarations and the rollback
    // left would be seen by the next compile.
    try {
        std::string again;
        if (!WriteDeclarationSnapshot(*Model, again) || again != state->Snapshot) {
            std::fprintf(stderr, "quillmark: a compile changed the fixed declarations in a way the rollback misses\n");
            std::abort();
        }
    } catch (const std::bad_alloc&) {
        return;  // not kept
    }
#endif
    state->Model = std::move(Model);
    returnKeptModel(std::move(state));
}

namespace {
// A model is kept for every row a process declares (rows are few: a
// host's are the same in every compile), up to this many.
constexpr size_t MaxKeptModels = 16;
}  // namespace

// The kept models live as long as the process and are never freed: what
// ends with the process needs no freeing, and freeing a model at exit cost
// as much as reading it.
struct TPSPascalCompiler::KeptModels {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<RowModel>, std::less<>> rows;
};

TPSPascalCompiler::KeptModels& TPSPascalCompiler::keptModels() {
    static KeptModels* const kept = new KeptModels;
    return *kept;
}

std::unique_ptr<TPSPascalCompiler::RowModel> TPSPascalCompiler::borrowKeptModel(std::string_view key) {
    KeptModels& kept = keptModels();
    std::lock_guard lock(kept.mutex);
    auto found = kept.rows.find(key);
    return found == kept.rows.end() ? nullptr : std::move(found->second);
}

void TPSPascalCompiler::returnKeptModel(std::unique_ptr<RowModel> model) noexcept {
    KeptModels& kept = keptModels();
    std::lock_guard lock(kept.mutex);
    auto found = kept.rows.find(model->Key);
    if (found != kept.rows.end()) {
        // Another compile of the row may have returned one meanwhile.
        if (!found->second) found->second = std::move(model);
        return;
    }
    if (kept.rows.size() >= MaxKeptModels) return;
    try {
        kept.rows.emplace(model->Key, std::move(model));
    } catch (const std::bad_alloc&) {
        // Not kept: freed here.
    }
}

void TPSPascalCompiler::settleAtUsesEnd() {
    const bool pending = !fixedPending_.empty();
    SettleDeclarations();
    // The uses callback of the compile's first unit declared nothing but
    // the row: the model is the row's until the compile ends.
    if (pending && usesCalls_ == 1 && rowModel_) rowModel_->Keep = true;
}

bool TPSPascalCompiler::readFixedRow(std::string_view bytes, std::vector<ValueConstantPlace>& places) {
    if (bytes.size() < 4) return false;
    const uint32_t count = readU32(bytes, 0);
    if (count > (bytes.size() - 4) / 12) return false;
    places.clear();
    for (uint32_t i = 0; i < count; ++i)
        places.push_back({readU32(bytes, 4 + 12 * i), readU32(bytes, 8 + 12 * i), readU32(bytes, 12 + 12 * i)});
    return ReadDeclarationSnapshot(bytes.substr(4 + size_t(count) * 12), *Model);
}
