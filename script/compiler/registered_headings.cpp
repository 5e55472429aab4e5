/*
 * Turns the text of a Pascal routine heading into a name and a parameter declaration, and from
 * those into a registered routine. HeadingReader walks the scanned tokens once from front to back
 * and resolves type names against the given model as it meets them. Open-array parameters go
 * through OpenArrayTypeFor, which finds the array type in that model or adds it. The compiler's
 * methods at the end take their tokens from the RegisteredTexts cache, and
 * DeclareFunctionFromHeader raises an exception where the reader only returns false.
 */
#include "script/compiler/registered_headings.h"

#include "core/ps_utils.h"
#include "script/compiler/compile_model.h"
#include "script/compiler/compiler.h"
#include "script/compiler/tokenizer.h"

#include <vector>

// Searched from the top by base kind, and the first match wins. Both variant kinds lead to one
// type name, so whichever is met first declares the array type and the other finds it again.
const std::array<TPSOpenArrayTypeName, 18> OpenArrayTypeNames = {{
    {BaseTypeU8, "!OPENARRAYOFU8", "byte"},
    {BaseTypeS8, "!OPENARRAYOFS8", "ShortInt"},
    {BaseTypeU16, "!OPENARRAYOFU16", "Word"},
    {BaseTypeS16, "!OPENARRAYOFS16", "SmallInt"},
    {BaseTypeU32, "!OPENARRAYOFU32", "Cardinal"},
    {BaseTypeS32, "!OPENARRAYOFS32", "Longint"},
    {BaseTypeSingle, "!OPENARRAYOFSINGLE", "Single"},
    {BaseTypeDouble, "!OPENARRAYOFDOUBLE", "Double"},
    {BaseTypeExtended, "!OPENARRAYOFEXTENDED", "Extended"},
    {BaseTypeAString, "!OPENARRAYOFSTRING", "String"},
    {BaseTypePChar, "!OPENARRAYOFPCHAR", "PChar"},
    {BaseTypeVariant, "!OPENARRAYOFVARIANT", "variant"},
    {BaseTypeNotificationVariant, "!OPENARRAYOFVARIANT", "variant"},
    {BaseTypeS64, "!OPENARRAYOFS64", "Int64"},
    {BaseTypeAChar, "!OPENARRAYOFCHAR", "Char"},
    {BaseTypeWString, "!OPENARRAYOFWIDESTRING", "WideString"},
    {BaseTypeWChar, "!OPENARRAYOFWIDECHAR", "WideChar"},
    {BaseTypeClass, "!OPENARRAYOFTOBJECT", "TObject"},
}};

// Works out two names, that of the array type and that of its element, and only then touches the
// model. Outside records the element's own name plays no part: an element of base kind
// BaseTypeS32, whatever it is called, gives "!OPENARRAYOFS32" with Longint elements.
TPSType* OpenArrayTypeFor(TPSCompileModel& model, TPSType* element, std::string_view elementUpperName) {
    std::string typeName;
    std::string elementName;
    if (!element) {
        typeName = OpenArrayOfConstName;
        elementName = OpenArrayOfConstElement;
    } else if (element->BaseKind == BaseTypeRecord) {
        // Records share one base kind but differ in layout, so each record name needs an array
        // type of its own: TPOINT gives "!OPENARRAYOFRECORD_TPOINT".
        typeName = std::string(OpenArrayOfRecordPrefix) + std::string(elementUpperName);
        elementName = elementUpperName;
    } else {
        for (const auto& entry : OpenArrayTypeNames) {
            if (entry.ElementKind == element->BaseKind) {
                typeName = entry.TypeName;
                elementName = entry.ElementTypeName;
                break;
            }
        }
        if (typeName.empty()) return nullptr;
    }
    if (TPSType* existing = model.LookupType(typeName)) return existing;
    // The element is looked up by its canonical name, as the declaration
    // "array of <name>" would do; a name that is not declared (no TObject
    // class registered) gives no type and so an invalid heading.
    TPSType* arrayElement = model.LookupType(elementName);
    // Checked before the array type is declared, so a missing element leaves no array type without
    // an ElementType in the model.
    if (!arrayElement) return nullptr;
    auto* array = static_cast<TPSArrayType*>(model.DeclareBaseType(BaseTypeDynamicArray, typeName));
    array->ElementType = arrayElement;
    array->IsExported = true;
    return array;
}

namespace {

// Method allows constructors, open arrays and untyped const parameters, and records where each
// parameter stands; Plain does none of these.
enum class HeadingForm { Method, Plain };

// One heading being read from its tokens. A scan error ends the tokens with
// end of text, which no rule accepts, so the reader needs no error handler.
class HeadingReader {
public:
    // Keeps references to the model and to the token list, so both must outlive the reader.
    HeadingReader(TPSCompileModel& model, const TPSScannedText& text, HeadingForm form)
        : model_(model), tokens_(text.Tokens), form_(form) {}

