/*
 * Runs C++ callables bound as script routines and checks how values cross between them and the
 * script's run stack. For a call, the items on the stack and the declared mode text are held
 * against the C++ signature; if they agree, the parameters are read, the callable runs, and var
 * parameters and the result are written afterwards. A refusal before the callable shows up as an
 * untouched call counter or target. The later tests cover routines found by name, arrays, objects
 * passed as Self, handlers reached by token, and the frame reader that finds parameter positions.
 */
#include "script/vm/native_binding.h"

#include "native_call_fixture.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

using namespace std::literals;
using Param = NativeCallFixture::Param;

namespace {

// ---- value references ------------------------------------------------------------------

TEST(ValueRefs, ItemsFieldsAndElements) {
    // References are plain address and type pairs. An invalid step answers with a null address
    // instead of raising an error, so callers have to test Dta before reading through it.
    NativeCallFixture f;
    TPSTypeRec* rec = f.types.Record({f.U8, f.S32, f.U16});
    PPSVariant r = f.NewVar(rec);
    PPSVariant p = f.exec.RunStack().PushValue(f.Pointer);
    // The pointer item is aimed at the record's bytes, so the reference taken from it below has to
    // carry the record's address and type, not those of the pointer.
    SetPointerTarget(p, ItemData(r), rec);

    TPSVariantIFC ref = ValueRefOfItem(p, true);  // a pointer item reaches its target
    EXPECT_EQ(ref.Dta, ItemData(r));
    EXPECT_EQ(ref.aType, rec);
    EXPECT_TRUE(ref.VarParam);
    TPSVariantIFC field = FieldRef(ref, 2);
    // Fields are packed without padding: the U8 takes byte 0 and the S32 bytes 1 to 4, so the U16
    // starts at byte 5.
    EXPECT_EQ(field.Dta, ItemData(r) + 5);
    EXPECT_EQ(field.aType, f.U16);
    // Valid field indexes are 0 to 2 here. Index 3 is past the end, and the next check asks for a
    // field of a U16, which has none; both give null.
    EXPECT_EQ(FieldRef(ref, 3).Dta, nullptr);
    EXPECT_EQ(FieldRef(field, 0).Dta, nullptr);
    EXPECT_EQ(ValueRefOfItem(nullptr, false).Dta, nullptr);

    TPSTypeRec* stat = f.types.StaticArray(f.U16, 4);
    PPSVariant s = f.NewVar(stat);
    TPSVariantIFC sref = NewTPSVariantIFC(s, false);
    EXPECT_EQ(ArrayRefLength(sref), 4u);
    // Static array elements lie inside the variable itself, so element 3 of a U16 array is 3 * 2 =
    // 6 bytes in, and index 4 equals the length and is refused.
    EXPECT_EQ(ElementRef(sref, 3).Dta, ItemData(s) + 6);
    EXPECT_EQ(ElementRef(sref, 4).Dta, nullptr);

    TPSTypeRec* dyn = f.types.DynArray(f.S32);
    PPSVariant d = f.NewVar(dyn);
    TPSVariantIFC dref = NewTPSVariantIFC(d, false);
    EXPECT_EQ(ElementRef(dref, 0).Dta, nullptr);  // empty array
    ResizeDynArray(ItemData(d), dyn, 2);
    // A dynamic array variable holds only a handle. The handle is loaded after the resize because
    // the elements live in the block it names, with the second S32 4 bytes in.
    EXPECT_EQ(ElementRef(dref, 1).Dta, DynArrData(LoadValue<DynArrHandle>(ItemData(d))) + 4);
    EXPECT_FALSE(IsOpenArrayType(dyn));
    // The export name decides here: the same type record answers false before it is set and true
    // after.
    dyn->SetExportName("!OPENARRAYOFLONGINT");
    EXPECT_TRUE(IsOpenArrayType(dyn));
    f.exec.RunStack().ClearItems();
}

// ---- typed routines ----------------------------------------------------------------------

TEST(BindNative, ValueParametersAreReadByTheirCppTypes) {
    // The counts are taken before the fixture exists and compared after the inner block has
    // destroyed it, so everything the fixture still owns is released by then. Comparing inside the
    // block would count live variables as a difference.
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        std::string seen;
        // The signature given to BindNative selects how each stack item is read; the lambda only
        // receives the converted values.
        auto handler = BindNative<HString(uint8_t, int64_t, double, char, bool, std::string_view, const HString&)>(
            [&](uint8_t b, int64_t i, double d, char c, bool flag, std::string_view v, const HString& h) {
                seen = std::to_string(b) + "|" + std::to_string(i) + "|" + std::to_string(d) + "|" + c + "|" +
                       (flag ? "T" : "F") + "|" + std::string(v) + "|" + h.str();
                return HString("done");
            });
        // The items are integers where the signature asks for other types, so conversion shows:
        // 300 keeps its low byte, 300 - 256 = 44, the 2 becomes the double 2.0, and the nonzero 5
        // becomes true.
        ASSERT_TRUE(f.CallHandler(handler, f.String,
                                  {f.Int(300), f.Int(-7), f.Int(2), f.Chr('x'), f.Int(5), f.Str("view"), f.Str("h")}));
        EXPECT_EQ(seen, "44|-7|2.000000|x|T|view|h");
        EXPECT_EQ(NativeCallFixture::StrOf(f.Result()), "done");
        // A count of one means the result slot is the sole owner of the string and no temporary
        // from the call still holds a reference.
        EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(ItemData(f.Result()))), 1u);
    }
    live.ExpectUnchanged();
}

