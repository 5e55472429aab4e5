/*
 * Turns the declarations of a compile model into one byte string and rebuilds them from it. Writer
 * and Reader are mirror images: each method on one side handles the same fields in the same order
 * as its namesake on the other, and since the bytes carry no field names, a change on one side
 * needs the same change on the other. Pointers between objects travel as positions in the type,
 * class and interface lists, so the reader first makes the empty objects of those lists and then
 * fills them. The writer gives up with false on state it does not carry, and the reader keeps its
 * objects to itself until the whole input has proved readable.
 */
#include "script/compiler/declaration_snapshot.h"

#include "script/compiler/compile_model.h"

#include <bit>
#include <cstring>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// Numbers and the raw constant values are copied with memcpy, with no byte swapping on either
// side. The number 1 is therefore stored as the bytes 01 00 00 00, and the reader relies on the
// same order.
static_assert(std::endian::native == std::endian::little, "snapshot numbers are stored as the machine holds them");

namespace {

// An array of exactly four characters, without a terminating zero, so sizeof Magic is the number
// of bytes written and compared.
constexpr char Magic[4] = {'Q', 'M', 'D', 'S'};
// The reader accepts this number and no other. Raising it together with a change of the byte
// layout makes older snapshots be refused instead of misread.
constexpr uint32_t FormatNumber = 1;

// Every class a snapshot carries, at the size whose fields the writer and
// the reader below know. A field added to one of them must be written and
// read here too (or make the writer refuse what it cannot carry); only then
// does the size here change with it.
static_assert(sizeof(TPSType) == 120 && sizeof(TPSRecordType) == 144 && sizeof(TPSRecordFieldTypeDef) == 80 &&
                  sizeof(TPSArrayType) == 128 && sizeof(TPSStaticArrayType) == 136 && sizeof(TPSSetType) == 128 &&
                  sizeof(TPSTypeLink) == 128 && sizeof(TPSEnumType) == 120 && sizeof(TPSClassType) == 128 &&
                  sizeof(TPSUndefinedClassType) == 128 && sizeof(TPSInterfaceType) == 128 &&
                  sizeof(TPSProceduralType) == 128 && sizeof(TPSVariantType) == 120,
              "a type class changed: carry the change in the declaration snapshot");
static_assert(sizeof(TPSParameterDecl) == 96 && sizeof(TPSParametersDecl) == 32 && sizeof(TPSRegProc) == 120 &&
                  sizeof(TPSConstant) == 96 && sizeof(TIfRVariant) == 80 && sizeof(TPSVar) == 136,
              "a declaration class changed: carry the change in the declaration snapshot");
static_assert(sizeof(TPSCompileTimeClass) == 112 && sizeof(TPSNativeClassItem) == 96 &&
                  sizeof(TPSNativeClassItemMethod) == 104 && sizeof(TPSNativeClassItemConstructor) == 104 &&
                  sizeof(TPSNativeClassItemProperty) == 112 && sizeof(TPSInterface) == 112 &&
                  sizeof(TPSInterfaceMethod) == 104,
              "a class or interface class changed: carry the change in the declaration snapshot");

// The class of a type object; the class, not BaseKind, is what is kept.
enum class TypeTag : uint8_t {
    // The ordinals are stored as bytes, from Plain = 0 to Variant = 11, so inserting or reordering
    // names changes the meaning of existing snapshots. Count (12) must stay last: the reader takes
    // it as the first invalid tag.
    Plain, Record, Array, StaticArray, Set, Link, Enum, Class, UndefinedClass, Interface, Procedural, Variant, Count
};
// Stored as a byte before each class item, so the order matters here as it does for TypeTag.
enum class ItemTag : uint8_t { Method, Constructor, Property, Count };

// The one procedure index the writer accepts in classes, interfaces and their members. As any
// other value makes it refuse the model, these indices take no place in the bytes.
constexpr int32_t NoProcIndex = -1;

// Compares the exact class of the object. An instance of a subclass that is not listed gives false
// rather than the tag of its base, which would silently drop the fields the subclass adds.
bool tagOf(const TPSType& type, TypeTag& tag) {
    const std::type_info& t = typeid(type);
    if (t == typeid(TPSType)) tag = TypeTag::Plain;
    else if (t == typeid(TPSRecordType)) tag = TypeTag::Record;
    else if (t == typeid(TPSArrayType)) tag = TypeTag::Array;
    else if (t == typeid(TPSStaticArrayType)) tag = TypeTag::StaticArray;
    else if (t == typeid(TPSSetType)) tag = TypeTag::Set;
    else if (t == typeid(TPSTypeLink)) tag = TypeTag::Link;
    else if (t == typeid(TPSEnumType)) tag = TypeTag::Enum;
    else if (t == typeid(TPSClassType)) tag = TypeTag::Class;
    else if (t == typeid(TPSUndefinedClassType)) tag = TypeTag::UndefinedClass;
    else if (t == typeid(TPSInterfaceType)) tag = TypeTag::Interface;
    else if (t == typeid(TPSProceduralType)) tag = TypeTag::Procedural;
    else if (t == typeid(TPSVariantType)) tag = TypeTag::Variant;
    else return false;  // attribute types and anything newer
    return true;
}

// The inverse of tagOf: a new tag needs a line in both. The null result belongs to Count, which
// Reader::Read turns away before it calls this.
std::unique_ptr<TPSType> newTypeOf(TypeTag tag) {
    switch (tag) {
    case TypeTag::Plain: return std::make_unique<TPSType>();
    case TypeTag::Record: return std::make_unique<TPSRecordType>();
    case TypeTag::Array: return std::make_unique<TPSArrayType>();
    case TypeTag::StaticArray: return std::make_unique<TPSStaticArrayType>();
    case TypeTag::Set: return std::make_unique<TPSSetType>();
    case TypeTag::Link: return std::make_unique<TPSTypeLink>();
    case TypeTag::Enum: return std::make_unique<TPSEnumType>();
    case TypeTag::Class: return std::make_unique<TPSClassType>();
    case TypeTag::UndefinedClass: return std::make_unique<TPSUndefinedClassType>();
    case TypeTag::Interface: return std::make_unique<TPSInterfaceType>();
    case TypeTag::Procedural: return std::make_unique<TPSProceduralType>();
    case TypeTag::Variant: return std::make_unique<TPSVariantType>();
    case TypeTag::Count: break;
    }
    return nullptr;
}

// Decides on both sides whether the union holds a pointer to a type or plain data. The two sides
// must agree, because the first form takes 4 bytes and the second 16. A value without a type
// counts as plain data.
bool holdsTypeValue(const TIfRVariant& value) {
    return value.ValueType && value.ValueType->BaseKind == BaseTypeTypeRef;
}

// Maps each object's address to its position, so that a reference is found without searching the
// list. The positions hold only while the list stays unchanged, which the const model gives for
// the length of a write.
template <class T>
std::unordered_map<const T*, uint32_t> indexOf(const std::vector<std::unique_ptr<T>>& list) {
    std::unordered_map<const T*, uint32_t> index;
    index.reserve(list.size());
    for (uint32_t i = 0; i < list.size(); ++i) index.emplace(list[i].get(), i);
    return index;
}

// ------------------------------------------------------------------ writing

class Writer {
public:
    Writer(const TPSCompileModel& model, std::string& out)
        : model_(model), out_(out), types_(indexOf(model.TypeList)), classes_(indexOf(model.ClassList)),
          interfaces_(indexOf(model.InterfaceList)) {}

