/*
 * Loads small programs whose native procedures are described by import texts, then calls those
 * procedures directly and checks the stack, the native objects and the executer's error. A Program
 * binds the classes, registers the handlers and only then loads its image, because imports are
 * resolved during the load. For a method call the arguments are pushed last first, then Self or a
 * class number, then the result item on top. The class descriptions are shared by the whole
 * process, while each Program has its own executer and importer.
 */
#include "script/vm/class_importer.h"

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "script/vm/byte_cursor.h"
#include "script/vm/native_binding.h"
#include "script/vm/native_events.h"
#include "tests/script/vm/image_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// ---- a small native class pair: TThing and its descendant TCounter ----------------

struct Thing {
    // Counter objects are deleted through Thing pointers, which requires a virtual destructor.
    virtual ~Thing() = default;
    std::string name;
    int32_t value = 0;
    double ratio = 0;
    std::u16string wide;
    uint32_t flags = 0;  // a published set of one byte
    // Four cells make index 2 usable, while index 9 makes at() throw.
    std::vector<int32_t> cells = std::vector<int32_t>(4);
    TPSMethodPointer onChange;
};
// Adds no members. What tells a TCounter object from a TThing in these tests is the class it was
// registered with.
struct Counter : Thing {};

// The descriptions, made once for the process like a library's would be.
struct Classes {
    // The order of these two members matters: counter is constructed with the address of thing, so
    // thing must be built first and destroyed last.
    TPSNativeClass thing{"TThing"};
    TPSNativeClass counter{"TCounter", &thing};
    Classes() {
        thing.AddVirtual("Describe", [](TPSNativeCall& c) { c.SetResultString("thing " + c.ObjectAs<Thing>()->name); });
        // The class to build is taken from the call and not fixed here, so one body serves both
        // classes. Registering through that same class is what later lets OfObject name the
        // object's actual class.
        thing.AddVirtual("Create", [](TPSNativeCall& c) {
            Thing* t = c.Class->ClassName() == "TCounter" ? new Counter : new Thing;
            t->name = c.ArgString(0).str();
            c.SetResultObject(c.Class->RegisterInstance(t));
        });
        // An override needs an existing slot of that name and returns false without one, so
        // Describe has to be added to the ancestor first.
        counter.OverrideVirtual("Describe",
                                [](TPSNativeCall& c) { c.SetResultString("counter " + c.ObjectAs<Thing>()->name); });
        using K = TPSPropertyKind;
        // A value travels in the TPSPropValue field that fits the property's kind: Ordinal, Float,
        // Str, WStr or Method. Getter and setter must use the same field, and the setter narrows
        // the value back to the type of the member.
        thing.AddPublishedProperty({"Value", "Integer", K::Ordinal,
                                    [](void* o) { TPSPropValue v; v.Ordinal = static_cast<Thing*>(o)->value; return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->value = int32_t(v.Ordinal); }});
        thing.AddPublishedProperty({"Ratio", "Double", K::Float,
                                    [](void* o) { TPSPropValue v; v.Float = static_cast<Thing*>(o)->ratio; return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->ratio = double(v.Float); }});
        thing.AddPublishedProperty({"Name", "String", K::String,
                                    [](void* o) { TPSPropValue v; v.Str = HString(static_cast<Thing*>(o)->name); return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->name = v.Str.str(); }});
        thing.AddPublishedProperty({"Wide", "WideString", K::WideString,
                                    [](void* o) { TPSPropValue v; v.WStr = HWideString(static_cast<Thing*>(o)->wide); return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->wide = v.WStr.str(); }});
        // A set travels as an ordinal with its bits in the low bytes, so the one-byte set 0x85
        // arrives as the number 0x85.
        thing.AddPublishedProperty({"Flags", "TFlags", K::Ordinal,
                                    [](void* o) { TPSPropValue v; v.Ordinal = static_cast<Thing*>(o)->flags; return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->flags = uint32_t(v.Ordinal); }});
        thing.AddPublishedProperty({"OnChange", "TNotifyEvent", K::Method,
                                    [](void* o) { TPSPropValue v; v.Method = static_cast<Thing*>(o)->onChange; return v; },
                                    [](void* o, const TPSPropValue& v) { static_cast<Thing*>(o)->onChange = v.Method; }});
        // Without a setter a write import still binds, and it is the call that fails. This differs
        // from a bound property without a write helper, whose write import fails the load.
        thing.AddPublishedProperty({"ReadOnly", "Integer", K::Ordinal,
                                    [](void*) { return TPSPropValue{}; }, nullptr});
    }
};
// The static is built on first use, so the descriptions do not depend on the order in which other
// static objects are initialized.
Classes& Cls() {
    static Classes c;
    return c;
}

// Objects made by the tests; unregistered when freed.
ObjHandle NewThing(const TPSNativeClass& cls, std::string name) {
    // The handle is registered for a Thing pointer even when a Counter is made. The casts
    // elsewhere go from the untyped pointer back to Thing, so both ends must name the same type.
    Thing* t = cls.ClassName() == "TCounter" ? new Counter : new Thing;
    t->name = std::move(name);
    return cls.RegisterInstance(t);
}
// The object is resolved before its handle is given up, since afterwards the handle no longer
// leads to it. The handle value itself stays usable in tests as an example of a freed object.
void FreeThing(ObjHandle h) {
    auto* t = static_cast<Thing*>(ObjResolve(h));
    ObjUnregister(h);
    delete t;
}

// ---- import texts as the compiler writes them ----------------------------------------