// The slot's script type may differ from the C++ return type. The value is converted on the way
// in, so an int32_t can land in an Extended and a std::string in a Variant.
TEST(BindNative, ResultsAreStoredThroughTheTypedWrites) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        ASSERT_TRUE(f.CallHandler(BindNative<int32_t()>([] { return -3; }), f.Extended, {}));
        EXPECT_EQ(LoadExtended(ItemData(f.Result())), -3.0L);
        ASSERT_TRUE(f.CallHandler(BindNative<std::string()>([] { return "abc"s; }), f.Var, {}));
        EXPECT_EQ(VariantAt(ItemData(f.Result())).ToString().str(), "abc");
        // The conversion also runs the other way: a variant holding 12 is unpacked into the S32
        // slot as a plain integer.
        ASSERT_TRUE(f.CallHandler(BindNative<Variant()>([] { return Variant::FromInteger(12); }), f.S32, {}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 12);
        ASSERT_TRUE(f.CallHandler(BindNative<std::u16string()>([] { return u"w"s; }), f.WString, {}));
        EXPECT_EQ(WStrToStd(LoadValue<WStrHandle>(ItemData(f.Result()))), u"w");
        ASSERT_TRUE(f.CallHandler(BindNative<bool()>([] { return true; }), f.U8, {}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 1);

        // A result the slot cannot take is a type mismatch, raised to the caller.
        EXPECT_FALSE(f.CallHandler(BindNative<HString()>([] { return HString("x"); }), f.S32, {}));
        EXPECT_EQ(f.Error(), erException);
        EXPECT_EQ(f.ErrorParam(), "Type Mismatch");
        // A variant result converts by the variant's rules, raising their errors.
        EXPECT_FALSE(f.CallHandler(BindNative<Variant()>([] { return Variant::FromString("x"); }), f.S32, {}));
        EXPECT_EQ(f.Error(), erException);
        // A class slot takes no integer from a variant, so this is reported as a mismatch of
        // types, not as a failed conversion of the value.
        EXPECT_FALSE(f.CallHandler(BindNative<Variant()>([] { return Variant::FromInteger(1); }), f.Class, {}));
        EXPECT_EQ(f.ErrorParam(), "Type Mismatch");
    }
    live.ExpectUnchanged();
}

