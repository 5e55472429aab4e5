/*
 * Turns the text of a type declaration into type objects held by the compile model, and works out
 * how many bytes a value of a type takes. ProcessTypeSection walks a script's type section, checks
 * each new name with IsDuplicate and hands the part after the equals sign to ReadType. ReadType
 * picks a form by the current token, calls itself for element and field types, and passes
 * procedure and function headers to ReadProceduralType. These readers start on the first token of
 * their form and, on success, leave the tokenizer on the token after it. A failure comes back as
 * nullptr or false, with types already appended left in the model.
 */
#include "script/compiler/type_declarations.h"

#include "core/ps_utils.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"

#include <algorithm>
#include <vector>

// Works recursively, resolving links again at each level, so an alias used as an element or field
// type is measured by its target. A null type and a kind not listed here give 0. A packed record
// of a Byte and a Double takes 1 + 8 = 9 bytes, and a static array of ten such records takes 90.
uint64_t TypeDataSize(const TPSType* type) {
    type = ResolveTypeLink(type);
    if (!type) return 0;
    switch (type->BaseKind) {
    case BaseTypeU8:
    case BaseTypeS8:
    case BaseTypeAChar: return 1;
    case BaseTypeU16:
    case BaseTypeS16:
    case BaseTypeWChar: return 2;
    case BaseTypeU32:
    case BaseTypeS32:
    case BaseTypeSingle:
    case BaseTypeAString:
    case BaseTypePChar:
    case BaseTypeWString:
    case BaseTypeClass:
    case BaseTypeInterface:
    case BaseTypeDynamicArray:
    case BaseTypeNotificationVariant:  // written as a 32-bit value
    case BaseTypeTypeRef: return 4;
    case BaseTypeDouble:
    case BaseTypeS64:
    case BaseTypeCurrency: return 8;
    case BaseTypeExtended: return 10;
    case BaseTypeReturnAddress:
    case BaseTypePointer:
    case BaseTypeProcPtr: return 12;
    case BaseTypeVariant: return 16;
    case BaseTypeEnum: {
        const auto* e = TypeAs<TPSEnumType>(type);
        return e ? EnumValueByteSize(e->HighestValue) : 4;
    }
    case BaseTypeSet: return SetByteSize(type);
    case BaseTypeStaticArray: {
        const auto* a = TypeAs<TPSStaticArrayType>(type);
        // The length goes through uint32_t before it is widened, so the product is computed in 64
        // bits without sign extension.
        return a ? TypeDataSize(a->ElementType) * uint64_t(uint32_t(a->ArrayLength)) : 0;
    }
    case BaseTypeRecord: {
        uint64_t size = 0;
        if (const auto* r = TypeAs<TPSRecordType>(type))
            for (const auto& field : r->FieldList) size += TypeDataSize(field->FieldType);
        return size;
    }
    default: return 0;
    }
}

namespace {

// Creates a type of class T named name (empty: anonymous), placed at the
// tokenizer's current token, and appends it to the model's types.
template <class T>
T* newType(TPSCompileModel& model, BaseTypeCode code, std::string_view name, const TPSPascalParser& parser) {
    // The lookup name is upper-cased while DisplayName keeps the spelling of the script. The
    // position is wherever the tokenizer stands at the call: for a set that is the token after the
    // element type, for an enumeration the first token after the opening parenthesis.
    auto type = std::make_unique<T>();
    type->BaseKind = code;
    type->SetTypeName(AsciiUpperCase(name));
    type->DisplayName = std::string(name);
    type->SourcePos = parser.TokenPosition;
    type->SourceRow = parser.CurrentRow;
    type->SourceCol = parser.CurrentColumn();
    return model.AddType(std::move(type));
}

// Searches from the newest entry back and compares the strings only when the hashes agree. The
// caller must pass a name that is already upper-cased, and the hash of exactly that name, or an
// existing entry is missed.
template <class Item>
bool listHas(const std::vector<std::unique_ptr<Item>>& list, uint32_t hash, std::string_view upperName) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->KeyHash == hash && list[i]->KeyName == upperName) return true;
    }
    return false;
}

// The null test comes first because a value without a type cannot be asked for its kind; such a
// value counts as no integer.
bool isIntegerBound(const TIfRVariant& value) { return value.ValueType && IsIntegerKind(value.ValueType->BaseKind); }

}  // namespace