    // The name is stored before parameters and result are read, so a heading that fails later
    // still has it for an error message. For "function inttostr(i: Longint): string;" the reader
    // stores the name, adds one parameter, looks up the result type and stops there, leaving the
    // ";" unread.
    bool Read(TPSParsedHeading& heading) {
        enum { Function, Procedure, Constructor } kind;
        switch (token()) {
        case CSTII_function: kind = Function; break;
        case CSTII_procedure: kind = Procedure; break;
        case CSTII_constructor:
            // The class name supplies the constructor's result type further down, so a constructor
            // heading without one is refused here.
            if (form_ != HeadingForm::Method || heading.ClassName.empty()) return false;
            kind = Constructor;
            break;
        default: return false;
        }
        next();
        if (token() != CSTI_Identifier) return false;
        heading.Name = current().RawText;
        next();
        // The list is optional: without "(" the header simply gets no parameters.
        if (token() == CSTI_OpenRound && !readParameterList(heading.Header)) return false;
        switch (kind) {
        case Function:
            if (token() != CSTI_Colon) return false;
            next();
            heading.Header.ResultType = lookupTypeToken();
            if (!heading.Header.ResultType) return false;
            break;
        case Constructor:
            heading.Header.ResultType = model_.LookupType(heading.ClassName);
            break;
        case Procedure: break;
        }
        heading.IsConstructor = kind == Constructor;
        return true;
    }

private:
    const TPSScannedToken& current() const { return tokens_[at_]; }
    TPSPasToken token() const { return current().Id; }
    // The last token is the end of the text, which stays current.
    void next() {
        if (at_ + 1 < tokens_.size()) ++at_;
    }
    // Does not advance, so the caller still stands on the type name. Null means either that the
    // token is no identifier or that the type is not declared.
    TPSType* lookupTypeToken() const {
        return token() == CSTI_Identifier ? model_.LookupTypeKey(current().Text, current().KeyHash) : nullptr;
    }

    // Stands on "("; ends on the token after ")".
    bool readParameterList(TPSParametersDecl& decl) {
        next();
        // An empty pair "()" is accepted, but only here: after a ";" another group must follow, so
        // "(a: Byte;)" fails.
        if (token() == CSTI_CloseRound) {
            next();
            return true;
        }
        for (;;) {
            if (!readParameterGroup(decl)) return false;
            next();
            if (token() == CSTI_CloseRound) {
                next();
                return true;
            }
            if (token() != CSTI_SemiColon) return false;
            next();
        }
    }

    // One group "[const|var|out] a, b: Type"; ends on the type's last token.
    bool readParameterGroup(TPSParametersDecl& decl) {
        TPSParameterMode mode = pmIn;
        if (token() == CSTII_const || token() == CSTII_var || token() == CSTII_out) {
            // A const parameter gets the same mode as one without a modifier, so the two cannot be
            // told apart in the declaration.
            mode = token() == CSTII_var ? pmInOut : token() == CSTII_out ? pmOut : pmIn;
            next();
        }
        if (token() != CSTI_Identifier) return false;
        // The names are every other token from the first: "a , b , c".
        const size_t firstName = at_;
        // Only the count is kept while reading, because the parameters cannot be added until the
        // type behind the colon is known.
        size_t nameCount = 1;
        next();
        while (token() == CSTI_Comma) {
            next();
            if (token() != CSTI_Identifier) return false;
            ++nameCount;
            next();
        }
        if (token() != CSTI_Colon) return false;
        next();
        TPSType* type = nullptr;
        // Read before the first AddParam, so a group with a bad type adds none of its names.
        if (!readParameterType(type)) return false;
        // Every name of a group stands at the group's first name.
        const TPSScannedToken& first = tokens_[firstName];
        const bool positioned = form_ == HeadingForm::Method;
        for (size_t n = 0; n < nameCount; ++n) {
            TPSParameterDecl* param = decl.AddParam();
            // Commas sit between the names, hence the step of two. In "procedure p(a, b, c: Byte)"
            // the first name is token 3, so the names are tokens 3, 5 and 7.
            param->SetParamDisplayName(tokens_[firstName + 2 * n].RawText);
            param->ParamMode = mode;
            param->ParamType = type;
            param->SourcePos = positioned ? first.Position : 0;
            param->SourceRow = positioned ? first.Row : 0;
            // Columns count from 1: a Position of 12 on a line whose LineStart is 0 gives column
            // 13.
            param->SourceCol = positioned ? first.Position - first.LineStart + 1 : 0;
        }
        return true;
    }