// Each reference parameter is a C++ object filled from the script variable and stored back after
// the callable returns, which lets the C++ type and the script storage have different layouts.
TEST(BindNative, VarParametersAreWrittenBack) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        PPSVariant i = f.IntVar(4);
        PPSVariant s = f.StrVar("ab");
        PPSVariant d = f.NewVar(f.Double);
        PPSVariant v = f.NewVar(f.Var);
        PPSVariant w = f.NewVar(f.U16);
        auto handler = BindNative<void(int32_t&, HString&, double&, Variant&, uint16_t&, int32_t)>(
            [](int32_t& a, HString& b, double& c, Variant& e, uint16_t& g, int32_t add) {
                a += add;
                b.MutableData()[0] = 'X';
                c = 0.5;
                e = Variant::FromString("var");
                g = 65535;
            });
        // Five references and one plain value are passed, so writing back has to skip the last
        // parameter. The first variable ends as 4 + 10 = 14.
        ASSERT_TRUE(f.CallHandler(handler, nullptr, {f.Ref(i), f.Ref(s), f.Ref(d), f.Ref(v), f.Ref(w), f.Int(10)}));
        EXPECT_EQ(NativeCallFixture::IntOf(i), 14);
        EXPECT_EQ(NativeCallFixture::StrOf(s), "Xb");
        // The changed string must end with the variable as its only holder; a higher count would
        // mean the parameter's copy was not released.
        EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(ItemData(s))), 1u);
        EXPECT_EQ(LoadValue<double>(ItemData(d)), 0.5);
        EXPECT_EQ(VariantAt(ItemData(v)).ToString().str(), "var");
        EXPECT_EQ(LoadValue<uint16_t>(ItemData(w)), 65535);

        // A var string shared with another holder: only the variable changes.
        PPSVariant other = f.NewVar(f.String);
        StrHandle shared = LoadValue<StrHandle>(ItemData(s));
        // The second variable needs a reference of its own before the handle is stored in it,
        // since both variables release the string when they are destroyed.
        StrAddRef(shared);
        StoreValue(ItemData(other), shared);
        auto append = BindNative<void(std::string&)>([](std::string& t) { t += "!"; });
        ASSERT_TRUE(f.CallHandler(append, nullptr, {f.Ref(s)}));
        EXPECT_EQ(NativeCallFixture::StrOf(s), "Xb!");
        EXPECT_EQ(NativeCallFixture::StrOf(other), "Xb");
    }
    live.ExpectUnchanged();
}

TEST(BindNative, AnExceptionWritesNothingBackAndLeaksNothing) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        PPSVariant s = f.StrVar("keep");
        // The callable changes its var parameter before it throws. The script variable still reads
        // "keep" because storing back happens only after a normal return, and for the same reason
        // the result stays empty.
        auto handler = BindNative<HString(HString&, HString)>([](HString& t, HString) -> HString {
            t = HString("changed");
            throw EConvertError("bad input");
        });
        EXPECT_FALSE(f.CallHandler(handler, f.String, {f.Ref(s), f.Str("arg")}));
        EXPECT_EQ(f.Error(), erException);
        EXPECT_EQ(f.ErrorParam(), "bad input");
        EXPECT_EQ(NativeCallFixture::StrOf(s), "keep");
        EXPECT_EQ(NativeCallFixture::StrOf(f.Result()), "");

        // The exception's class picks the error code: a division by zero gets its own code, while
        // the conversion error above is reported as erException with its message as the parameter.
        EXPECT_FALSE(f.CallHandler(BindNative<void()>([] { throw EDivByZero("x"); }), nullptr, {}));
        EXPECT_EQ(f.Error(), ErDivideByZero);
    }
    live.ExpectUnchanged();
}

// When a script handler takes the error, the stack is cut back while the callable is still
// running. Its var targets and result slot may then be gone, so nothing may be written after it
// returns.
TEST(BindNative, AnErrorTakenByAScriptHandlerLeavesThePoppedFrameAlone) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        TPSInternalProcRec handlerProc(&f.exec);
        // Eight bytes of code make the handler's position 4 a valid place inside the procedure.
        handlerProc.Code = std::string(8, '\0');
        auto handlerRecord = std::make_unique<TPSExceptionHandler>();
        handlerRecord->Proc = &handlerProc;
        handlerRecord->StackCount = 0;  // the try statement began before the call's items
        handlerRecord->ExceptPos = 4;
        f.exec.ExceptionHandlers().push_back(std::move(handlerRecord));
        PPSVariant s = f.StrVar("keep");
        // The executer comes first in the lambda though the signature does not list it, and the
        // lambda goes on to return a value normally after reporting the error.
        auto failing = BindNative<HString(std::string&)>([](TPSExec& exec, std::string& t) {
            t = "changed";
            exec.ReportRuntimeErrorText(erCustomError, "failed");
            return HString("result");
        });
        // The call counts as successful because the error was handled. The empty stack and
        // position 4 show that the unwinding took place, and "keep" shows that the changed string
        // was dropped.
        EXPECT_TRUE(f.CallHandler(failing, f.String, {f.Ref(s)}));
        EXPECT_EQ(f.Error(), erCustomError);
        EXPECT_EQ(f.exec.RunStack().Count(), 0u);
        EXPECT_EQ(f.exec.CurrentPosition(), 4u);
        EXPECT_EQ(NativeCallFixture::StrOf(s), "keep");
        // The handler record holds a bare pointer to handlerProc, a local that is destroyed before
        // the fixture, so the record has to go first.
        f.exec.ExceptionHandlers().clear();
    }
    live.ExpectUnchanged();
}