// Looks for the name in the lists selected by the bits of check. RESULT counts as taken whatever
// the bits are, even before there is a model. The comparison is exact, so the name must come in
// upper case, as TokenText delivers it for identifiers.
bool TPSPascalCompiler::IsDuplicate(std::string_view upperName, TPSDuplicCheck check) const {
    if (upperName == "RESULT") return true;
    if (!Model) return false;
    const uint32_t hash = ComputeNameHash(upperName);
    if ((check & dcTypes) && listHas(Model->TypeList, hash, upperName)) return true;
    if (check & dcProcs) {
        for (size_t i = Model->ProcList.size(); i-- > 0;) {
            const TPSProcedure* proc = Model->ProcList[i].get();
            // An internal procedure carries its own name and hash, while an external one is known
            // by the name of its RegProc. That pointer may be null, in which case the procedure
            // matches nothing.
            if (const auto* internal = dynamic_cast<const TPSInternalProcedure*>(proc)) {
                if (internal->KeyHash == hash && internal->KeyName == upperName) return true;
            } else if (const auto* external = dynamic_cast<const TPSExternalProcedure*>(proc)) {
                const TPSRegProc* reg = external->RegProc;
                if (reg && reg->KeyHash == hash && reg->KeyName == upperName) return true;
            }
        }
    }
    if ((check & dcVars) && listHas(Model->VarList, hash, upperName)) return true;
    if ((check & dcConsts) && listHas(Model->ConstantList, hash, upperName)) return true;
    return false;
}