    // Appends the sections in the order Reader::Read expects them. A false result can leave part
    // of a snapshot in the output, so the caller has to drop it.
    bool Write() {
        // Both conditions are tested before the first byte is appended. Attribute types have no
        // section in the format, so a model that has some is refused.
        if (!model_.AttributeTypeList.empty() || !model_.TypeIndexMatchesList()) return false;
        out_.append(Magic, sizeof Magic);
        u32(FormatNumber);
        u32(uint32_t(model_.TypeList.size()));
        u32(uint32_t(model_.ClassList.size()));
        u32(uint32_t(model_.InterfaceList.size()));
        // Remembers the tags of the first pass so that the second pass does not have to determine
        // the classes again.
        std::vector<TypeTag> tags;
        // All tags come before the first type body. A type can refer to one later in the list, for
        // example a record field whose type stands further on, and the reader can resolve that
        // only when every object already exists.
        for (const auto& type : model_.TypeList) {
            TypeTag tag;
            if (!tagOf(*type, tag)) return false;
            tags.push_back(tag);
            u8(uint8_t(tag));
        }
        for (size_t i = 0; i < tags.size(); ++i)
            if (!type(*model_.TypeList[i], tags[i])) return false;
        u32(uint32_t(model_.RegProcList.size()));
        for (const auto& proc : model_.RegProcList)
            if (!regProc(*proc)) return false;
        u32(uint32_t(model_.ConstantList.size()));
        for (const auto& constant : model_.ConstantList)
            if (!this->constant(*constant)) return false;
        u32(uint32_t(model_.VarList.size()));
        for (const auto& var : model_.VarList)
            if (!this->var(*var)) return false;
        // No count stands before the classes or the interfaces here: both counts were written at
        // the start, where the reader needs them to create the objects that type bodies refer to.
        for (const auto& cls : model_.ClassList)
            if (!scriptClass(*cls)) return false;
        for (const auto& intf : model_.InterfaceList)
            if (!interface(*intf)) return false;
        if (!typeRef(model_.BooleanType)) return false;
        u32(model_.TypeNumberCount);
        return true;
    }

private:
    void u8(uint8_t v) { out_.push_back(char(v)); }
    void u32(uint32_t v) {
        char bytes[4];
        std::memcpy(bytes, &v, 4);
        out_.append(bytes, 4);
    }
    // A length and then the bytes, without a terminator, so the text may contain zero bytes. "abc"
    // takes 4 + 3 = 7 bytes and an empty string takes 4.
    void str(std::string_view s) {
        u32(uint32_t(s.size()));
        out_.append(s);
    }
    // Writes 0 for null and otherwise the position plus one, so the first object of a list is 1
    // and the fifth is 5. An object that is not in the model's own list has no number that the
    // reader could resolve, so the write fails.
    template <class T>
    bool ref(const std::unordered_map<const T*, uint32_t>& index, const T* object) {
        if (!object) {
            u32(0);
            return true;
        }
        auto found = index.find(object);
        if (found == index.end()) return false;
        u32(found->second + 1);
        return true;
    }
    bool typeRef(const TPSType* t) { return ref(types_, t); }