TEST(BindNative, TheExecuterIsGivenToCallablesThatTakeIt) {
    NativeCallFixture f;
    TPSExec* seen = nullptr;
    // The extra leading parameter is filled in by the binding and takes no stack item: the script
    // passes only 21.
    auto handler = BindNative<int32_t(int32_t)>([&](TPSExec& exec, int32_t x) {
        seen = &exec;
        return x * 2;
    });
    ASSERT_TRUE(f.CallHandler(handler, f.S32, {f.Int(21)}));
    EXPECT_EQ(seen, &f.exec);
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 42);
}

// ---- checks before the call ------------------------------------------------------------------

TEST(BindNative, ADeclarationOtherThanTheSignatureIsRefusedWithoutCalling) {
    NativeCallFixture f;
    int calls = 0;
    auto handler = BindNative<int32_t(int32_t, int32_t&)>([&](int32_t, int32_t&) { return ++calls; });
    PPSVariant v = f.IntVar(1);
    // The first byte of a mode text tells whether there is a result, and each further byte is 0
    // for a value or 1 for a var parameter, so this signature needs 1, 0, 1. The s suffix is
    // required, since a plain literal would end at its first zero byte.
    const std::string cases[] = {
        "\1\0\0"s,      // second parameter by value
        "\0\0\1"s,      // no result
        "\1\0"s,        // a parameter missing
        "\1\0\1\0"s,    // one too many
        ""s,            // no declaration at all
        "\1\0\2"s,      // not a mode text
    };
    for (const std::string& modes : cases) {
        // The same two arguments are pushed for every case, so the mode text alone causes the
        // refusal.
        EXPECT_FALSE(f.CallHandler(handler, f.S32, {f.Int(1), f.Ref(v)}, cdRegister, &modes));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
        EXPECT_EQ(f.ErrorParam(), "TESTROUTINE: declared differently from its native binding");
    }
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(f.CallHandler(handler, f.S32, {f.Int(1), f.Ref(v)}));
    EXPECT_EQ(calls, 1);
}

TEST(BindNative, TooFewStackItemsAreRefused) {
    NativeCallFixture f;
    int calls = 0;
    auto handler = BindNative<void(int32_t, int32_t)>([&](int32_t, int32_t) { ++calls; });
    // This text matches the signature, with no result and two values, so the refusal comes from
    // the stack holding one item instead of two.
    std::string modes = "\0\0\0"s;
    EXPECT_FALSE(f.CallHandler(handler, nullptr, {f.Int(1)}, cdRegister, &modes));
    EXPECT_EQ(f.Error(), erCouldNotCallProc);
    EXPECT_EQ(calls, 0);
}

TEST(BindNative, MarshallingRulesOnArguments) {
    NativeCallFixture f;
    int calls = 0;
    auto anyValue = BindNative<void(NativeValueRef)>([&](NativeValueRef) { ++calls; });
    auto anyVar = BindNative<void(NativeVarRef)>([&](NativeVarRef) { ++calls; });
    struct Case { TPSTypeRec* type; bool byValue; bool byRef; };
    // Each row tells whether the type may be passed by value and by reference. The callables
    // accept a reference to anything, so a refusal comes from the marshalling rules and not from a
    // conversion.
    const Case cases[] = {
        {f.S32, true, true},       {f.String, true, true},   {f.Var, true, true},    {f.Class, true, true},
        {f.PChar, true, false},    {f.ProcPtr, true, false}, {f.Currency, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type->BaseType));
        calls = 0;
        EXPECT_EQ(f.CallHandler(anyValue, nullptr, {f.Typed(c.type, [](uint8_t*) {})}), c.byValue);
        PPSVariant var = f.NewVar(c.type);
        EXPECT_EQ(f.CallHandler(anyVar, nullptr, {f.Ref(var)}), c.byRef);
        // The counter adds up both attempts: an S32 gives 2, while a PChar gives 1 because only
        // its by-value call gets through.
        EXPECT_EQ(calls, int(c.byValue) + int(c.byRef));
        if (!c.byRef) {
            EXPECT_EQ(f.Error(), erCouldNotCallProc);
        }
    }
    // A pointer without a target gives no value to pass.
    EXPECT_FALSE(f.CallHandler(anyValue, nullptr, {f.Typed(f.Pointer, [](uint8_t*) {})}));
    // A pointer to a pointer is followed to the value.
    PPSVariant target = f.IntVar(99);
    PPSVariant inner = f.NewVar(f.Pointer);
    // The item pushed below points to inner, which itself points to target, so two steps lead to
    // the 99.
    SetPointerTarget(inner, ItemData(target), f.S32);
    int32_t seen = 0;
    auto readInt = BindNative<void(int32_t)>([&](int32_t x) { seen = x; });
    // The mode text is given by hand because the parameter is declared by value although the item
    // pushed for it is a reference.
    const std::string byValue = "\0\0"s;
    ASSERT_TRUE(f.CallHandler(readInt, nullptr, {f.Ref(inner)}, cdStdCall, &byValue));
    EXPECT_EQ(seen, 99);
}