std::string MethodText(std::string cls, std::string member, std::string mode) {
    // The mode starts with a result flag and continues with one byte per parameter, 0 for a value
    // and 1 for a var parameter. Add(A; var Total): Integer therefore has the mode 1, 0, 1. The
    // zero byte in front of it is part of the text and also shows up in the record's Decl.
    return "class:" + cls + "|" + member + "|" + "\0"s + mode;
}
// An @ after the name asks for the write side of the property. The tests use count 1 for a plain
// property and 2 for one with a single index.
std::string PropertyText(std::string cls, std::string prop, bool write, uint32_t count) {
    char c[4];
    PutUInt32LE(c, count);
    // The count contains zero bytes, so it is appended with an explicit length; as a C string, the
    // count 2 would end after its first byte.
    return "class:" + cls + "|" + prop + (write ? "@|" : "|") + std::string(c, 4);
}
// These are the result flags that open a mode. R0 is also used as the mark of a value parameter,
// as in R1 + R0.
const std::string R1 = "\x01"s, R0 = "\0"s;

// The binding of every test: TTHING with bound members, TCOUNTER with none.
void BindThing(TPSRuntimeClassImporter& importer) {
    Classes& k = Cls();
    TPSRuntimeClass* rc = importer.BindClass(&k.thing);
    // This binding is meant to be replaced by the next one, whose name differs only in case. If
    // lookups still found it, the calls of ADD would fail with its message.
    rc->BindMethod([](TPSNativeCall&) { throw Exception("first binding"); }, "Add");
    // Add(A: Integer; var Total: Integer): Integer
    rc->BindMethod([](TPSNativeCall& c) {
        // Argument 0 is the first declared parameter, although it is pushed after the others.
        // SetArgInt on argument 1 writes through the pointer item into the caller's variable.
        c.ObjectAs<Thing>()->value += int32_t(c.ArgInt(0));
        c.SetArgInt(1, c.ArgInt(1) + c.ArgInt(0));
        c.SetResultInt(c.ObjectAs<Thing>()->value);
    }, "add");
    rc->BindMethod([](TPSNativeCall&) { throw Exception("native failure"); }, "Fail");
    // Scaled(Factor: Integer): Integer through the typed adapters.
    rc->BindTypedMethod(BindNativeMethod<int32_t(int32_t)>([](NativeObject self, int32_t factor) -> int32_t {
                            // The exception has to pass through the typed adapter and still reach
                            // the script as an error with this message.
                            if (factor < 0) throw Exception("negative factor");
                            return static_cast<Thing*>(self.Resolve())->value * factor;
                        }),
                        "Scaled");
    // The object is fetched and deleted while its handle still resolves; unregistering first would
    // leave nothing to find. Self is copied beforehand, so the last step does not depend on the
    // call record.
    rc->BindMethod([](TPSNativeCall& c) {
        ObjHandle self = c.Self;
        delete c.ObjectAs<Thing>();
        ObjUnregister(self);
    }, "Free");
    // Release(): a method that also runs for a nil object, as a Free does.
    rc->BindMethod([](TPSNativeCall& c) { c.SetResultInt(c.Self == 0 ? 0 : 1); }, "Release", true);
    // Only a name is given here, no body. The call goes through the slot of that name in the
    // object's actual class, so a descendant's override is reached.
    rc->BindVirtualMethod("Describe");
    rc->BindVirtualMethod("Missing");  // no such slot: its import fails
    // This constructor is bound with its own body, whereas CreateVirtual below goes through the
    // slot of the described class. Both have to make an object of the class the call asks for.
    rc->BindConstructor([](TPSNativeCall& c) {
        Thing* t = c.Class->ClassName() == "TCounter" ? new Counter : new Thing;
        t->name = c.ArgString(0).str();
        c.SetResultObject(c.Class->RegisterInstance(t));
    }, "Create");
    // The first name is what import texts use and the second is the virtual slot to look up, so
    // CREATEVIRTUAL runs the Create added to the class description.
    rc->BindVirtualConstructor("CreateVirtual", "Create");
    // Cells[Index: Integer]: Integer
    rc->BindPropertyAccessors(
        [](TPSNativeCall& c) { c.SetResultInt(c.ObjectAs<Thing>()->cells.at(size_t(c.ArgInt(0)))); },
        [](TPSNativeCall& c) { c.ObjectAs<Thing>()->cells.at(size_t(c.ArgInt(0))) = int32_t(c.ValueInt()); },
        "Cells");
    // With no write helper here and no published property called Caption, a write import of it
    // fails the load.
    rc->BindPropertyAccessors([](TPSNativeCall& c) { c.SetResultString(c.ObjectAs<Thing>()->name); }, nullptr,
                              "Caption");
    // For an event the method pointer travels in c.Method in both directions: the read helper
    // fills it and the write helper takes it from there.
    rc->BindEventPropertyAccessors([](TPSNativeCall& c) { c.Method = c.ObjectAs<Thing>()->onChange; },
                                   [](TPSNativeCall& c) { c.ObjectAs<Thing>()->onChange = c.Method; }, "OnEvent");
    // The helper is told which property was asked for, so the same function could be bound under
    // several names.
    rc->BindPropertyByName([](TPSNativeCall& c) { c.SetResultString("value of " + c.PropertyName); }, nullptr,
                           "Named");
    // TCOUNTER is bound without members, so an import such as its RATIO can succeed only through
    // the properties published by its ancestor.
    importer.BindClass(&k.counter);
}