    // The part shared by procedures, procedural types, class items and interface methods: the
    // result type, where null becomes reference 0, then the parameters.
    bool header(const TPSParametersDecl& decl) {
        if (!typeRef(decl.ResultType)) return false;
        u32(uint32_t(decl.ParamList.size()));
        for (const auto& p : decl.ParamList) {
            str(p->KeyName);
            str(p->DisplayName);
            u8(p->ParamMode);
            if (!typeRef(p->ParamType)) return false;
            u32(p->SourcePos);
            u32(p->SourceRow);
            u32(p->SourceCol);
        }
        return true;
    }

    // Writes the fields common to all types, then those of the tagged class. The tag must come
    // from tagOf for this same object, because the casts below are unchecked.
    bool type(const TPSType& t, TypeTag tag) {
        // The format has no room for attributes, so a type that carries any is refused instead of
        // losing them.
        if (!t.AttributeList || t.AttributeList->AttributeCount() != 0) return false;
        str(t.KeyName);
        str(t.DisplayName);
        u32(t.KeyHash);
        u8(t.BaseKind);
        u32(t.SourcePos);
        u32(t.SourceRow);
        u32(t.SourceCol);
        u8(t.IsUsed);
        u8(t.IsExported);
        u32(t.ImageTypeNumber);
        switch (tag) {
        case TypeTag::Record: {
            const auto& record = static_cast<const TPSRecordType&>(t);
            u32(uint32_t(record.FieldList.size()));
            for (const auto& field : record.FieldList) {
                // DisplayName goes before KeyName here, while types, parameters and procedures
                // have KeyName first. The reader follows the same difference; both are plain
                // strings, so a swap on one side would exchange the names without any read error.
                str(field->DisplayName);
                str(field->KeyName);
                u32(field->KeyHash);
                if (!typeRef(field->FieldType)) return false;
            }
            return true;
        }
        case TypeTag::Array: return typeRef(static_cast<const TPSArrayType&>(t).ElementType);
        case TypeTag::StaticArray: {
            const auto& array = static_cast<const TPSStaticArrayType&>(t);
            // The cast keeps the bit pattern: a low bound of -5 is stored as 0xFFFFFFFB, and the
            // reader's cast to int32_t gives -5 again.
            u32(uint32_t(array.LowBound));
            u32(uint32_t(array.ArrayLength));
            return typeRef(array.ElementType);
        }
        case TypeTag::Set: return typeRef(static_cast<const TPSSetType&>(t).ElementType);
        case TypeTag::Link: return typeRef(static_cast<const TPSTypeLink&>(t).LinkedType);
        case TypeTag::Enum: u32(static_cast<const TPSEnumType&>(t).HighestValue); return true;
        case TypeTag::Class: return ref(classes_, static_cast<const TPSClassType&>(t).ScriptClass);
        // Adds no bytes. The type can be carried only while ExternalClass is null, as there is no
        // form for a reference to it.
        case TypeTag::UndefinedClass: return static_cast<const TPSUndefinedClassType&>(t).ExternalClass == nullptr;
        case TypeTag::Interface: return ref(interfaces_, static_cast<const TPSInterfaceType&>(t).ScriptInterface);
        case TypeTag::Procedural: {
            const auto& proc = static_cast<const TPSProceduralType&>(t);
            return proc.ProcHeader && header(*proc.ProcHeader);
        }
        // Plain and variant types have nothing beyond the common fields.
        default: return true;
        }
    }