TEST(BindNative, ResultKindsByCallingConvention) {
    NativeCallFixture f;
    TPSTypeRec* dyn = f.types.DynArray(f.S32);
    TPSTypeRec* stat = f.types.StaticArray(f.S32, 2);
    TPSTypeRec* set = f.types.Set(8);
    struct Case { TPSTypeRec* type; bool reg, pascal, cdecl_, stdcall, safecall; };
    const Case cases[] = {
        {f.S32, true, true, true, true, true},      {f.String, true, true, true, true, true},
        {f.PChar, true, true, true, true, false},   {dyn, true, false, true, true, true},
        {f.WString, true, false, true, true, true}, {f.Currency, true, false, false, false, true},
        {set, true, false, false, false, true},     {stat, true, false, false, false, true},
        {f.ProcPtr, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The loop uses the convention's number as the index here, so the flags must stay in the
        // numeric order of the conventions, ending with cdSafeCall.
        const bool expected[] = {c.reg, c.pascal, c.cdecl_, c.stdcall, c.safecall};
        for (uint8_t cc = 0; cc <= cdSafeCall; ++cc) {
            SCOPED_TRACE(std::to_string(c.type->BaseType) + " under " + std::to_string(cc));
            PPSVariant r = f.NewVar(c.type);
            EXPECT_EQ(NativeResultAllowed(NewTPSVariantIFC(r, true), TPSCallingConvention(cc)), expected[cc]);
        }
    }
    // Through a bound routine: a refused result calls nothing.
    int calls = 0;
    auto counted = BindNative<int32_t()>([&] { return ++calls; });
    // Currency is allowed as a result under cdRegister but not under cdStdCall, so the same
    // routine is refused here and runs below. The callable counts its calls, which shows that the
    // check comes before it.
    EXPECT_FALSE(f.CallHandler(counted, f.Currency, {}, cdStdCall));
    EXPECT_FALSE(f.CallHandler(counted, f.S32, {}, TPSCallingConvention(9)));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(f.CallHandler(counted, f.Currency, {}, cdRegister));
    EXPECT_EQ(calls, 1);
}

// ---- registration --------------------------------------------------------------------------------

TEST(RegisterNativeRoutine, ConventionsTheEngineCannotCallRegisterNothing) {
    NativeCallFixture f;
    // A refused convention gives null and leaves no entry under the name. Result types are still
    // judged for cdSafeCall in the test above, but a routine cannot be registered with it.
    EXPECT_EQ(RegisterNativeRoutine<void()>(f.exec, "Safe", [] {}, cdSafeCall), nullptr);
    EXPECT_EQ(f.exec.LookupNamedProc("SAFE"), nullptr);
    EXPECT_EQ(RegisterNativeRoutine<void()>(f.exec, "Odd", [] {}, TPSCallingConvention(7)), nullptr);

    TPSNamedProc* first = RegisterNativeRoutine<int32_t(int32_t)>(f.exec, "Twice", [](int32_t x) { return 2 * x; });
    // Both registrations succeed although the names differ only in case, and lookup uses the
    // upper-case form. The call with 5 gives 15 and not 10, so it reaches the second routine.
    TPSNamedProc* second =
        RegisterNativeRoutine<int32_t(int32_t)>(f.exec, "twice", [](int32_t x) { return 3 * x; }, cdStdCall);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(f.exec.LookupNamedProc("TWICE"), second);  // the newest wins
    ASSERT_TRUE(f.Call("TWICE", f.S32, {f.Int(5)}));
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 15);
}

// ---- open arrays --------------------------------------------------------------------------------------