// An executer with a program that imports the given texts, one native
// procedure each (procedure i is text i), and its types:
enum : uint32_t { tS32, tU32, tStr, tThing, tCounter, tDouble, tProc, tWStr, tSet, tPtr, tBigSet, tTypeCount };

// The executer is given the address of this object's own importer and uses it after the load too,
// for class tests. A Program must therefore stay where it was constructed.
struct Program {
    TPSExec exec;
    TPSRuntimeClassImporter importer;
    bool loaded = false;

    // The outcome of the load is stored and not asserted, because some tests expect it to fail.
    // Bindings and handlers have to be in place before LoadByteCode, which resolves the import
    // texts.
    explicit Program(const std::vector<std::string>& imports) {
        BindThing(importer);
        RegisterClassImportHandler(exec, &importer);
        RegisterInterfaceImportHandler(exec);
        ImageBuilder b;
        // The type numbers of the enum above are positions in this list, so the calls must stay in
        // the same order: S32 becomes 0, TThing 3 and TCounter 4. A type added in the middle needs
        // an enum entry at the same place.
        b.AddType(BaseTypeS32);
        b.AddType(BaseTypeU32);
        b.AddType(BaseTypeAString);
        b.AddClass("TThing", "TTHING");
        b.AddClass("TCounter", "TCOUNTER");
        b.AddType(BaseTypeDouble);
        b.AddProcPtr("\0\0"s, "TNOTIFYEVENT");
        b.AddType(BaseTypeWString);
        b.AddSet(8);
        b.AddType(BaseTypePointer);
        b.AddSet(64);
        // No script procedure is added before these, so the procedure numbers start at 0 and equal
        // the indexes of the texts.
        for (const auto& text : imports) b.AddNativeProc("", text);
        loaded = exec.LoadByteCode(b.Build());
    }

    TPSTypeRec* T(uint32_t n) { return exec.GetTypeRecord(n); }
    TPSStack& S() { return exec.RunStack(); }
    PPSVariant Push(uint32_t type) { return S().PushValue(T(type)); }
    PPSVariant PushObject(uint32_t type, ObjHandle h) {
        PPSVariant v = Push(type);
        StoreValue(ItemData(v), h);
        return v;
    }
    PPSVariant PushInt(int32_t n) {
        PPSVariant v = Push(tS32);
        StoreValue(ItemData(v), n);
        return v;
    }
    PPSVariant PushU32(uint32_t n) {
        PPSVariant v = Push(tU32);
        StoreValue(ItemData(v), n);
        return v;
    }
    // A var parameter: a pointer item to the variable.
    PPSVariant PushVar(PPSVariant target) {
        PPSVariant v = Push(tPtr);
        // The item holds the address of the target's data, so the target must remain on the stack
        // until the call is over.
        WritePointerValue(ItemData(v), {ItemData(target), target->FType, false});
        return v;
    }
    // Calls the bound handler directly, without the execution loop, so its plain true or false can
    // be checked apart from the recorded error. The number must be that of a native procedure,
    // because the cast does not check the kind of record.
    bool Call(uint32_t procNo) {
        auto* p = static_cast<TPSExternalProcRec*>(exec.GetProcRecord(procNo));
        return p && p->ProcPtr && p->ProcPtr(exec, *p, exec.GlobalVars(), S());
    }
    // A call leaves its items on the stack, which is how results can be read afterwards. The stack
    // therefore has to be emptied before the items of the next call are pushed.
    void Clear() { S().ClearItems(); }
};

int32_t IntOf(PPSVariant v) { return LoadValue<int32_t>(ItemData(v)); }
std::string StrOf(PPSVariant v) { return StrToStd(LoadValue<StrHandle>(ItemData(v))); }

}  // namespace

TEST(NativeClassRegistry, ReferencesNamesInheritanceAndVirtualSlots) {
    Classes& k = Cls();
    EXPECT_NE(k.thing.ClassRef(), 0u);
    EXPECT_EQ(TPSNativeClass::FromRef(k.counter.ClassRef()), &k.counter);
    EXPECT_EQ(TPSNativeClass::FromRef(0), nullptr);
    EXPECT_EQ(TPSNativeClass::Find("tcounter"), &k.counter);
    EXPECT_TRUE(k.counter.InheritsFrom(&k.thing));
    EXPECT_FALSE(k.thing.InheritsFrom(&k.counter));

    // Slots are inherited with their numbers; overriding keeps the number.
    EXPECT_EQ(k.thing.FindVirtualSlot("describe"), k.counter.FindVirtualSlot("DESCRIBE"));
    EXPECT_EQ(k.counter.FindVirtualSlot("nothing"), -1);
    // A refused override must not add a slot, or descendants could end up with virtual methods
    // their ancestor does not know.
    EXPECT_FALSE(k.counter.OverrideVirtual("nothing", [](TPSNativeCall&) {}));
    EXPECT_EQ(k.counter.VirtualSlot(99), nullptr);

    // Published properties are found through the ancestors.
    ASSERT_NE(k.counter.FindPublishedProperty("value"), nullptr);
    EXPECT_EQ(k.counter.FindPublishedProperty("value")->Name, "Value");

    // The class of an object; foreign, nil and freed handles have none.
    ObjHandle h = NewThing(k.counter, "c");
    EXPECT_EQ(TPSNativeClass::OfObject(h), &k.counter);
    int foreign = 0;
    // This object is registered without a class description, so its handle is live and yet has no
    // class.
    ObjHandle f = ObjRegister(&foreign, &foreign);
    EXPECT_EQ(TPSNativeClass::OfObject(f), nullptr);
    ObjUnregister(f);
    FreeThing(h);
    EXPECT_EQ(TPSNativeClass::OfObject(h), nullptr);
    EXPECT_EQ(TPSNativeClass::OfObject(0), nullptr);

    // A class that goes away is no longer found by reference or name.
    // An object of it no longer has a class, though its class was the
    // last one asked about.
    uint32_t ref;
    ObjHandle orphan;
    static int orphanObject;
    {
        // The inner block ends the life of the class while its reference and an object of it are
        // still held outside.
        TPSNativeClass temp("TTemporary");
        ref = temp.ClassRef();
        EXPECT_EQ(TPSNativeClass::Find("TTEMPORARY"), &temp);
        orphan = temp.RegisterInstance(&orphanObject);
        EXPECT_EQ(TPSNativeClass::OfObject(orphan), &temp);
    }
    EXPECT_EQ(TPSNativeClass::FromRef(ref), nullptr);
    EXPECT_EQ(TPSNativeClass::Find("TTEMPORARY"), nullptr);
    EXPECT_EQ(TPSNativeClass::OfObject(orphan), nullptr);
    // The handle outlives its class and still has to be dropped; the object itself is static and
    // needs no delete.
    ObjUnregister(orphan);
}