// Parses the header into a local declaration and creates the type only once the whole header has
// been accepted, so a malformed one leaves no procedural type in the model. Errors are reported
// only for the main tokenizer; other callers just see nullptr. For `function(a, b: Byte; var c:
// Word): Byte` it records a and b as pmIn, c as pmInOut, and Byte as the result type.
TPSProceduralType* TPSPascalCompiler::ReadProceduralType(std::string_view name, TPSPascalParser& parser) {
    TPSCompileModel& model = CompileModel();
    const bool main = IsMainParser(parser);
    auto fail = [&](TPSPascalCompilerErrorType kind, std::string_view param = {}) -> TPSProceduralType* {
        if (main) MakeError(kind, param);
        return nullptr;
    };
    const bool isFunction = parser.TokenId == CSTII_function;
    parser.NextToken();
    TPSParametersDecl header;
    // The parameter list may be left out altogether, but once a parenthesis is open at least one
    // name must follow: an empty pair fails with ecIdentifierExpected.
    if (parser.TokenId == CSTI_OpenRound) {
        parser.NextToken();
        for (;;) {
            // The mode starts over for each group between semicolons, so a `var` does not carry on
            // to the next group. A `const` parameter is stored as pmIn, the same as one without a
            // modifier.
            TPSParameterMode mode = pmIn;
            if (parser.TokenId == CSTII_const) parser.NextToken();
            else if (parser.TokenId == CSTII_out) mode = pmOut, parser.NextToken();
            else if (parser.TokenId == CSTII_var) mode = pmInOut, parser.NextToken();
            std::vector<std::string> names;
            for (;;) {
                if (parser.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
                names.push_back(parser.RawTokenText);
                parser.NextToken();
                if (parser.TokenId != CSTI_Comma) break;
                parser.NextToken();
            }
            if (parser.TokenId != CSTI_Colon) return fail(ecColonExpected);
            parser.NextToken();
            if (parser.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
            // Parameter and result types must be names already known to the model; a type form
            // such as `array of Byte` is not accepted in this place.
            TPSType* type = model.LookupType(parser.TokenText);
            if (!type) return fail(ecUnknownIdentifier, parser.RawTokenText);
            parser.NextToken();
            // The names were collected first because their shared type stands after them; now each
            // becomes a parameter of its own, in written order.
            for (const auto& paramName : names) {
                TPSParameterDecl* param = header.AddParam();
                param->SetParamDisplayName(paramName);
                param->ParamMode = mode;
                param->ParamType = type;
            }
            if (parser.TokenId == CSTI_CloseRound) {
                parser.NextToken();
                break;
            }
            if (parser.TokenId != CSTI_SemiColon) return fail(ecSemicolonExpected);
            parser.NextToken();
        }
    }
    if (isFunction) {
        if (parser.TokenId != CSTI_Colon) return fail(ecColonExpected);
        parser.NextToken();
        if (parser.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
        header.ResultType = model.LookupType(parser.TokenText);
        if (!header.ResultType) return fail(ecUnknownIdentifier, parser.RawTokenText);
        parser.NextToken();
    }
    auto* type = newType<TPSProceduralType>(model, BaseTypeProcPtr, name, parser);
    type->ProcHeader->AssignParamHeader(header);
    return type;
}

namespace {

// Counts one level of ReadType for as long as it lives. The destructor takes the level back on
// every return path, so a failed declaration does not use up depth for later ones. The count is
// raised before it is tested: a depth of 64 still passes and 65 is refused.
struct NestingGuard {
    explicit NestingGuard(uint32_t& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool tooDeep() const { return depth_ > MaxTypeDeclarationNesting; }
    uint32_t& depth_;
};

}  // namespace

// An empty name asks for an anonymous type, as for elements and fields; the result may then be a
// type that already exists. With a name, every form that succeeds creates a new type object, which
// ProcessTypeSection relies on when it attaches attributes to the result.
TPSType* TPSPascalCompiler::ReadType(std::string_view name, TPSPascalParser& parser) {
    TPSCompileModel& model = CompileModel();
    const bool main = IsMainParser(parser);
    // Most failures are reported only on the main tokenizer; the host's
    // registration turns a nil into its own exception.
    auto fail = [&](TPSPascalCompilerErrorType kind, std::string_view param = {}) -> TPSType* {
        if (main) MakeError(kind, param);
        return nullptr;
    };
    // Used for faults in set types and static array bounds, which are reported for any tokenizer,
    // not just the main one.
    auto failAlways = [&](TPSPascalCompilerErrorType kind) -> TPSType* {
        MakeError(kind);
        return nullptr;
    };
    NestingGuard guard(typeNesting_);
    if (guard.tooDeep()) return fail(ecCustomError, "Type declaration nested too deeply");

    switch (parser.TokenId) {
    case CSTII_procedure:
    case CSTII_function: return ReadProceduralType(name, parser);

    case CSTII_set: {
        parser.NextToken();
        if (parser.TokenId != CSTII_of) return failAlways(ecOfExpected);
        parser.NextToken();
        // The element must be a named type: an enumeration written in place, as in `set of (A,
        // B)`, is refused here.
        if (parser.TokenId != CSTI_Identifier) return failAlways(ecIdentifierExpected);
        TPSType* element = model.LookupType(parser.TokenText);
        if (!element) return failAlways(ecUnknownIdentifier);
        const uint8_t kind = element->BaseKind;
        // Sets hold at most 256 members: an enumeration of more values
        // has no set type.
        const auto* e = TypeAs<TPSEnumType>(element);
        const bool fits = kind == BaseTypeU8 || kind == BaseTypeAChar ||
                          (kind == BaseTypeEnum && e && e->HighestValue < MaxSetBits);
        if (!fits) return failAlways(ecTypeMismatch);
        parser.NextToken();
        auto* set = newType<TPSSetType>(model, BaseTypeSet, name, parser);
        set->ElementType = element;
        return set;
    }

    case CSTI_OpenRound: {
        parser.NextToken();
        // Appended at once: it stays even when the list turns out malformed.
        auto* enumType = newType<TPSEnumType>(model, BaseTypeEnum, name, parser);
        uint32_t count = 0;
        for (;;) {
            if (parser.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
            if (IsDuplicate(parser.TokenText, dcTypes)) return fail(ecDuplicateIdentifier, parser.RawTokenText);
            // The constant needs the enumeration as its type, which is why the type object has to
            // exist before the list is read.
            TPSConstant* value = model.DeclareConstantOfType(parser.RawTokenText, enumType);
            value->ConstValue->U32 = count++;
            value->SourcePos = parser.TokenPosition;
            value->SourceRow = parser.CurrentRow;
            value->SourceCol = parser.CurrentColumn();
            parser.NextToken();
            if (parser.TokenId == CSTI_CloseRound) break;
            if (parser.TokenId != CSTI_Comma) return fail(ecCloseRoundExpected);
            parser.NextToken();
        }
        parser.NextToken();
        // The loop cannot end without at least one value, so count - 1 does not wrap below zero.
        // For `(A, B, C)` the constants get 0, 1 and 2, and HighestValue becomes 2.
        enumType->HighestValue = count - 1;
        return enumType;
    }

    case CSTII_array: {
        parser.NextToken();
        bool isStatic = false;
        int64_t low = 0, high = 0;
        if (parser.TokenId == CSTI_OpenBlock) {
            isStatic = true;
            parser.NextToken();
            bool ok = true;
            TIfRVariantPtr lowValue = ReadConstExpression(parser, CSTI_TwoDots);
            // A bound that could not be read ends the declaration without a further error from
            // here.
            if (!lowValue) return nullptr;
            if (!isIntegerBound(*lowValue)) return failAlways(ecTypeMismatch);
            low = ConstValueAsInt64(*lowValue, ok);
            if (parser.TokenId != CSTI_TwoDots) return failAlways(ecPeriodExpected);
            parser.NextToken();
            TIfRVariantPtr highValue = ReadConstExpression(parser, CSTI_CloseBlock);
            if (!highValue) return nullptr;
            if (!isIntegerBound(*highValue)) return failAlways(ecTypeMismatch);
            high = ConstValueAsInt64(*highValue, ok);
            // Bounds fit a signed 32-bit index and the count is 0 or more
            // and within the limit; the byte size is checked once the
            // element type is known.
            int32_t count = 0;
            if (!CheckStaticArrayBounds(low, high, 0, count)) return failAlways(ecTypeMismatch);
            if (parser.TokenId != CSTI_CloseBlock) return failAlways(ecCloseBlockExpected);
            parser.NextToken();
        }
        if (parser.TokenId != CSTII_of) return fail(ecOfExpected);
        parser.NextToken();
        // The element is read with an empty name, so a named element type is used directly and
        // gets no alias of its own.
        TPSType* element = ReadType("", parser);
        if (!element) return fail(ecUnknownIdentifier);
        if (isStatic) {
            int32_t count = 0;
            // The bounds are checked a second time, now with the element size. Clamping comes
            // before the narrowing because a plain cast would make a huge element look small:
            // 4294967300 bytes would turn into 4.
            if (!CheckStaticArrayBounds(low, high, uint32_t(std::min<uint64_t>(TypeDataSize(element), UINT32_MAX)),
                                        count))
                return failAlways(ecTypeMismatch);
            auto* array = newType<TPSStaticArrayType>(model, BaseTypeStaticArray, name, parser);
            array->ElementType = element;
            array->LowBound = int32_t(low);
            array->ArrayLength = count;
            return array;
        }
        if (name.empty() && element->IsUsed) {
            // Anonymous dynamic arrays of one element type share one type
            // object, so that two variables declared alike are assignable;
            // a named array type is never borrowed (that would give the
            // variable the named type's identity).
            for (const auto& type : model.TypeList) {
                // The kind test keeps static arrays out, and the element is compared by address,
                // so an alias and its target do not count as the same element type.
                auto* array = TypeAs<TPSArrayType>(type.get());
                if (array && array->BaseKind == BaseTypeDynamicArray && array->ElementType == element &&
                    array->KeyName.empty())
                    return array;
            }
        }
        auto* array = newType<TPSArrayType>(model, BaseTypeDynamicArray, name, parser);
        array->ElementType = element;
        return array;
    }

    case CSTII_record: {
        parser.NextToken();
        // Fields are gathered outside the model and moved into the record at the end, so a
        // malformed record is never appended itself. Types created while reading its fields stay.
        std::vector<std::unique_ptr<TPSRecordFieldTypeDef>> fields;
        auto known = [&](const std::string& upper) {
            const uint32_t hash = ComputeNameHash(upper);
            for (const auto& f : fields)
                if (f->KeyHash == hash && f->KeyName == upper) return true;
            return false;
        };
        // At least one field group is required, and each group needs its closing semicolon, the
        // last one before `end` included: `record a: Byte end` fails with ecSemicolonExpected.
        for (;;) {
            std::vector<std::string> names;
            for (;;) {
                if (parser.TokenId != CSTI_Identifier) return fail(ecIdentifierExpected);
                // A field name may appear once in the record, also within
                // one group.
                bool again = known(parser.TokenText);
                // known() sees only finished groups, so the names of the current group are
                // compared here. They are kept as written and must be upper-cased to match
                // TokenText: `a, A: Byte` is refused.
                for (const auto& n : names) again = again || AsciiUpperCase(n) == parser.TokenText;
                if (again) return fail(ecDuplicateIdentifier, parser.RawTokenText);
                names.push_back(parser.RawTokenText);
                parser.NextToken();
                if (parser.TokenId != CSTI_Comma) break;
                parser.NextToken();
            }
            if (parser.TokenId != CSTI_Colon) return fail(ecColonExpected);
            parser.NextToken();
            // Links are resolved before the type is stored, so a field declared through an alias
            // refers to the alias's target.
            TPSType* fieldType = ResolveTypeLink(ReadType("", parser));
            if (!fieldType) return nullptr;
            if (parser.TokenId != CSTI_SemiColon) return fail(ecSemicolonExpected);
            parser.NextToken();
            for (const auto& n : names) {
                auto field = std::make_unique<TPSRecordFieldTypeDef>();
                field->SetFieldDisplayName(n);
                field->FieldType = fieldType;
                fields.push_back(std::move(field));
            }
            if (parser.TokenId == CSTII_end) break;
        }
        parser.NextToken();
        auto* record = newType<TPSRecordType>(model, BaseTypeRecord, name, parser);
        record->FieldList = std::move(fields);
        return record;
    }

    case CSTI_Identifier: {
        // Both the spelling and the lookup have to be taken before NextToken, which replaces the
        // token texts.
        const std::string written = parser.RawTokenText;
        TPSType* found = model.LookupType(parser.TokenText);
        parser.NextToken();
        if (!found) return fail(ecUnknownType, written);
        if (name.empty()) return found;
        // A named declaration such as `T = Byte` does not return Byte itself but a link to it, so
        // T keeps its own name and attributes.
        auto* link = newType<TPSTypeLink>(model, BaseTypeTypeLink, name, parser);
        link->LinkedType = found;
        return link;
    }

    default: return fail(ecIdentifierExpected);
    }
}

// Expects the tokenizer on `type` and reads one or more declarations of the form name, equals
// sign, type, semicolon. It stops at the first error and returns false, while the types declared
// before it remain in the model.
bool TPSPascalCompiler::ProcessTypeSection() {
    TPSCompileModel& model = CompileModel();
    Parser.NextToken();  // `type`
    for (;;) {
        auto attributes = std::make_unique<TPSAttributes>();
        if (!ReadAttributeList(*attributes)) return false;
        // Attributes are read before it is known what they belong to. When a procedure or function
        // follows them, the type section is over, and the attributes already read travel on to
        // ProcessFunction, whose result becomes the result here.
        if (Parser.TokenId == CSTII_procedure || Parser.TokenId == CSTII_function)
            return ProcessFunction(false, std::move(attributes));
        if (Parser.TokenId != CSTI_Identifier) {
            MakeError(ecIdentifierExpected);
            return false;
        }
        // A copy is needed: ReadType takes a view of the name and advances the tokenizer, which
        // overwrites RawTokenText, before it uses that name.
        const std::string name = Parser.RawTokenText;
        if (IsDuplicate(Parser.TokenText, dcTypes | dcProcs | dcVars)) {
            MakeError(ecDuplicateIdentifier, name);
            return false;
        }
        Parser.NextToken();
        if (Parser.TokenId != CSTI_Equal) {
            MakeError(ecIsExpected);
            return false;
        }
        Parser.NextToken();
        TPSType* type = ReadType(name, Parser);
        if (!type) return false;
        // Since the name is not empty, the type is a new object and never a shared array or the
        // target of an alias, so the attributes affect this declaration alone.
        type->AttributeList->TakeAttributes(*attributes, true);
        for (uint32_t i = 0; i < type->AttributeList->AttributeCount(); ++i) {
            TPSAttribute& attribute = *type->AttributeList->AttributeAt(i);
            // Runs after the attributes are attached and the type is in the model; an attribute
            // type without a handler is passed over.
            if (attribute.AttributeType && attribute.AttributeType->ApplyToType)
                attribute.AttributeType->ApplyToType(model, attribute, *type);
        }
        if (Parser.TokenId != CSTI_SemiColon) {
            MakeError(ecSemicolonExpected);
            return false;
        }
        Parser.NextToken();
        // Another declaration can start with a name or with the `[` of an attribute list. Any
        // other token ends the section and is left for the caller.
        if (Parser.TokenId != CSTI_Identifier && Parser.TokenId != CSTI_OpenBlock) return true;
    }
}