TEST(BindNative, OpenArraysFromDynamicAndStaticArrays) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        TPSTypeRec* open = f.types.DynArray(f.S32);
        open->SetExportName("!OPENARRAYOFLONGINT");
        TPSTypeRec* stat = f.types.StaticArray(f.S32, 3);
        // One handler serves both storage forms: the elements of a dynamic array sit behind a
        // handle, those of a static array in the item itself, and the callable sees the same size
        // and index access for both.
        auto sum = BindNative<int32_t(const OpenArray<int32_t>&)>([](const OpenArray<int32_t>& a) {
            int32_t total = 0;
            for (uint32_t i = 0; i < a.size(); ++i) total += a[i];
            return total;
        });
        auto fillDyn = [](TPSTypeRec* type, std::vector<int32_t> values) {
            // The type and values are captured by copy because the returned function runs after
            // fillDyn's own parameters are gone.
            return [type, values](uint8_t* d) {
                ResizeDynArray(d, type, int64_t(values.size()));
                for (size_t i = 0; i < values.size(); ++i)
                    StoreValue(DynArrData(LoadValue<DynArrHandle>(d)) + 4 * i, values[i]);
            };
        };
        ASSERT_TRUE(f.CallHandler(sum, f.S32, {f.Typed(open, fillDyn(open, {1, 2, 3, 4}))}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 10);
        // The array is never resized, so its size is 0 and the loop adds nothing; an empty array
        // is a valid argument.
        ASSERT_TRUE(f.CallHandler(sum, f.S32, {f.Typed(open, [](uint8_t*) {})}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 0);
        // The three elements are 5, 6 and 7, written straight into the item 4 bytes apart, and add
        // up to 18.
        ASSERT_TRUE(f.CallHandler(sum, f.S32, {f.Typed(stat, [](uint8_t* d) {
                                      for (int32_t i = 0; i < 3; ++i) StoreValue(d + 4 * i, i + 5);
                                  })}));
        EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 18);
        // Anything but an array is refused.
        EXPECT_FALSE(f.CallHandler(sum, f.S32, {f.Int(1)}));
        EXPECT_EQ(f.Error(), erCouldNotCallProc);
        // Reading past the end is an error, not a stray read.
        auto past = BindNative<int32_t(OpenArray<int32_t>)>([](OpenArray<int32_t> a) { return a[a.size()]; });
        EXPECT_FALSE(f.CallHandler(past, f.S32, {f.Typed(open, fillDyn(open, {1}))}));
        EXPECT_EQ(f.Error(), erException);
        EXPECT_EQ(f.ErrorParam(), "Out Of Range");
    }
    live.ExpectUnchanged();
}

TEST(BindNative, VarOpenArraysChangeTheElementsInPlace) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        TPSTypeRec* open = f.types.DynArray(f.String);
        open->SetExportName("!OPENARRAYOFSTRING");
        PPSVariant arr = f.NewVar(open);
        ResizeDynArray(ItemData(arr), open, 2);
        auto upper = BindNative<void(VarOpenArray<HString>&)>([](VarOpenArray<HString>& a) {
            // Set replaces an element in the script's own array, so nothing has to be copied back
            // after the call.
            for (uint32_t i = 0; i < a.size(); ++i) a.Set(i, HString("s" + std::to_string(i)));
        });
        ASSERT_TRUE(f.CallHandler(upper, nullptr, {f.Ref(arr)}));
        // Each element is a 4-byte string handle, so the second one is at data + 4. Its count of
        // one shows that the array alone owns the new string.
        uint8_t* data = DynArrData(LoadValue<DynArrHandle>(ItemData(arr)));
        EXPECT_EQ(StrView(LoadValue<StrHandle>(data)), "s0");
        EXPECT_EQ(StrView(LoadValue<StrHandle>(data + 4)), "s1");
        EXPECT_EQ(StrRefCount(LoadValue<StrHandle>(data + 4)), 1u);
    }
    live.ExpectUnchanged();
}