TEST(ClassImporter, RuntimeClassesAndMembersNewestBindingWins) {
    TPSRuntimeClassImporter importer;
    TPSRuntimeClass* a = importer.BindClass(&Cls().thing);
    EXPECT_EQ(a->ClassName(), "TTHING");
    // Binding the same class again returns the existing runtime class, so members bound at
    // different times end up together.
    EXPECT_EQ(importer.BindClass(&Cls().thing), a);
    EXPECT_EQ(importer.FindRuntimeClass("TTHING"), a);
    EXPECT_EQ(importer.FindRuntimeClass("tthing"), nullptr);  // lookups take upper-case names
    TPSRuntimeClass* named = importer.BindClassNamed(&Cls().thing, "Alias");
    EXPECT_EQ(named->ClassName(), "ALIAS");
    // GO is bound first as a plain method and then as a virtual one. The item found must be the
    // later one, and it carries the slot of Describe, not of its own name.
    a->BindMethod(nullptr, "Go");
    a->BindVirtualMethod("Go", "Describe");
    ASSERT_NE(a->FindClassItem("GO"), nullptr);
    EXPECT_EQ(a->FindClassItem("GO")->Kind, ckVirtualMethod);
    EXPECT_EQ(a->FindClassItem("GO")->Slot, Cls().thing.FindVirtualSlot("Describe"));
    // The pointers obtained above belong to the importer and are not used again after this.
    importer.ClearRuntimeClasses();
    EXPECT_EQ(importer.Count(), 0u);
}

TEST(ClassImporter, ImportTextsBindOrFailTheLoad) {
    struct Case { std::string text; bool binds; };
    // CAPTION has a binding without a write helper, so only its read side binds, while VALUE has
    // no binding and falls back on the published property. After "intf:." come four bytes for the
    // slot, a zero byte and the result flag; the last text stops before that flag.
    const Case cases[] = {
        {MethodText("TTHING", "ADD", R1 + "\0\x01"s), true},
        {MethodText("TTHING", "DESCRIBE", R1), true},
        {MethodText("TTHING", "MISSING", R0), false},      // virtual without a slot
        {MethodText("TTHING", "CREATE", R1 + "\0"s), true},
        {MethodText("TTHING", "CREATEVIRTUAL", R1 + "\0"s), true},
        {PropertyText("TTHING", "CELLS", false, 2), true},
        {PropertyText("TTHING", "CELLS", true, 2), true},
        {PropertyText("TTHING", "CAPTION", false, 1), true},
        {PropertyText("TTHING", "CAPTION", true, 1), false},  // no write helper
        {PropertyText("TTHING", "ONEVENT", true, 1), true},
        {PropertyText("TTHING", "NAMED", false, 1), true},
        {PropertyText("TTHING", "VALUE", false, 1), true},   // published, not bound
        {PropertyText("TCOUNTER", "RATIO", true, 1), true},  // published by an ancestor
        {PropertyText("TTHING", "NOSUCH", false, 1), false},
        {MethodText("TNOCLASS", "ADD", R0), false},
        {"class:TTHING"s, false},
        {"class:+"s, true},
        {"class:-"s, true},
        {"intf:.\x03\0\0\0\0\x01"s, true},
        {"intf:\x03\0\0\0\0\x01"s, false},  // no "."
        {"intf:.\x03\0\0\0\0"s, false},    // too short
    };
    for (const Case& c : cases) {
        // Each text gets a Program of its own, so a failed load cannot influence the next case.
        Program p({c.text});
        EXPECT_EQ(p.loaded, c.binds) << c.text;
        if (!c.binds) {
            EXPECT_EQ(p.exec.ExceptionCode(), erCannotImport) << c.text;
        }
    }
    // The bound record carries the member name and the rest of the text.
    Program p({MethodText("TTHING", "ADD", R1 + "\0\x01"s)});
    auto* rec = static_cast<TPSExternalProcRec*>(p.exec.GetProcRecord(0));
    EXPECT_EQ(rec->Name, "ADD");
    // Decl is everything after the second bar: the zero byte, the result flag 1, then 0 for A and
    // 1 for Total.
    EXPECT_EQ(rec->Decl, "\0\x01\0\x01"s);
    EXPECT_EQ(rec->CallingConvention, cdRegister);
}

