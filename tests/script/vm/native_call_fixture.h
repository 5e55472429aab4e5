// Calls native routine handlers the way the execution loop does: the
// parameters pushed from the last to the first (a var parameter as a
// pointer item to its variable), then the result slot; the handler bound
// to a routine record as the loader binds it (by name, with the
// parameter-mode text as its declaration); a false result without a
// recorded error recorded as erCouldNotCallProc and an exception recorded
// as the engine's error.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "script/vm/executer.h"
#include "script/vm/native_binding.h"
#include "script/vm/value_storage.h"
#include "script/vm/variant.h"
#include "type_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class NativeCallFixture {
public:
    // One parameter: how to push it and whether it is a var parameter.
    struct Param {
        std::function<void(NativeCallFixture&)> push;
        bool isVar = false;
    };

    NativeCallFixture() {
        S8 = types.Base(BaseTypeS8);
        U8 = types.Base(BaseTypeU8);
        U16 = types.Base(BaseTypeU16);
        S32 = types.Base(BaseTypeS32);
        U32 = types.Base(BaseTypeU32);
        S64 = types.Base(BaseTypeS64);
        Char = types.Base(BaseTypeAChar);
        WChar = types.Base(BaseTypeWChar);
        Single = types.Base(BaseTypeSingle);
        Double = types.Base(BaseTypeDouble);
        Extended = types.Base(BaseTypeExtended);
        Currency = types.Base(BaseTypeCurrency);
        String = types.Base(BaseTypeAString);
        WString = types.Base(BaseTypeWString);
        PChar = types.Base(BaseTypePChar);
        Var = types.Base(BaseTypeVariant);
        Class = types.Base(BaseTypeClass);
        Intf = types.Base(BaseTypeInterface);
        Pointer = types.Base(BaseTypePointer);
        ProcPtr = types.Base(BaseTypeProcPtr);
    }
    ~NativeCallFixture() {
        exec.RunStack().ClearItems();
        for (size_t i = vars_.size(); i-- > 0;) DestroyHeapVariant(vars_[i]);
    }

    // ---- variables (live until the fixture goes) ----
    PPSVariant NewVar(TPSTypeRec* type) {
        vars_.push_back(CreateHeapVariant(type));
        return vars_.back();
    }
    PPSVariant StrVar(std::string_view text) {
        PPSVariant v = NewVar(String);
        StoreValue<StrHandle>(ItemData(v), StrCreate(text));
        return v;
    }
    PPSVariant IntVar(int32_t value) {
        PPSVariant v = NewVar(S32);
        StoreValue(ItemData(v), value);
        return v;
    }
    static std::string StrOf(PPSVariant v) { return std::string(StrView(LoadValue<StrHandle>(ItemData(v)))); }
    static int32_t IntOf(PPSVariant v) { return ReadInt32Value(ItemData(v), v->FType); }

    // ---- parameters ----
    Param Typed(TPSTypeRec* type, std::function<void(uint8_t*)> set) {
        return {[type, set](NativeCallFixture& f) { set(ItemData(f.exec.RunStack().PushValue(type))); }};
    }
    Param Int(int32_t v) {
        return Typed(S32, [v](uint8_t* d) { StoreValue(d, v); });
    }
    Param Int64(int64_t v) {
        return Typed(S64, [v](uint8_t* d) { StoreValue(d, v); });
    }
    Param Float(long double v) {
        return Typed(Extended, [v](uint8_t* d) { StoreExtended(d, v); });
    }
    Param Chr(char c) {
        return Typed(Char, [c](uint8_t* d) { StoreValue(d, c); });
    }
    Param Str(std::string text) {
        return Typed(String, [text](uint8_t* d) { StoreValue<StrHandle>(d, StrCreate(text)); });
    }
    // The value of an existing variable, copied as the caller copies a value parameter.
    Param CopyOf(PPSVariant variable) {
        return {[variable](NativeCallFixture& f) {
            PPSVariant item = f.exec.RunStack().PushValue(variable->FType);
            CopyValue(nullptr, ItemData(item), ItemData(variable), variable->FType, variable->FType);
        }};
    }
    // A var parameter: a pointer item to the variable.
    Param Ref(PPSVariant variable) {
        return {[variable](NativeCallFixture& f) {
                    PPSVariant item = f.exec.RunStack().PushValue(f.Pointer);
                    SetPointerTarget(item, ItemData(variable), variable->FType);
                },
                true};
    }

    // ---- calls ----
    // Binds a routine record to the named routine and calls it with the
    // parameters (first to last) and a result slot of resultType (nullptr:
    // a procedure). The mode text is derived from the parameters unless
    // given. Returns the handler's success; the result item stays on the
    // stack until the next call.
    bool Call(std::string_view name, TPSTypeRec* resultType, const std::vector<Param>& params,
              const std::string* modeText = nullptr) {
        prepare(resultType, params);
        rec_ = std::make_unique<TPSExternalProcRec>(&exec);
        rec_->Name = std::string(name);
        rec_->Decl = modeText ? *modeText : modes(resultType, params);
        if (!exec.ResolveImport(rec_->Name, *rec_)) {
            ADD_FAILURE() << "no routine " << name;
            return false;
        }
        return invoke(*rec_);
    }
    // The same with a handler made here (not registered by name).
    bool CallHandler(TPSProcPtr handler, TPSTypeRec* resultType, const std::vector<Param>& params,
                     TPSCallingConvention convention = cdRegister, const std::string* modeText = nullptr) {
        prepare(resultType, params);
        rec_ = std::make_unique<TPSExternalProcRec>(&exec);
        rec_->Name = "TESTROUTINE";
        rec_->Decl = modeText ? *modeText : modes(resultType, params);
        rec_->ProcPtr = std::move(handler);
        rec_->CallingConvention = convention;
        return invoke(*rec_);
    }

    PPSVariant Result() const { return result_; }
    TPSError Error() const { return exec.ExceptionCode(); }
    const std::string& ErrorParam() const { return exec.ExceptionString(); }
    void ClearError() { exec.RecordException(NoErrorProc, 0, ErNoError, std::string(), nullptr); }

    static std::string modes(TPSTypeRec* resultType, const std::vector<Param>& params) {
        std::string m(1, resultType ? '\1' : '\0');
        for (const Param& p : params) m += p.isVar ? '\1' : '\0';
        return m;
    }

    TPSExec exec;
    TypeBuilder types;
    TPSTypeRec *S8, *U8, *U16, *S32, *U32, *S64, *Char, *WChar, *Single, *Double, *Extended, *Currency, *String,
        *WString, *PChar, *Var, *Class, *Intf, *Pointer, *ProcPtr;

private:
    void prepare(TPSTypeRec* resultType, const std::vector<Param>& params) {
        exec.RunStack().ClearItems();
        ClearError();
        for (size_t i = params.size(); i-- > 0;) params[i].push(*this);
        result_ = resultType ? exec.RunStack().PushValue(resultType) : nullptr;
    }
    bool invoke(TPSExternalProcRec& rec) {
        bool ok = false;
        try {
            ok = rec.ProcPtr(exec, rec, exec.GlobalVars(), exec.RunStack());
        } catch (...) {
            RecordNativeException(&exec, std::current_exception());
            return false;
        }
        if (!ok && exec.ExceptionCode() == ErNoError) exec.ReportRuntimeErrorText(erCouldNotCallProc, std::string());
        return ok;
    }

    std::vector<PPSVariant> vars_;
    std::unique_ptr<TPSExternalProcRec> rec_;
    PPSVariant result_ = nullptr;
};