    bool regProc(const TPSRegProc& proc) {
        if (!proc.ParamHeader) return false;
        str(proc.KeyName);
        str(proc.DisplayName);
        u32(proc.KeyHash);
        u8(proc.IsExported);
        str(proc.ImportText);
        return header(*proc.ParamHeader);
    }

    bool constant(const TPSConstant& c) {
        str(c.DisplayName);
        str(c.KeyName);
        u32(c.KeyHash);
        u32(c.SourcePos);
        u32(c.SourceRow);
        u32(c.SourceCol);
        // Tells whether a value follows. For a constant without one, this byte ends the record.
        u8(c.ConstValue != nullptr);
        if (!c.ConstValue) return true;
        const TIfRVariant& value = *c.ConstValue;
        if (!typeRef(value.ValueType)) return false;
        // A type value is an address, which means nothing in another run, so it is stored as a
        // list reference.
        if (holdsTypeValue(value)) {
            if (!typeRef(value.TypeValue)) return false;
        } else {
            // The whole 16-byte union is copied whatever the kind, so no switch over the kinds is
            // needed. The constructor clears all of it, which gives bytes outside the active
            // member a defined start.
            out_.append(reinterpret_cast<const char*>(value.Raw), sizeof value.Raw);
        }
        str(value.Text.view());
        // The length counts 16-bit units, not bytes: a text of 3 units is stored as the number 3
        // and 6 bytes.
        u32(uint32_t(value.WideText.size()));
        out_.append(reinterpret_cast<const char*>(value.WideText.data()), value.WideText.size() * sizeof(char16_t));
        return true;
    }

    bool var(const TPSVar& v) {
        str(v.DisplayName);
        str(v.KeyName);
        u32(v.KeyHash);
        if (!typeRef(v.VarType)) return false;
        u8(v.IsUsed);
        str(v.ExportedName);
        u32(v.SourcePos);
        u32(v.SourceRow);
        u32(v.SourceCol);
        u8(v.StoredAsPointer);
        return true;
    }

    bool scriptClass(const TPSCompileTimeClass& c) {
        // A class tied to a native class or to procedure indices cannot be carried. The owner is
        // checked but not written, because the reader makes every class with its own model as the
        // owner.
        if (c.NativeClass || c.OwnerCompiler != &model_ || c.CastProcIndex != NoProcIndex ||
            c.NilProcIndex != NoProcIndex)
            return false;
        str(c.ClassKeyName);
        u32(c.KeyHash);
        if (!ref(classes_, c.ParentClass) || !typeRef(c.ClassTypeRef)) return false;
        u32(uint32_t(c.DefaultPropertyIndex));
        u8(c.IsAbstractClass);
        u32(uint32_t(c.ItemList.size()));
        for (const auto& item : c.ItemList) {
            // The owner is implied by the item's place inside its class, so an item that names
            // another owner could not be restored faithfully.
            if (item->OwnerClass != &c || !item->ItemHeader) return false;
            ItemTag tag;
            const std::type_info& t = typeid(*item);
            // These are exact class tests, so the order of the branches does not matter.
            if (t == typeid(TPSNativeClassItemConstructor)) tag = ItemTag::Constructor;
            else if (t == typeid(TPSNativeClassItemMethod)) tag = ItemTag::Method;
            else if (t == typeid(TPSNativeClassItemProperty)) tag = ItemTag::Property;
            else return false;
            u8(uint8_t(tag));
            str(item->DisplayName);
            str(item->KeyName);
            u32(item->KeyHash);
            if (!header(*item->ItemHeader)) return false;
            if (tag == ItemTag::Property) {
                const auto& property = static_cast<const TPSNativeClassItemProperty&>(*item);
                if (property.ReadProcIndex != NoProcIndex || property.WriteProcIndex != NoProcIndex) return false;
                u8(property.AccessMode);
            } else if (static_cast<const TPSNativeClassItemMethod&>(*item).CallProcIndex != NoProcIndex) {
                return false;
            }
        }
        return true;
    }