    // The type of a group; nil for an untyped "const".
    bool readParameterType(TPSType*& type) {
        // Every successful path ends on the last token of the type, which readParameterList then
        // steps over. The plain form skips this block, so there "const" and "array" fail the
        // identifier test at the end.
        if (form_ == HeadingForm::Method) {
            if (token() == CSTII_const) {
                // Here a null type is a valid result, which is why success is reported apart from
                // the type.
                type = nullptr;
                return true;
            }
            if (token() == CSTII_array) {
                next();
                if (token() != CSTII_of) return false;
                next();
                if (token() == CSTII_const) {
                    type = OpenArrayTypeFor(model_, nullptr, {});
                } else {
                    TPSType* element = lookupTypeToken();
                    if (!element) return false;
                    type = OpenArrayTypeFor(model_, element, current().Text);
                }
                // Null here means an unsupported element kind or an undeclared element type, and
                // fails the whole heading.
                return type != nullptr;
            }
        }
        type = lookupTypeToken();
        return type != nullptr;
    }

    TPSCompileModel& model_;
    const std::vector<TPSScannedToken>& tokens_;
    size_t at_ = 0;
    HeadingForm form_;
};

}  // namespace

bool ParseRegisteredHeading(TPSCompileModel& model, const TPSScannedText& text, TPSParsedHeading& heading) {
    return HeadingReader(model, text, HeadingForm::Method).Read(heading);
}

bool ParseRegisteredHeading(TPSCompileModel& model, std::string_view text, TPSParsedHeading& heading) {
    // The temporary that owns the scan lives until the end of this full expression, so the tokens
    // stay valid during the read.
    return ParseRegisteredHeading(model, *ScanWholeText(text), heading);
}

bool ParsePlainHeading(TPSCompileModel& model, const TPSScannedText& text, TPSParsedHeading& heading) {
    return HeadingReader(model, text, HeadingForm::Plain).Read(heading);
}

bool ParsePlainHeading(TPSCompileModel& model, std::string_view text, TPSParsedHeading& heading) {
    return ParsePlainHeading(model, *ScanWholeText(text), heading);
}

// A heading "function f(a: Byte; var b: Byte): Byte" gives the three bytes 1, 0, 1; as a procedure
// without the result it would give 0, 0, 1. These are byte values, not digits, so the string may
// hold zero bytes and its length must be taken from size().
std::string BuildParamModeText(const TPSParametersDecl& decl) {
    std::string text;
    text.reserve(decl.ParamCount() + 1);
    text.push_back(decl.ResultType ? 1 : 0);
    for (const auto& param : decl.ParamList) text.push_back(param->ParamMode == pmIn ? 0 : 1);
    return text;
}

// The model is not touched here; the caller owns the routine until it passes it to AddRegProc.
std::unique_ptr<TPSRegProc> NewRegProcFromHeading(const TPSParsedHeading& heading) {
    auto proc = std::make_unique<TPSRegProc>();
    proc->DisplayName = heading.Name;
    proc->SetRegProcName(AsciiUpperCase(heading.Name));
    proc->IsExported = true;
    proc->ParamHeader->AssignParamHeader(heading.Header);
    proc->ImportText = BuildParamModeText(heading.Header);
    return proc;
}

// ------------------------------------------------- the compiler's side

bool TPSPascalCompiler::ParseMethodHeader(std::string_view className, std::string_view headerText,
                                          TPSParsedHeading& heading) {
    // Must be set before the read, which refuses a constructor heading whose class name is empty.
    heading.ClassName = std::string(className);
    return ParseRegisteredHeading(CompileModel(), *RegisteredTexts.Scanned(headerText), heading);
}

TPSRegProc* TPSPascalCompiler::DeclareFunctionFromHeader(std::string_view headerText) {
    TPSCompileModel& model = CompileModel();
    TPSParsedHeading parsed;
    // A name of 255 characters passes and one of 256 is refused. The exception carries only the
    // name read so far, which is empty when the heading failed before its name.
    if (!ParsePlainHeading(model, *RegisteredTexts.Scanned(headerText), parsed) || parsed.Name.size() > MaxNativeRoutineNameLength) {
        throw EPSCompilerException(TPSCompilerText::rps_unabletoregisterfunction, parsed.Name);
    }
    return model.AddRegProc(NewRegProcFromHeading(parsed));
}

TPSType* TPSPascalCompiler::DeclareBaseType(std::string_view name, BaseTypeCode code) {
    return CompileModel().DeclareBaseType(code, name);
}

TPSType* TPSPascalCompiler::LookupOrDeclareType(std::string_view name, std::string_view declarationText) {
    CheckCompiling();
    // An existing type is returned as it is: the declaration text is not compared with it, and
    // IsExported is set only on a type declared here.
    if (TPSType* existing = LookupType(name)) return existing;
    TPSType* type = DeclareType(name, declarationText);
    type->IsExported = true;
    return type;
}
