/*
 * Checks how compile-time classes, interfaces and attributes are declared, looked up and turned
 * into routines that a script can call. A test declares members on a class or interface, finds one
 * by its upper-case key and asks for the number of the routine that stands for it. It then follows
 * that number through the model to the registered routine and compares its import text byte by
 * byte. The fixture supplies a small heading parser, which DeclareMethod and
 * DeclareInterfaceMethod rely on, and a parent class with one child.
 */
#include "script/compiler/compile_classes.h"

#include "model_fixture.h"

using namespace std::string_literals;

namespace {

class CompileClasses : public ::testing::Test, public ModelFixture {
protected:
    CompileClasses() {
        // A tiny heading reader for the tests: "name:kind" where kind is
        // "c" (constructor) or "m"; then a var Integer and a value String
        // parameter and an Integer result for "m".
        model.HeadingParser = [this](TPSCompileModel&, std::string_view text, TPSParsedHeading& out) {
            const size_t colon = text.find(':');
            // Refusing a text without a colon is what makes DeclareMethod("garbage") fail below.
            if (colon == std::string_view::npos) return false;
            out.Name = std::string(text.substr(0, colon));
            out.IsConstructor = text.substr(colon + 1) == "c";
            // A constructor's header stays empty, so its import text has no bytes for parameters.
            if (!out.IsConstructor) {
                auto* a = out.Header.AddParam();
                a->SetParamDisplayName("A");
                a->ParamMode = pmInOut;
                a->ParamType = LongInt;
                auto* b = out.Header.AddParam();
                b->SetParamDisplayName("B");
                // B keeps the default mode, a value parameter, which gives the 0 after A's 1 in
                // the import texts.
                b->ParamType = String;
                out.Header.ResultType = LongInt;
            }
            return true;
        };
        parent = model.DeclareClass(nullptr, "TParent");
        child = model.DeclareClass(parent, "TChild");
    }
    TPSRegProc* regProcOf(int32_t procNo) {
        // The cast is unchecked, so the number must belong to an external procedure, as those
        // returned by the calls under test do.
        return static_cast<TPSExternalProcedure*>(model.ProcedureAt(uint32_t(procNo)))->RegProc;
    }
    TPSCompileTimeClass* parent = nullptr;
    TPSCompileTimeClass* child = nullptr;
};

TEST_F(CompileClasses, MethodImportTextsCarryClassMemberAndFlags) {
    ASSERT_TRUE(parent->DeclareMethod("Calc:m"));
    ASSERT_TRUE(parent->DeclareMethod("Create:c"));
    EXPECT_FALSE(parent->DeclareMethod("garbage"));
    // The refused heading has left no item behind.
    EXPECT_EQ(parent->ClassItemCount(), 2u);

    TPSNativeClassItem* calc = nullptr;
    ASSERT_TRUE(child->FindMethod("CALC", calc));  // inherited
    int32_t no = -1;
    ASSERT_TRUE(child->MethodCallProc(*calc, no));
    // The declaring class names the member; register convention, result,
    // var parameter, value parameter.
    EXPECT_EQ(regProcOf(no)->ImportText, "class:TPARENT|CALC|\0\1\1\0"s);
    EXPECT_TRUE(regProcOf(no)->KeyName.empty());
    EXPECT_EQ(regProcOf(no)->ParamHeader->ParamCount(), 2u);
    // A second request, now through the parent, must find the routine already made instead of
    // adding another.
    int32_t again = -1;
    ASSERT_TRUE(parent->MethodCallProc(*calc, again));
    EXPECT_EQ(again, no);
    // Taken before the constructor is requested, so that the later comparison shows exactly one
    // routine being added.
    const uint32_t procs = model.ProcedureCount();

    TPSNativeClassItem* create = nullptr;
    ASSERT_TRUE(parent->FindConstructor("CREATE", create));
    // CALC exists, but a search for constructors must not return a plain method.
    EXPECT_FALSE(parent->FindConstructor("CALC", calc));
    // Constructing an abstract class still yields a routine; the problem is reported only as a
    // message.
    parent->IsAbstractClass = true;
    ASSERT_TRUE(parent->ConstructorCallProc(*create, no));
    // The two bytes stand for the register convention and no result. The s suffix makes a
    // std::string that keeps embedded zero bytes, where a plain literal would be cut off at the
    // first.
    EXPECT_EQ(regProcOf(no)->ImportText, "class:TPARENT|CREATE|\0\0"s);
    EXPECT_EQ(model.ProcedureCount(), procs + 1);
    ASSERT_EQ(messages.GetMessageCount(), 1u);
    EXPECT_EQ(messages.GetMessageItem(0)->FormatShortMessage(), "Abstract Class Construction");
}

TEST_F(CompileClasses, PropertyTextsCarryTheIndexCount) {
    // The first type is the property's own and the rest are its indexes, so Items is a String
    // indexed by a LongInt and a Byte.
    parent->DeclareProperty("Items", "String LongInt Byte", iptRW);
    parent->DeclareProperty("Name", "STRING", iptR);
    // An unknown type or an empty type list drops the property without an exception, which leaves
    // two items of the four declared.
    parent->DeclareProperty("Bad", "String NoSuchType", iptRW);
    parent->DeclareProperty("Empty", "", iptRW);
    EXPECT_EQ(parent->ClassItemCount(), 2u);
    TPSNativeClassItem* items = nullptr;
    ASSERT_TRUE(parent->FindProperty("ITEMS", items));
    EXPECT_EQ(items->ItemHeader->ResultType, String);
    ASSERT_EQ(items->ItemHeader->ParamCount(), 2u);
    // Index parameters have no names in the declaration, so they are numbered from param1.
    EXPECT_EQ(items->ItemHeader->ParamAt(0)->DisplayName, "param1");
    EXPECT_EQ(items->ItemHeader->ParamAt(1)->ParamType, Byte);
    TPSNativeClassItem* bad = nullptr;
    EXPECT_FALSE(parent->FindProperty("BAD", bad));

    int32_t readNo = -1, writeNo = -1;
    ASSERT_TRUE(parent->PropertyReadProc(*items, readNo));
    ASSERT_TRUE(parent->PropertyWriteProc(*items, writeNo));
    // The count is stored in four bytes, low byte first, and is one more than the number of
    // indexes: 2 + 1 = 3 for Items, and 1 for Name, which has none.
    EXPECT_EQ(regProcOf(readNo)->ImportText, "class:TPARENT|ITEMS|\3\0\0\0"s);
    // The write routine differs from the read routine only by the @ after the name; the count
    // stays the same.
    EXPECT_EQ(regProcOf(writeNo)->ImportText, "class:TPARENT|ITEMS@|\3\0\0\0"s);
    EXPECT_EQ(regProcOf(readNo)->ParamHeader->ResultType, String);

    TPSNativeClassItem* name = nullptr;
    ASSERT_TRUE(parent->FindProperty("NAME", name));
    EXPECT_FALSE(parent->PropertyWriteProc(*name, writeNo));  // read-only
    ASSERT_TRUE(parent->PropertyReadProc(*name, readNo));
    EXPECT_EQ(regProcOf(readNo)->ImportText, "class:TPARENT|NAME|\1\0\0\0"s);
}

TEST_F(CompileClasses, CastAndNilTexts) {
    int32_t cast = -1, nil = -1;
    // LongInt is not a class type, so no cast routine is made for it.
    EXPECT_FALSE(parent->CastProc(LongInt, cast));
    ASSERT_TRUE(parent->CastProc(child->ClassTypeRef, cast));
    EXPECT_EQ(regProcOf(cast)->ImportText, "class:+");
    EXPECT_EQ(regProcOf(cast)->ParamHeader->ParamAt(1)->ParamType, Cardinal);
    // Cardinal appears only in the header of the generated routine, and asking for the cast must
    // still mark it as used.
    EXPECT_TRUE(Cardinal->IsUsed);
    int32_t cast2 = -1;
    // A class has one cast routine, whatever the target. The second request returns the first
    // number and leaves its header unchanged.
    ASSERT_TRUE(parent->CastProc(parent->ClassTypeRef, cast2));
    EXPECT_EQ(cast2, cast);
    EXPECT_EQ(regProcOf(cast)->ParamHeader->ResultType, child->ClassTypeRef);  // the first request's
    ASSERT_TRUE(parent->NilProc(nil));
    EXPECT_EQ(regProcOf(nil)->ImportText, "class:-");
    // The parameter has no type.
    EXPECT_EQ(regProcOf(nil)->ParamHeader->ParamAt(0)->ParamType, nullptr);
}

TEST_F(CompileClasses, InterfaceMethodTextsCarryTheSlot) {
    TPSGuid guid{};
    TPSInterface* base = model.DeclareInterface(nullptr, guid, "IUnknown");
    // These two methods take slots 0 and 1, so the first method of the derived interface gets slot
    // 2, written to the import text as the four bytes 2, 0, 0, 0.
    base->DeclareInterfaceMethodHeader("QueryInterface", TPSParametersDecl(), cdStdCall);
    base->DeclareInterfaceMethodHeader("_AddRef", TPSParametersDecl(), cdStdCall);
    TPSInterface* derived = model.DeclareInterface(base, guid, "IThing");
    ASSERT_TRUE(derived->DeclareInterfaceMethod("Calc:m", cdStdCall));
    TPSInterfaceMethod* calc = nullptr;
    ASSERT_TRUE(derived->FindInterfaceMethod("CALC", calc));
    int32_t no = -1;
    ASSERT_TRUE(derived->InterfaceMethodCallProc(*calc, no));
    // Slot 2 (after the parent's two methods), stdcall, result, var, value.
    EXPECT_EQ(regProcOf(no)->ImportText, "intf:."s + "\2\0\0\0\3\1\1\0"s);
    EXPECT_EQ(calc->MethodSlotIndex(), 2);
    // Making the call routine marks the types in its header as used.
    EXPECT_TRUE(LongInt->IsUsed);

    int32_t nil = -1;
    ASSERT_TRUE(derived->InterfaceNilProc(nil));
    EXPECT_EQ(regProcOf(nil)->ImportText, "class:-");
    // The interface variable is passed by reference.
    EXPECT_EQ(regProcOf(nil)->ParamHeader->ParamAt(0)->ParamMode, pmInOut);
    int32_t cast = -1;
    EXPECT_FALSE(derived->InterfaceCastProc(LongInt, cast));
    ASSERT_TRUE(derived->InterfaceCastProc(base->InterfaceTypeRef, cast));
    EXPECT_EQ(regProcOf(cast)->ImportText, "class:+");

    // The test is directional: a base interface accepts a derived one, but not the other way
    // round.
    EXPECT_TRUE(base->IsInterfaceCompatible(derived->InterfaceTypeRef));
    EXPECT_FALSE(derived->IsInterfaceCompatible(base->InterfaceTypeRef));
    // A second declaration completes the first.
    TPSGuid other{};
    other[0] = 7;
    // The name is matched without regard to case, so no new interface is made; the existing object
    // is returned and takes over the new GUID.
    EXPECT_EQ(model.DeclareInterface(nullptr, other, "ithing"), derived);
    EXPECT_EQ(derived->InterfaceGuid[0], 7);
}

TEST_F(CompileClasses, DefaultPropertiesAndCompatibility) {
    parent->DeclareProperty("Strings", "String LongInt", iptRW);
    parent->DeclareProperty("Text", "String", iptRW);
    ASSERT_TRUE(parent->DeclareMethod("Calc:m"));
    parent->MakeDefaultProperty("strings");
    // Each name fails for its own reason: Text is a property without an index, Calc is a method,
    // and Nothing does not exist.
    const std::pair<const char*, const char*> refusals[] = {
        {"Text", "Not an array property"}, {"Calc", "Not a property"}, {"Nothing", "Unknown Property"}};
    for (auto [name, text] : refusals) {
        try {
            parent->MakeDefaultProperty(name);
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << name;
        } catch (const EPSCompilerException& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
    TPSNativeClassItem* def = nullptr;
    ASSERT_TRUE(child->FindProperty("", def));  // the parent's default
    // The three refused calls have left the earlier default in place.
    EXPECT_EQ(def->KeyName, "STRINGS");

    EXPECT_TRUE(parent->IsClassCompatible(child->ClassTypeRef));
    EXPECT_FALSE(child->IsClassCompatible(parent->ClassTypeRef));
    // The first argument is the type that receives and the second the one that is given: a parent
    // variable takes a child, never the reverse.
    EXPECT_TRUE(IsCompatibleType(parent->ClassTypeRef, child->ClassTypeRef, false));
    EXPECT_FALSE(IsCompatibleType(child->ClassTypeRef, parent->ClassTypeRef, false));
    EXPECT_TRUE(parent->ClassTypeRef->IsExported);

    // Declaring again returns the same class; a nil parent keeps the old one.
    EXPECT_EQ(model.DeclareClass(nullptr, "tchild"), child);
    EXPECT_EQ(child->ParentClass, parent);
}

TEST(CompileAttributes, TakeAttributesReversesAndCopiesValues) {
    TPSCompilerMessageList messages;
    TPSCompileModel model(&messages);
    TPSType* longint = model.DeclareBaseType(BaseTypeS32, "LongInt");
    TPSAttributes from, to;
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names) {
        TPSAttributeType* type = model.AddAttributeType();
        type->SetAttributeTypeName(n);
        auto value = NewConstValue(longint);
        // The value is the name's first letter, so a value can be traced back to its attribute
        // after the order changes.
        value->S32 = n[0];
        from.AddAttribute(type)->AddAttributeValue(std::move(value));
    }
    // With false the attributes are copied in reverse order: A, B, C arrive as C, B, A, and the
    // source keeps its three.
    to.TakeAttributes(from, false);
    ASSERT_EQ(to.AttributeCount(), 3u);
    EXPECT_EQ(from.AttributeCount(), 3u);
    EXPECT_EQ(to.AttributeAt(0)->AttributeType->AttributeTypeKeyName, "C");
    EXPECT_EQ(to.AttributeAt(2)->AttributeValueAt(0)->S32, 'A');
    // The copy has a value object of its own, so the two lists do not share one.
    EXPECT_NE(to.AttributeAt(2)->AttributeValueAt(0), from.AttributeAt(0)->AttributeValueAt(0));
    TPSAttributes moved;
    // With true the source is emptied, and the order is reversed in the same way.
    moved.TakeAttributes(from, true);
    EXPECT_EQ(from.AttributeCount(), 0u);
    EXPECT_EQ(moved.AttributeAt(0)->AttributeType->AttributeTypeKeyName, "C");
    EXPECT_EQ(moved.FindAttribute("B"), moved.AttributeAt(1));
    // The type lookup ignores case, and the moved attribute still points to the model's own type
    // object.
    EXPECT_EQ(model.LookupAttributeType("b"), moved.AttributeAt(1)->AttributeType);
}

}  // namespace