TEST(BindNative, ArrayOfConstGivesTheArguments) {
    value_test::LiveCounts live;
    {
        NativeCallFixture f;
        TPSTypeRec* consts = f.types.DynArray(f.Pointer);
        consts->SetExportName("!OPENARRAYOFCONST");
        PPSVariant i = f.IntVar(5);
        PPSVariant s = f.StrVar("t");
        PPSVariant d = f.NewVar(f.Double);
        StoreValue(ItemData(d), 2.5);
        // The null entry leaves its element without a target, which the callable has to recognise
        // by a null Dta before it looks at the type.
        std::vector<PPSVariant> targets = {i, s, d, nullptr};
        std::string seen;
        auto describe = BindNative<void(const ArrayOfConst&)>([&](const ArrayOfConst& a) {
            for (uint32_t k = 0; k < a.size(); ++k) {
                TPSVariantIFC e = a[k];
                if (!e.Dta) {
                    seen += "nil;";
                    continue;
                }
                // Each element brings the type of its own target, so the callable chooses the
                // reader per element. The integer goes through the float reader and therefore
                // appears as 5.000000.
                seen += e.aType->BaseType == BaseTypeAString ? ReadStringValue(e.Dta, e.aType).str() + ";"
                                                             : std::to_string(ReadFloatValue(e.Dta, e.aType)) + ";";
            }
        });
        auto fill = [&](uint8_t* data) {
            ResizeDynArray(data, consts, int64_t(targets.size()));
            uint8_t* el = DynArrData(LoadValue<DynArrHandle>(data));
            for (size_t k = 0; k < targets.size(); ++k) {
                // Pointer elements are 12 bytes apart. Each receives both the address and the type
                // of its target, which is how one array can mix integers, strings and doubles.
                TPSVariantIFC ref{el + 12 * k, f.Pointer, false};
                if (targets[k]) SetPointerTarget(ref, ItemData(targets[k]), targets[k]->FType);
            }
        };
        ASSERT_TRUE(f.CallHandler(describe, nullptr, {f.Typed(consts, fill)})) << ErrorText(f.Error(), f.ErrorParam());
        EXPECT_EQ(seen, "5.000000;t;2.500000;nil;");
        // An array whose elements are not pointers is no array of const.
        TPSTypeRec* ints = f.types.DynArray(f.S32);
        EXPECT_FALSE(f.CallHandler(describe, nullptr, {f.Typed(ints, [](uint8_t*) {})}));
    }
    live.ExpectUnchanged();
}

// ---- methods ------------------------------------------------------------------------------------------

struct Counter {
    // Changed only by the bound callables, so an unchanged value proves that a refused call never
    // reached them.
    int32_t value = 0;
};

TEST(BindNativeMethod, SelfSitsBetweenTheParametersAndTheResult) {
    NativeCallFixture f;
    Counter counter;
    static const int tag = 0;
    // Scripts hold this handle and not the C++ address, so the object can be withdrawn while old
    // handles are still around.
    ObjHandle h = ObjRegister(&counter, &tag);
    auto add = BindNativeMethod<int32_t(int32_t, int32_t)>([](NativeObject self, int32_t a, int32_t b) {
        // The cast must name the type that was registered under the handle, as the static_cast
        // itself checks nothing.
        auto* c = static_cast<Counter*>(self.Resolve());
        // Subtraction shows the order of the parameters: 10 - 3 gives 7, while swapped arguments
        // would give -7.
        c->value += a - b;
        return c->value;
    });
    auto self = [&](ObjHandle obj) { return f.Typed(f.Class, [obj](uint8_t* d) { StoreValue(d, obj); }); };
    // Pushed as the loop does for a method: the last parameter lowest, then
    // the first parameter, Self, and the result on top.
    const std::string modes = "\1\0\0"s;
    auto call = [&](ObjHandle obj) {
        return f.CallHandler(add, f.S32, {self(obj), f.Int(10), f.Int(3)}, cdRegister, &modes);
    };
    ASSERT_TRUE(call(h));
    EXPECT_EQ(counter.value, 7);
    EXPECT_EQ(NativeCallFixture::IntOf(f.Result()), 7);

    // A nil or freed object, or a Self that is no object, is refused.
    EXPECT_FALSE(call(0));
    EXPECT_EQ(f.Error(), erCouldNotCallProc);
    // The number is the right handle, but the item's type is an integer, so the type of Self is
    // checked and not only its value.
    EXPECT_FALSE(f.CallHandler(add, f.S32, {f.Int(int32_t(h)), f.Int(10), f.Int(3)}, cdRegister, &modes));
    ObjUnregister(h);
    EXPECT_FALSE(call(h));
    EXPECT_EQ(counter.value, 7);
}

TEST(BindNativeMethod, AnObjectRegisteredWithTheRoutineIsItsSelf) {
    NativeCallFixture f;
    Counter counter;
    static const int tag = 0;
    ObjHandle h = ObjRegister(&counter, &tag);
    // The handle is tied to the routine when it is registered, so the script pushes only the
    // parameter and no Self.
    ASSERT_NE(RegisterNativeObjectMethod<void(int32_t)>(f.exec, h, "Bump",
                                                        [](NativeObject self, int32_t by) {
                                                            static_cast<Counter*>(self.Resolve())->value += by;
                                                        }),
              nullptr);
    ASSERT_TRUE(f.Call("BUMP", nullptr, {f.Int(4)}));
    EXPECT_EQ(counter.value, 4);
    ObjUnregister(h);
    // The routine keeps its name after the object is unregistered. The handle is looked up again
    // for each call, so this one fails instead of touching the counter.
    EXPECT_FALSE(f.Call("BUMP", nullptr, {f.Int(4)}));
    EXPECT_EQ(f.Error(), erCouldNotCallProc);
    EXPECT_EQ(counter.value, 4);
}