TEST(ClassImporter, MethodsTakeSelfArgumentsAndVarParameters) {
    // FAIL is declared without a result, so its calls below have Self as the top item and no
    // result item.
    Program p({MethodText("TTHING", "ADD", R1 + "\0\x01"s), MethodText("TTHING", "FAIL", R0)});
    ASSERT_TRUE(p.loaded);
    ObjHandle h = NewThing(Cls().thing, "t");
    static_cast<Thing*>(ObjResolve(h))->value = 10;
    // Add(5, Total) with Total = 1: last argument lowest, Self, result on top.
    PPSVariant total = p.PushInt(1);
    // Total itself lies below the items of the call; what counts as the parameter is this pointer
    // to it.
    p.PushVar(total);
    p.PushInt(5);
    p.PushObject(tThing, h);
    PPSVariant result = p.Push(tS32);
    EXPECT_TRUE(p.Call(0));
    // The object starts at 10 and gains 5, which gives 15 as value and result. Total goes from 1
    // to 6 through the pointer.
    EXPECT_EQ(IntOf(result), 15);
    EXPECT_EQ(IntOf(total), 6);
    p.Clear();

    // A native exception becomes the script error with its message.
    p.PushObject(tThing, h);
    EXPECT_FALSE(p.Call(1));
    EXPECT_EQ(p.exec.ExceptionCode(), erCustomError);
    EXPECT_EQ(p.exec.ExceptionString(), "native failure");
    p.Clear();

    // A freed object is refused with an error, never reached.
    FreeThing(h);
    p.PushObject(tThing, h);
    EXPECT_FALSE(p.Call(1));
    // Had the method been entered, it would have thrown and left erCustomError. The other code
    // shows that the call was stopped before the helper ran.
    EXPECT_EQ(p.exec.ExceptionCode(), erCouldNotCallProc);
    p.Clear();
    // Nil Self: the call fails (the execution loop reports it).
    p.PushObject(tThing, 0);
    EXPECT_FALSE(p.Call(1));
}

TEST(ClassImporter, TypedMethodsGoThroughTheNativeAdapters) {
    // The second text declares the parameter as var, which the bound signature does not have. It
    // still loads, because the mismatch is found when the procedure is called.
    Program p({MethodText("TTHING", "SCALED", R1 + R0), MethodText("TTHING", "SCALED", R1 + "\x01"s)});
    ASSERT_TRUE(p.loaded);
    ObjHandle h = NewThing(Cls().thing, "t");
    static_cast<Thing*>(ObjResolve(h))->value = 6;
    struct Case { int32_t factor; bool ok; int32_t result; TPSError error; };
    // With value 6, factor 7 gives 42. Factor -1 throws before a result is stored, so the item
    // keeps its initial 0. The failing case comes last because its message is checked after the
    // loop.
    const Case cases[] = {{7, true, 42, ErNoError}, {-1, false, 0, erCustomError}};
    for (const Case& c : cases) {
        p.PushInt(c.factor);
        p.PushObject(tThing, h);
        PPSVariant result = p.Push(tS32);
        EXPECT_EQ(p.Call(0), c.ok);
        EXPECT_EQ(IntOf(result), c.result);
        EXPECT_EQ(p.exec.ExceptionCode(), c.error);
        p.Clear();
    }
    EXPECT_EQ(p.exec.ExceptionString(), "negative factor");
    // A declaration that does not match the bound signature (a var
    // parameter here) is refused without calling.
    PPSVariant var = p.PushInt(7);
    p.PushVar(var);
    p.PushObject(tThing, h);
    p.Push(tS32);
    EXPECT_FALSE(p.Call(1));
    p.Clear();
    // A freed object is refused.
    FreeThing(h);
    p.PushInt(7);
    p.PushObject(tThing, h);
    p.Push(tS32);
    EXPECT_FALSE(p.Call(0));
    p.Clear();
}

TEST(ClassImporter, VirtualMethodsAndConstructorsFollowTheActualClass) {
    Program p({MethodText("TTHING", "DESCRIBE", R1), MethodText("TTHING", "CREATE", R1 + "\0"s),
               MethodText("TTHING", "CREATEVIRTUAL", R1 + "\0"s)});
    ASSERT_TRUE(p.loaded);
    // TCounter.Create('made'): the type number says which class to make.
    for (uint32_t proc : {1u, 2u}) {
        PPSVariant name = p.Push(tStr);
        StoreValue(ItemData(name), StrCreate("made"));
        // For a constructor a class number takes the place of Self. Here it is 4, the position of
        // TCounter in the type list, although the import text names TTHING.
        p.PushU32(tCounter);
        PPSVariant made = p.Push(tCounter);
        ASSERT_TRUE(p.Call(proc));
        // The handle is copied out before Clear removes the item that holds it.
        ObjHandle h = LoadValue<ObjHandle>(ItemData(made));
        EXPECT_EQ(TPSNativeClass::OfObject(h), &Cls().counter);
        p.Clear();

        // The virtual method bound on TThing runs TCounter's override.
        p.PushObject(tThing, h);
        PPSVariant text = p.Push(tStr);
        EXPECT_TRUE(p.Call(0));
        // The object was pushed as a TThing, so this text can only come from its actual class;
        // TThing's own version would have answered "thing made".
        EXPECT_EQ(StrOf(text), "counter made");
        p.Clear();
        FreeThing(h);
    }
}