    bool interface(const TPSInterface& intf) {
        if (intf.OwnerCompiler != &model_ || intf.CastProcIndex != NoProcIndex || intf.NilProcIndex != NoProcIndex)
            return false;
        str(intf.KeyName);
        u32(intf.KeyHash);
        if (!typeRef(intf.InterfaceTypeRef) || !ref(interfaces_, intf.ParentInterface)) return false;
        // The identifier has a fixed size, so no length is written before it.
        out_.append(reinterpret_cast<const char*>(intf.InterfaceGuid.data()), intf.InterfaceGuid.size());
        u32(uint32_t(intf.MethodList.size()));
        for (const auto& m : intf.MethodList) {
            // The owner and the call index are checked here and left out of the bytes, as for
            // class items. SlotIndex is stored, so a method's slot does not have to follow from
            // its place in the list.
            if (m->OwnerInterface != &intf || !m->ItemHeader || m->CallProcIndex != NoProcIndex) return false;
            str(m->DisplayName);
            str(m->KeyName);
            u32(m->KeyHash);
            u8(m->CallingConv);
            u32(uint32_t(m->SlotIndex));
            if (!header(*m->ItemHeader)) return false;
        }
        return true;
    }

    // The model and the output string are held by reference and must outlive the writer.
    const TPSCompileModel& model_;
    std::string& out_;
    std::unordered_map<const TPSType*, uint32_t> types_;
    std::unordered_map<const TPSCompileTimeClass*, uint32_t> classes_;
    std::unordered_map<const TPSInterface*, uint32_t> interfaces_;
};

// ------------------------------------------------------------------ reading

class Reader {
public:
    Reader(std::string_view in, TPSCompileModel& model) : in_(in), model_(model) {}