TEST(NativeMethodPointer, CallsTheHandlerNamedByItsToken) {
    NativeCallFixture f;
    Counter counter;
    static const int tag = 0;
    ObjHandle h = ObjRegister(&counter, &tag);
    // The token stands in for a code address, and together with the object handle it makes up a
    // method pointer. Zero never names a handler, as the last call of this test relies on.
    uint32_t token = RegisterNativeCode(BindNativeObjectMethod<int32_t(int32_t&)>([](NativeObject self, int32_t& x) {
        x *= 2;
        return ++static_cast<Counter*>(self.Resolve())->value;
    }));
    ASSERT_NE(token, 0u);
    EXPECT_TRUE(IsNativeCodeToken(token));
    TPSTypeRec_ProcPtr type(nullptr);
    // ParamInfo uses the same mode text: a result and one var parameter.
    type.ParamInfo = "\1\1"s;
    PPSVariant x = f.IntVar(21);
    auto& stack = f.exec.RunStack();
    // The frame is built by hand in the order the handler expects: the parameter first, as a
    // pointer to the variable, then the result slot on top.
    PPSVariant ptr = stack.PushValue(f.Pointer);
    SetPointerTarget(ptr, ItemData(x), f.S32);
    PPSVariant result = stack.PushValue(f.S32);
    ASSERT_TRUE(CallNativeMethodPointer(f.exec, type, h, token, stack));
    EXPECT_EQ(NativeCallFixture::IntOf(x), 42);
    EXPECT_EQ(NativeCallFixture::IntOf(result), 1);

    type.ParamInfo = "\1\0"s;  // a procedural type declared otherwise
    EXPECT_FALSE(CallNativeMethodPointer(f.exec, type, h, token, stack));
    // The matching declaration is restored so that the next refusals can only come from the token.
    type.ParamInfo = "\1\1"s;
    UnregisterNativeCode(token);
    EXPECT_FALSE(IsNativeCodeToken(token));
    EXPECT_FALSE(CallNativeMethodPointer(f.exec, type, h, token, stack));
    EXPECT_FALSE(CallNativeMethodPointer(f.exec, type, h, 0, stack));
    // Still 1 after the three refused calls, so none of them ran the handler.
    EXPECT_EQ(counter.value, 1);
    ObjUnregister(h);
    stack.ClearItems();
}

// ---- frames for handlers that read the mode text themselves ----------------------------------------------

TEST(ReadNativeFrame, ParameterPositionsWithAndWithoutResult) {
    NativeCallFixture f;
    auto& stack = f.exec.RunStack();
    PPSVariant v = f.IntVar(0);
    // Parameters are pushed in reverse, so the last one lies lowest. The frame turns this round
    // and lists them in declaration order.
    PPSVariant last = stack.PushValue(f.S32);
    PPSVariant ptr = stack.PushValue(f.Pointer);
    SetPointerTarget(ptr, ItemData(v), f.S32);
    PPSVariant first = stack.PushValue(f.String);
    TPSNativeFrame frame;
    ASSERT_TRUE(ReadNativeFrame(stack, "\0\0\1\0"sv, cdCdecl, false, frame));
    ASSERT_EQ(frame.Params.size(), 3u);
    EXPECT_FALSE(frame.HasResult);
    EXPECT_EQ(frame.Params[0].Dta, ItemData(first));
    // A var parameter is given as the variable behind the pointer item, so handlers never see the
    // pointer itself.
    EXPECT_EQ(frame.Params[1].Dta, ItemData(v));
    EXPECT_TRUE(frame.Params[1].VarParam);
    EXPECT_EQ(frame.Params[2].Dta, ItemData(last));

    PPSVariant result = stack.PushValue(f.S32);
    // With a result on top, the parameters start one item lower. This text names only two of them,
    // and the item left at the bottom is ignored.
    ASSERT_TRUE(ReadNativeFrame(stack, "\1\0\1"sv, cdCdecl, false, frame));
    EXPECT_EQ(frame.Result.Dta, ItemData(result));
    EXPECT_EQ(frame.Params[0].Dta, ItemData(first));
    // Four parameters and a result need five items, but the stack holds four.
    EXPECT_FALSE(ReadNativeFrame(stack, "\1\0\0\0\0"sv, cdCdecl, false, frame));
    stack.ClearItems();
}

}  // namespace