TEST(ClassImporter, PropertyHelpersWithIndexesAndNames) {
    // Procedure 0 reads Cells, 1 writes it and 2 reads Named.
    Program p({PropertyText("TTHING", "CELLS", false, 2), PropertyText("TTHING", "CELLS", true, 2),
               PropertyText("TTHING", "NAMED", false, 1)});
    ASSERT_TRUE(p.loaded);
    ObjHandle h = NewThing(Cls().thing, "t");
    // Cells[2] := 42: value lowest, then the index, Self on top.
    p.PushInt(42);
    p.PushInt(2);
    p.PushObject(tThing, h);
    EXPECT_TRUE(p.Call(1));
    p.Clear();
    EXPECT_EQ(static_cast<Thing*>(ObjResolve(h))->cells[2], 42);
    // x := Cells[2]
    p.PushInt(2);
    p.PushObject(tThing, h);
    PPSVariant got = p.Push(tS32);
    EXPECT_TRUE(p.Call(0));
    EXPECT_EQ(IntOf(got), 42);
    p.Clear();
    // An index the native side refuses is a script error, not a crash.
    p.PushInt(9);
    p.PushObject(tThing, h);
    p.Push(tS32);
    // Here it is at() that throws, so exceptions of the standard library have to be turned into a
    // script error just like the script's own Exception.
    EXPECT_FALSE(p.Call(0));
    EXPECT_EQ(p.exec.ExceptionCode(), erCustomError);
    p.Clear();
    // Bound by name: the helper gets the property's name.
    p.PushObject(tThing, h);
    PPSVariant named = p.Push(tStr);
    EXPECT_TRUE(p.Call(2));
    EXPECT_EQ(StrOf(named), "value of NAMED");
    p.Clear();
    // Nil Self records an error.
    p.PushObject(tThing, 0);
    p.Push(tStr);
    EXPECT_FALSE(p.Call(2));
    // The bad index above left erCustomError, so this code comes from the call with the nil Self.
    EXPECT_EQ(p.exec.ExceptionCode(), erCouldNotCallProc);
    FreeThing(h);
}

TEST(ClassImporter, PublishedPropertiesOfEachKind) {
    std::vector<std::string> texts;
    for (const char* name : {"VALUE", "RATIO", "NAME", "WIDE", "FLAGS", "READONLY"}) {
        // Every name adds a read and then a write, so name i has the procedures 2i and 2i + 1.
        // FLAGS, at index 4, is read by procedure 8 and written by 9.
        texts.push_back(PropertyText("TTHING", name, false, 1));
        texts.push_back(PropertyText("TTHING", name, true, 1));
    }
    Program p(texts);
    ASSERT_TRUE(p.loaded);
    // The texts name TTHING while the object is a TCounter, so each access also shows that a
    // descendant is accepted.
    ObjHandle h = NewThing(Cls().counter, "old");
    auto* t = static_cast<Thing*>(ObjResolve(h));
    // The set function fills the stack item before the write, check looks at the native member,
    // and checkRead looks at the item the read produced. They are std::function because check
    // captures the object.
    struct Case { uint32_t readProc; uint32_t type; std::function<void(uint8_t*)> set; std::function<void()> check;
                  std::function<void(const uint8_t*)> checkRead; };
    std::vector<Case> cases = {
        {0, tS32, [](uint8_t* d) { StoreValue<int32_t>(d, -7); }, [t] { EXPECT_EQ(t->value, -7); },
         [](const uint8_t* d) { EXPECT_EQ(LoadValue<int32_t>(d), -7); }},
        {2, tDouble, [](uint8_t* d) { StoreValue<double>(d, 2.5); }, [t] { EXPECT_EQ(t->ratio, 2.5); },
         [](const uint8_t* d) { EXPECT_EQ(LoadValue<double>(d), 2.5); }},
        {4, tStr, [](uint8_t* d) { StoreValue<StrHandle>(d, StrCreate("new")); }, [t] { EXPECT_EQ(t->name, "new"); },
         [](const uint8_t* d) { EXPECT_EQ(StrToStd(LoadValue<StrHandle>(d)), "new"); }},
        {6, tWStr, [](uint8_t* d) { StoreValue<WStrHandle>(d, WStrCreate(u"wide")); }, [t] { EXPECT_EQ(t->wide, u"wide"); },
         [](const uint8_t* d) { EXPECT_EQ(WStrToStd(LoadValue<WStrHandle>(d)), u"wide"); }},
        {8, tSet, [](uint8_t* d) { d[0] = 0x85; }, [t] { EXPECT_EQ(t->flags, 0x85u); },
         [](const uint8_t* d) { EXPECT_EQ(d[0], 0x85); }},
    };
    for (const Case& c : cases) {
        // write: value, Self on top
        PPSVariant v = p.Push(c.type);
        c.set(ItemData(v));
        p.PushObject(tCounter, h);
        EXPECT_TRUE(p.Call(c.readProc + 1)) << c.readProc;
        p.Clear();
        // The member is inspected before it is read back. Otherwise a write and a read with the
        // same mistake could cancel out and pass.
        c.check();
        // read: Self, result on top
        p.PushObject(tCounter, h);
        PPSVariant r = p.Push(c.type);
        EXPECT_TRUE(p.Call(c.readProc)) << c.readProc;
        c.checkRead(ItemData(r));
        p.Clear();
    }
    // A read-only property refuses a write; a number does not go into a
    // string property; sets of more than 4 bytes do not travel.
    p.PushInt(1);
    p.PushObject(tCounter, h);
    EXPECT_FALSE(p.Call(11));
    p.Clear();
    p.PushInt(1);
    p.PushObject(tCounter, h);
    EXPECT_FALSE(p.Call(5));
    p.Clear();
    // A set of 64 elements takes 8 bytes, too many for the ordinal that carries a set. Procedure 9
    // is the write of FLAGS.
    p.Push(tBigSet);
    p.PushObject(tCounter, h);
    EXPECT_FALSE(p.Call(9));
    p.Clear();
    FreeThing(h);
}