    // Builds every object aside; the model gets them only when all of the
    // bytes were read without a fault.
    bool Read() {
        if (in_.size() < sizeof Magic || std::memcmp(in_.data(), Magic, sizeof Magic) != 0) return false;
        pos_ = sizeof Magic;
        if (u32() != FormatNumber) return false;
        // The three initialisers run from left to right, in the order the counts were written. One
        // byte per entry is enough as a lower bound: each type has at least its tag byte, and
        // classes and interfaces take more.
        const uint32_t typeCount = count(1), classCount = count(1), interfaceCount = count(1);
        if (!ok_) return false;
        std::vector<TypeTag> tags(typeCount);
        types_.reserve(typeCount);
        for (uint32_t i = 0; i < typeCount; ++i) {
            const uint8_t tag = u8();
            // Must come before the conversion and the call to newTypeOf, which would return null
            // for Count.
            if (tag >= uint8_t(TypeTag::Count)) return false;
            tags[i] = TypeTag(tag);
            types_.push_back(newTypeOf(tags[i]));
        }
        classes_.reserve(classCount);
        // The empty name and null arguments are placeholders that scriptClass replaces later. The
        // objects have to exist now, because class types refer to them by position.
        for (uint32_t i = 0; i < classCount; ++i)
            classes_.push_back(std::make_unique<TPSCompileTimeClass>("", nullptr, &model_));
        interfaces_.reserve(interfaceCount);
        for (uint32_t i = 0; i < interfaceCount; ++i)
            interfaces_.push_back(std::make_unique<TPSInterface>(&model_, nullptr, TPSGuid{}, "", nullptr));

        // Type bodies are read before the constants for a reason: constant() looks at the BaseKind
        // of the value's type to choose the form of the value. The loops end at the first fault.
        for (uint32_t i = 0; i < typeCount && ok_; ++i) type(*types_[i], tags[i]);
        const uint32_t procCount = count(4);
        procs_.reserve(procCount);
        for (uint32_t i = 0; i < procCount && ok_; ++i) procs_.push_back(regProc());
        const uint32_t constantCount = count(4);
        constants_.reserve(constantCount);
        for (uint32_t i = 0; i < constantCount && ok_; ++i) constants_.push_back(constant());
        const uint32_t varCount = count(4);
        vars_.reserve(varCount);
        for (uint32_t i = 0; i < varCount && ok_; ++i) vars_.push_back(var());
        for (uint32_t i = 0; i < classCount && ok_; ++i) scriptClass(*classes_[i]);
        for (uint32_t i = 0; i < interfaceCount && ok_; ++i) interface(*interfaces_[i]);
        TPSType* booleanType = typeRef();
        const uint32_t typeNumberCount = u32();
        // Bytes left over after the last number also count as a fault, so a snapshot must match
        // the expected layout to its very end.
        if (!ok_ || pos_ != in_.size()) return false;

        model_.ReserveTypes(types_.size());
        model_.RegProcList.reserve(procs_.size());
        model_.ConstantList.reserve(constants_.size());
        // Moving a unique_ptr does not move the object it owns, so the pointers already set
        // between types, classes and interfaces, and booleanType too, stay valid. The list order
        // is kept as well.
        for (auto& t : types_) model_.AddType(std::move(t));
        for (auto& p : procs_) model_.AddRegProc(std::move(p));
        for (auto& c : constants_) model_.ConstantList.push_back(std::move(c));
        for (auto& v : vars_) model_.AddVar(std::move(v));
        for (auto& c : classes_) model_.AddClass(std::move(c));
        for (auto& i : interfaces_) model_.InterfaceList.push_back(std::move(i));
        model_.BooleanType = booleanType;
        model_.TypeNumberCount = typeNumberCount;
        return true;
    }

private:
    // Gate for every read. pos_ never exceeds the input size, so the subtraction cannot wrap,
    // whereas adding n to pos_ might. After a failure ok_ stays false and each later read fails
    // too.
    bool take(size_t n) {
        if (!ok_ || in_.size() - pos_ < n) return ok_ = false;
        return true;
    }
    // Gives 0 once the input has failed, as u32 does. Callers can thus read several fields in a
    // row and leave the test of ok_ to the loops and to the end of Read.
    uint8_t u8() {
        if (!take(1)) return 0;
        return uint8_t(in_[pos_++]);
    }
    uint32_t u32() {
        uint32_t v = 0;
        if (!take(4)) return 0;
        std::memcpy(&v, in_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    // Leaves the target untouched when too few bytes remain.
    void bytes(void* to, size_t n) {
        if (!take(n)) return;
        std::memcpy(to, in_.data() + pos_, n);
        pos_ += n;
    }
    // The view points into the input and is valid only as long as that is; str() makes a copy for
    // fields that must outlive it.
    std::string_view view() {
        const uint32_t n = u32();
        if (!take(n)) return {};
        std::string_view s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::string str() { return std::string(view()); }
    // A count of items that take at least minBytes each: no count can ask
    // for more than the bytes left could hold.
    uint32_t count(size_t minBytes) {
        const uint32_t n = u32();
        if (ok_ && n > (in_.size() - pos_) / minBytes) ok_ = false;
        return ok_ ? n : 0;
    }
    // Undoes Writer::ref: 0 is null and n is the object at n - 1. With 5 objects, 5 is the last
    // valid number and 6 is a fault. The result is a plain pointer; the vector remains the owner.
    template <class T>
    T* ref(const std::vector<std::unique_ptr<T>>& objects) {
        const uint32_t n = u32();
        if (n == 0) return nullptr;
        if (n > objects.size()) {
            ok_ = false;
            return nullptr;
        }
        return objects[n - 1].get();
    }
    TPSType* typeRef() { return ref(types_); }

    void header(TPSParametersDecl& decl) {
        decl.ResultType = typeRef();
        // A parameter with two empty names takes 4 + 4 + 1 + 4 + 12 = 25 bytes, so a bound of 21
        // turns away no valid list.
        const uint32_t n = count(21);
        decl.ParamList.reserve(n);
        for (uint32_t i = 0; i < n && ok_; ++i) {
            TPSParameterDecl* p = decl.AddParam();
            p->KeyName = str();
            p->DisplayName = str();
            const uint8_t mode = u8();
            // Reading goes on with the value out of range, but the cleared ok_ stops the loop and
            // keeps the object from reaching the model.
            if (mode > pmInOut) ok_ = false;
            p->ParamMode = TPSParameterMode(mode);
            p->ParamType = typeRef();
            p->SourcePos = u32();
            p->SourceRow = u32();
            p->SourceCol = u32();
        }
    }

    void type(TPSType& t, TypeTag tag) {
        t.KeyName = str();
        t.DisplayName = str();
        t.KeyHash = u32();
        t.BaseKind = BaseTypeCode(u8());
        t.SourcePos = u32();
        t.SourceRow = u32();
        t.SourceCol = u32();
        t.IsUsed = u8() != 0;
        t.IsExported = u8() != 0;
        t.ImageTypeNumber = u32();
        switch (tag) {
        case TypeTag::Record: {
            auto& record = static_cast<TPSRecordType&>(t);
            // A field with empty names takes exactly 16 bytes: two lengths, the hash and the type
            // reference.
            const uint32_t n = count(16);
            record.FieldList.reserve(n);
            for (uint32_t i = 0; i < n && ok_; ++i) {
                TPSRecordFieldTypeDef* field = record.AddRecordField();
                field->DisplayName = str();
                field->KeyName = str();
                field->KeyHash = u32();
                field->FieldType = typeRef();
            }
            break;
        }
        case TypeTag::Array: static_cast<TPSArrayType&>(t).ElementType = typeRef(); break;
        case TypeTag::StaticArray: {
            auto& array = static_cast<TPSStaticArrayType&>(t);
            array.LowBound = int32_t(u32());
            array.ArrayLength = int32_t(u32());
            array.ElementType = typeRef();
            break;
        }
        case TypeTag::Set: static_cast<TPSSetType&>(t).ElementType = typeRef(); break;
        case TypeTag::Link:
            // A link is known by its code (ResolveTypeLink).
            if (t.BaseKind != BaseTypeTypeLink) ok_ = false;
            static_cast<TPSTypeLink&>(t).LinkedType = typeRef();
            break;
        case TypeTag::Enum: static_cast<TPSEnumType&>(t).HighestValue = u32(); break;
        case TypeTag::Class: static_cast<TPSClassType&>(t).ScriptClass = ref(classes_); break;
        case TypeTag::Interface: static_cast<TPSInterfaceType&>(t).ScriptInterface = ref(interfaces_); break;
        // Fills a header in place, so the procedural type's constructor has to have created it;
        // the same holds for procedures, class items and interface methods.
        case TypeTag::Procedural: header(*static_cast<TPSProceduralType&>(t).ProcHeader); break;
        // Plain, variant and undefined class types have no further bytes, just as in the writer.
        default: break;
        }
    }

    std::unique_ptr<TPSRegProc> regProc() {
        auto proc = std::make_unique<TPSRegProc>();
        proc->KeyName = str();
        proc->DisplayName = str();
        proc->KeyHash = u32();
        proc->IsExported = u8() != 0;
        proc->ImportText = str();
        header(*proc->ParamHeader);
        return proc;
    }

    std::unique_ptr<TPSConstant> constant() {
        auto c = std::make_unique<TPSConstant>();
        c->DisplayName = str();
        c->KeyName = str();
        c->KeyHash = u32();
        c->SourcePos = u32();
        c->SourceRow = u32();
        c->SourceCol = u32();
        if (u8() == 0) return c;
        auto value = std::make_unique<TIfRVariant>();
        value->ValueType = typeRef();
        // The referenced type is already filled in, so this takes the same branch as the writer
        // did. A null type reads the 16 raw bytes.
        if (holdsTypeValue(*value)) value->TypeValue = typeRef();
        else bytes(value->Raw, sizeof value->Raw);
        if (const std::string_view text = view(); !text.empty()) value->Text = HString(text);
        // The number of 16-bit units, checked against the bytes left before resize allocates them.
        const uint32_t wide = count(sizeof(char16_t));
        value->WideText.resize(wide);
        bytes(value->WideText.data(), wide * sizeof(char16_t));
        c->ConstValue = std::move(value);
        return c;
    }

    std::unique_ptr<TPSVar> var() {
        auto v = std::make_unique<TPSVar>();
        v->DisplayName = str();
        v->KeyName = str();
        v->KeyHash = u32();
        v->VarType = typeRef();
        v->IsUsed = u8() != 0;
        v->ExportedName = str();
        v->SourcePos = u32();
        v->SourceRow = u32();
        v->SourceCol = u32();
        v->StoredAsPointer = u8() != 0;
        return v;
    }

    void scriptClass(TPSCompileTimeClass& c) {
        c.ClassKeyName = str();
        c.KeyHash = u32();
        c.ParentClass = ref(classes_);
        c.ClassTypeRef = typeRef();
        c.DefaultPropertyIndex = int32_t(u32());
        c.IsAbstractClass = u8() != 0;
        // The smallest item takes 21 bytes: tag 1, two empty names 8, hash 4 and a header without
        // parameters 8. The bound of 14 is below that.
        const uint32_t n = count(14);
        c.ItemList.reserve(n);
        for (uint32_t i = 0; i < n && ok_; ++i) {
            const uint8_t tag = u8();
            std::unique_ptr<TPSNativeClassItem> item;
            switch (ItemTag(tag)) {
            case ItemTag::Method: item = std::make_unique<TPSNativeClassItemMethod>(&c); break;
            case ItemTag::Constructor: item = std::make_unique<TPSNativeClassItemConstructor>(&c); break;
            case ItemTag::Property: item = std::make_unique<TPSNativeClassItemProperty>(&c); break;
            // Returns at once, because there is no item whose fields could be filled.
            default: ok_ = false; return;
            }
            item->DisplayName = str();
            item->KeyName = str();
            item->KeyHash = u32();
            header(*item->ItemHeader);
            if (ItemTag(tag) == ItemTag::Property) {
                const uint8_t mode = u8();
                if (mode > iptW) ok_ = false;
                static_cast<TPSNativeClassItemProperty&>(*item).AccessMode = TPSPropType(mode);
            }
            c.ItemList.push_back(std::move(item));
        }
    }

    void interface(TPSInterface& intf) {
        intf.KeyName = str();
        intf.KeyHash = u32();
        intf.InterfaceTypeRef = typeRef();
        intf.ParentInterface = ref(interfaces_);
        bytes(intf.InterfaceGuid.data(), intf.InterfaceGuid.size());
        // A method without parameters and with empty names takes 25 bytes, 17 for its own fields
        // and 8 for the header, so 18 is a safe lower bound.
        const uint32_t n = count(18);
        intf.MethodList.reserve(n);
        for (uint32_t i = 0; i < n && ok_; ++i) {
            auto m = std::make_unique<TPSInterfaceMethod>(&intf);
            m->DisplayName = str();
            m->KeyName = str();
            m->KeyHash = u32();
            const uint8_t cc = u8();
            // Works like the parameter mode check: the value is still stored, but the cleared ok_
            // makes Read return false.
            if (cc > cdSafeCall) ok_ = false;
            m->CallingConv = TPSCallingConvention(cc);
            m->SlotIndex = int32_t(u32());
            header(*m->ItemHeader);
            intf.MethodList.push_back(std::move(m));
        }
    }

    std::string_view in_;
    // The next byte to read; it moves only after take() has confirmed that the bytes are there.
    size_t pos_ = 0;
    // Once false it is never set back to true, so one test at the end of Read covers all reads
    // before it.
    bool ok_ = true;
    TPSCompileModel& model_;
    // These lists own the new objects until Read hands them over. After a fault they are destroyed
    // together with the reader.
    std::vector<std::unique_ptr<TPSType>> types_;
    std::vector<std::unique_ptr<TPSCompileTimeClass>> classes_;
    std::vector<std::unique_ptr<TPSInterface>> interfaces_;
    std::vector<std::unique_ptr<TPSRegProc>> procs_;
    std::vector<std::unique_ptr<TPSConstant>> constants_;
    std::vector<std::unique_ptr<TPSVar>> vars_;
};

}  // namespace

// Writes into a local string first, so out keeps its former content when the model is refused.
bool WriteDeclarationSnapshot(const TPSCompileModel& model, std::string& out) {
    std::string bytes;
    if (!Writer(model, bytes).Write()) return false;
    out = std::move(bytes);
    return true;
}

// Requires a model without declarations and otherwise returns false before reading a byte. Read
// appends to the model's lists, so starting from empty ones gives each object the position it had
// when it was written.
bool ReadDeclarationSnapshot(std::string_view bytes, TPSCompileModel& model) {
    if (!model.DeclarationListsEmpty()) return false;
    return Reader(bytes, model).Read();
}