TEST(ClassImporter, EventPropertiesHoldScriptProceduresAsMethodPointers) {
    // Procedure 0 is a script procedure the events point at.
    TPSExec exec;
    TPSRuntimeClassImporter importer;
    BindThing(importer);
    RegisterClassImportHandler(exec, &importer);
    ImageBuilder b;
    // This image has its own type numbers, used as plain numbers below: 1 is the unsigned integer,
    // 2 is TThing, and the procedural type comes next.
    b.AddType(BaseTypeS32);
    b.AddType(BaseTypeU32);
    b.AddClass("TThing", "TTHING");
    uint32_t procType = b.AddProcPtr("\0\0"s);
    // The script procedure is added first and takes number 0, so the four imports are numbers 1 to
    // 4, each write directly followed by its read.
    b.AddScriptProc("HANDLER", "-1 @2", "\x09"s);
    b.AddNativeProc("", PropertyText("TTHING", "ONEVENT", true, 1));
    b.AddNativeProc("", PropertyText("TTHING", "ONEVENT", false, 1));
    b.AddNativeProc("", PropertyText("TTHING", "ONCHANGE", true, 1));  // published
    b.AddNativeProc("", PropertyText("TTHING", "ONCHANGE", false, 1));
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    TPSStack& s = exec.RunStack();
    auto call = [&](uint32_t n) {
        auto* p = static_cast<TPSExternalProcRec*>(exec.GetProcRecord(n));
        return p->ProcPtr(exec, *p, exec.GlobalVars(), s);
    };
    ObjHandle h = NewThing(Cls().thing, "t");
    auto* t = static_cast<Thing*>(ObjResolve(h));

    // Number 1 goes through the bound event accessors and number 3 through the published property.
    // Both must behave alike, and the matching read is the next number.
    for (uint32_t writeProc : {1u, 3u}) {
        t->onChange = {};
        // OnEvent := procedure 4 (the number travels as it is; number 0
        // would be "no procedure").
        PPSVariant value = s.PushValue(exec.GetTypeRecord(procType));
        StoreValue(ItemData(value), ProcPtrValue{4, 0, 0});
        PPSVariant self = s.PushValue(exec.GetTypeRecord(2));
        StoreValue(ItemData(self), h);
        EXPECT_TRUE(call(writeProc));
        s.ClearItems();
        // The code word is the common stub. The procedure number and the executer can both be
        // recovered from the method pointer, so native code needs to keep nothing else.
        EXPECT_EQ(t->onChange.Code, NativeToScriptStub);
        EXPECT_EQ(ProcOfMethodPointer(t->onChange), 4u);
        EXPECT_EQ(ExecOfMethodPointer(t->onChange), &exec);
        // Reading it back into a procedural variable and into a number.
        for (uint32_t type : {procType, 1u}) {
            self = s.PushValue(exec.GetTypeRecord(2));
            StoreValue(ItemData(self), h);
            PPSVariant r = s.PushValue(exec.GetTypeRecord(type));
            EXPECT_TRUE(call(writeProc + 1));
            // The procedure number lies at the start of a procedural value, so the same four-byte
            // load works for both result types.
            EXPECT_EQ(LoadValue<uint32_t>(ItemData(r)), 4u);
            s.ClearItems();
        }
        // A native method pointer reads as number 0 with its words.
        t->onChange = {77, 5};
        self = s.PushValue(exec.GetTypeRecord(2));
        StoreValue(ItemData(self), h);
        PPSVariant r = s.PushValue(exec.GetTypeRecord(procType));
        EXPECT_TRUE(call(writeProc + 1));
        ProcPtrValue pv = LoadValue<ProcPtrValue>(ItemData(r));
        EXPECT_EQ(pv.ProcNo, 0u);
        EXPECT_EQ(pv.Code, 77u);
        EXPECT_EQ(pv.Self, 5u);
        s.ClearItems();
        // Writing a native method pointer (number 0) stores nil.
        value = s.PushValue(exec.GetTypeRecord(procType));
        StoreValue(ItemData(value), ProcPtrValue{0, 5, 77});
        self = s.PushValue(exec.GetTypeRecord(2));
        StoreValue(ItemData(self), h);
        EXPECT_TRUE(call(writeProc));
        // The member still held the native pointer from the step before, so nil proves that the
        // write took place. The non-zero words in the value do not count when its number is 0.
        EXPECT_TRUE(t->onChange.IsNil());
        s.ClearItems();
    }
    FreeThing(h);
}

TEST(ClassImporter, CastsAndClearing) {
    // Procedure 0 is the cast and procedure 1 clears a class variable.
    Program p({"class:+"s, "class:-"s});
    ASSERT_TRUE(p.loaded);
    ObjHandle thing = NewThing(Cls().thing, "t");
    ObjHandle counter = NewThing(Cls().counter, "c");
    struct Case { ObjHandle source; uint32_t target; bool ok; };
    const Case cases[] = {
        {counter, tCounter, true},  // down to the actual class
        {counter, tThing, true},
        {thing, tCounter, false},   // not a TCounter: no error recorded
        {0, tCounter, true},        // nil stays nil
    };
    for (const Case& c : cases) {
        p.PushU32(c.target);
        p.PushObject(tThing, c.source);
        // The result starts with an arbitrary number, so the nil case passes only if the cast
        // really stores 0.
        PPSVariant result = p.PushObject(c.target, 12345);
        EXPECT_EQ(p.Call(0), c.ok) << c.source;
        if (c.ok) {
            EXPECT_EQ(LoadValue<ObjHandle>(ItemData(result)), c.source);
        }
        p.Clear();
    }
    // A cast that does not fit returns false without recording an error, and this holds for the
    // whole loop above.
    EXPECT_EQ(p.exec.ExceptionCode(), ErNoError);
    // The result variable must be of the target type.
    p.PushU32(tCounter);
    p.PushObject(tThing, counter);
    // The object is a TCounter and would fit, but the result item is typed TThing while the target
    // is TCounter, so the call is refused.
    p.PushObject(tThing, 0);
    EXPECT_FALSE(p.Call(0));
    p.Clear();

    // Clear a class variable through a var parameter.
    PPSVariant var = p.PushObject(tThing, thing);
    p.PushVar(var);
    EXPECT_TRUE(p.Call(1));
    // Only the variable is set to nil. The object stays alive and is freed at the end of the test.
    EXPECT_EQ(LoadValue<ObjHandle>(ItemData(var)), 0u);
    p.Clear();
    // A plain number is not a pointer to a class variable, so there is nothing to clear.
    p.PushInt(3);
    EXPECT_FALSE(p.Call(1));
    p.Clear();

    // The `is` test through the executer's importer.
    EXPECT_TRUE(ObjectIsClassType(p.exec, counter, "TThing"));
    EXPECT_FALSE(ObjectIsClassType(p.exec, thing, "TCounter"));
    // The same test as the value routines reach it through the executer.
    EXPECT_TRUE(p.exec.IsObjectOfClass(counter, "TThing"));
    EXPECT_FALSE(p.exec.IsObjectOfClass(thing, "TCounter"));
    FreeThing(thing);
    FreeThing(counter);
    // The handle was accepted as a TThing a few lines above; once freed, it no longer belongs to
    // any class.
    EXPECT_FALSE(ObjectIsClassType(p.exec, counter, "TThing"));
}

namespace {

// An interface with one method in slot 3: Twice(N: Integer): Integer.
struct Doubler : TPSNativeInterface {
    TPSNativeMember twice = [](TPSNativeCall& c) { c.SetResultInt(2 * c.ArgInt(0)); };
    // The caller receives a pointer to a member of this object, so the object must outlive the
    // calls made through it. A null pointer means that the slot has no method.
    const TPSNativeMember* Method(uint32_t slot) const override { return slot == 3 ? &twice : nullptr; }
    IntfHandle Query(const TPSGuid&) override { return 0; }
};

}  // namespace

TEST(ClassImporter, InterfaceMethodsBySlot) {
    // The slot number is followed by a zero byte, the result flag 1 and one value parameter. Both
    // texts load, since whether slot 4 exists depends on the interface that is passed at the call.
    std::string slot3 = "intf:.\x03\0\0\0\0\x01\0"s;
    std::string slot4 = "intf:.\x04\0\0\0\0\x01\0"s;
    Program p({slot3, slot4});
    ASSERT_TRUE(p.loaded);
    // An interface type for Self.
    TPSTypeRec_Interface intfType(&p.exec);
    // The type is made by hand and does not come from the loaded image, so its size is computed
    // before an item of it is pushed.
    intfType.ComputeSize();
    static Doubler doubler;
    IntfHandle intf = IntfCreate(&doubler, nullptr);
    p.PushInt(21);
    PPSVariant self = p.S().PushValue(&intfType);
    StoreValue(ItemData(self), intf);
    // The stack item holds a reference of its own besides the one from IntfCreate. Clear gives
    // back the item's and IntfRelease the other, after which the interface must no longer be live.
    IntfAddRef(intf);
    PPSVariant result = p.Push(tS32);
    EXPECT_TRUE(p.Call(0));
    EXPECT_EQ(IntOf(result), 42);
    EXPECT_FALSE(p.Call(1));  // no method in slot 4
    // The items must go before the local type record does: it is declared after the Program and so
    // destroyed before it.
    p.Clear();
    IntfRelease(intf);
    EXPECT_FALSE(IntfIsLive(intf));
}

TEST(ClassImporter, OnlyNilSelfMethodsRunForNilAndPublishedPropertiesCheckTheClass) {
    Program p({MethodText("TTHING", "RELEASE", R1), MethodText("TTHING", "DESCRIBE", R1),
               PropertyText("TCOUNTER", "RATIO", false, 1)});
    ASSERT_TRUE(p.loaded);
    for (uint32_t proc : {0u, 1u}) {
        p.PushObject(tThing, 0);
        // The result starts at -1, so the 0 stored by Release can be told from a call that never
        // ran. For DESCRIBE the -1 has to survive.
        PPSVariant r = p.PushInt(-1);
        EXPECT_EQ(p.Call(proc), proc == 0);
        EXPECT_EQ(IntOf(r), proc == 0 ? 0 : -1);
        p.Clear();
    }
    // A published property bound on TCounter takes no plain TThing.
    ObjHandle thing = NewThing(Cls().thing, "plain");
    p.PushObject(tThing, thing);
    p.Push(tDouble);
    // Ratio is published by TThing, so its getter could read this object. The refusal comes from
    // the class named in the import text, which the object does not descend from.
    EXPECT_FALSE(p.Call(2));
    EXPECT_EQ(p.exec.LastError().Text(), "Could not call proc (object of another class)");
    p.Clear();
    FreeThing(thing);
}
