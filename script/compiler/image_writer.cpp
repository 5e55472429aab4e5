/*
 * Turns a finished compile model into the bytes of the image and appends them to the compiler's
 * Output. ImageWriter goes through the model in a fixed order: type numbers for attribute values,
 * header, type table, procedure entries, variables, then byte code. Entries refer to types by
 * number, so numbering has to be complete before the header is written. A script procedure's entry
 * goes out before its code, so writeProcs keeps the entry's position in the procedure and
 * writeBodies patches the code's offset and length there. A step that fails adds an error and ends
 * the write, and Output is cut back to its former length.
 */
#include "script/compiler/image_writer.h"

#include "script/compiler/compiler.h"
#include "script/compiler/compiler_support.h"
#include "script/compiler/registered_headings.h"
#include "script/vm/debug_info.h"

#include <vector>

// The index in ProcList serves as the procedure's number because writeProcs writes one entry per
// list item in the same order. The cast passes over native routines, so one of those with the same
// key name is not taken for the main block.
uint32_t FindMainProcIndex(const TPSCompileModel& model) {
    for (size_t i = 0; i < model.ProcList.size(); ++i) {
        const auto* proc = dynamic_cast<const TPSInternalProcedure*>(model.ProcList[i].get());
        if (proc && proc->KeyName == "!MAIN") return uint32_t(i);
    }
    return PSNoMainProc;
}

namespace {

// A forward class stands for the type its external class names.
const TPSType* imageFormOf(const TPSType* type) {
    // Follows at most eight forward classes, so a chain that leads back to itself ends instead of
    // looping. The result is null when a forward class has no external class, or when the type
    // reached after eight steps is still a forward class.
    type = ResolveTypeLink(type);
    for (int depth = 0; type && type->BaseKind == BaseTypeUndefinedClass && depth < 8; ++depth) {
        const auto* undefined = TypeAs<TPSUndefinedClassType>(type);
        if (!undefined || !undefined->ExternalClass) return nullptr;
        type = ResolveTypeLink(undefined->ExternalClass->SelfType());
    }
    return type && type->BaseKind == BaseTypeUndefinedClass ? nullptr : type;
}

// Only links are resolved here, not forward classes. A forward class keeps its own number and its
// own slot in the type table; typeEntryOf fills that slot with the form of the class it stands
// for.
uint32_t numberOf(const TPSType* type) {
    type = ResolveTypeLink(type);
    return type ? type->ImageTypeNumber : NoImageTypeNumber;
}

}  // namespace

uint8_t ImageBaseTypeOf(const TPSType* type) {
    type = imageFormOf(type);
    // BaseTypeReturnAddress doubles as the answer "no image form", which typeEntryOf tests for. A
    // forward class without its class ends here as well.
    if (!type) return BaseTypeReturnAddress;
    switch (type->BaseKind) {
    case BaseTypeNotificationVariant:
    case BaseTypeTypeRef: return BaseTypeU32;
    case BaseTypeEnum: {
        const auto* e = TypeAs<TPSEnumType>(type);
        // Without enumeration data the highest possible value is assumed, so the width chosen
        // cannot be too small.
        return EnumImageBaseType(e ? e->HighestValue : UINT32_MAX);
    }
    default:
        return TypeKindDataOf(type->BaseKind) == TypeKindData::NotAllowed ? uint8_t(BaseTypeReturnAddress)
                                                                           : uint8_t(type->BaseKind);
    }
}

std::string BuildProcDeclarationText(const TPSParametersDecl& header) {
    ProcDeclaration decl;
    // The 64-bit field has room for every 32-bit type number and for -1, so a routine without a
    // result cannot be confused with one whose result has a high type number.
    decl.ResultType = header.ResultType ? int64_t(numberOf(header.ResultType)) : -1;
    for (const auto& param : header.ParamList)
        decl.Params.push_back({param->ParamMode != pmIn, numberOf(param->ParamType)});
    return FormatProcDeclarationText(decl);
}

namespace {

// Writes one compile into the compiler's Output. Each step returns false
// after adding the error that names what could not be written.
class ImageWriter {
public:
    // out_ writes into the compiler's Output itself, which is why Write can take back a failed
    // image by resizing that string.
    explicit ImageWriter(TPSPascalCompiler& compiler)
        : compiler_(compiler), model_(*compiler.Model), out_(compiler.Output) {}

    bool Write() {
        // Has to run before the header is written: marking a type as used can raise
        // TypeNumberCount, which the header states and writeTypes uses as the size of its table.
        numberAttributeValueTypes();
        const size_t start = compiler_.Output.size();
        WriteImageHeader(out_, TPSHeader{PSValidHeader, PSCurrentBuildNo, model_.TypeNumberCount,
                                         uint32_t(model_.ProcList.size()), uint32_t(model_.VarList.size()),
                                         FindMainProcIndex(model_), 0});
        // The order matters: writeBodies patches entries at the offsets writeProcs recorded. The
        // chain stops at the first step that fails, and debug names are appended only when all
        // four have succeeded.
        if (writeTypes() && writeProcs() && writeVars() && writeBodies()) {
            writeDebugNames();
            return true;
        }
        // Cuts back to the length found on entry and not to zero, so bytes that were in Output
        // before this image stay.
        compiler_.Output.resize(start);
        return false;
    }

private:
    // Returns false so that a failing step can report and leave in one statement.
    bool internalError(const std::string& what) {
        compiler_.MakeError(ecInternalError, what);
        return false;
    }

    // Attribute values keep the type they were read with; give each a
    // number before the type table is fixed.
    void numberAttributeValueTypes() {
        auto mark = [&](const TPSAttributes* list) {
            if (!list) return;
            for (const auto& attribute : list->Items)
                for (const auto& value : attribute->AttributeValues)
                    if (value && value->ValueType) model_.MarkTypeUsed(value->ValueType);
        };
        // Goes by index and reads the size on each pass, so the loop stays valid should marking a
        // type add to the list. A type further on that is marked on the way has its own attributes
        // visited when its turn comes.
        for (size_t i = 0; i < model_.TypeList.size(); ++i)
            if (model_.TypeList[i]->IsUsed) mark(model_.TypeList[i]->AttributeList.get());
        for (const auto& proc : model_.ProcList) mark(proc->AttributeList.get());
    }

    // Fills out with the image form of the list and returns false only after adding an error. A
    // null list gives an empty result; an attribute without a type gets an empty name.
    bool attributesOf(const TPSAttributes* list, std::vector<ImageAttribute>& out) {
        out.clear();
        if (!list) return true;
        for (const auto& attribute : list->Items) {
            ImageAttribute image;
            image.TypeName = attribute->AttributeType ? attribute->AttributeType->AttributeTypeKeyName : "";
            for (const auto& value : attribute->AttributeValues) {
                if (!value || !value->ValueType) return internalError("attribute value without a type");
                ImageAttributeValue v;
                v.TypeNumber = numberOf(value->ValueType);
                v.BaseType = ImageBaseTypeOf(value->ValueType);
                if (ResolveTypeLink(value->ValueType)->BaseKind == BaseTypePChar) {
                    // The loader reads a PChar value as a counted string.
                    v.Bytes = std::string(value->Text.view());
                } else {
                    // The inline constant form is the attribute form after
                    // its leading type number, except that the attribute
                    // entry writer counts strings itself.
                    TPSInternalProcedure scratch;
                    // The constant is emitted into a throwaway procedure, so the bytes can be
                    // taken from its Code without touching any procedure of the model.
                    TPSBlockInfo block(nullptr);
                    block.BlockProc = &scratch;
                    EmitConstant(block, *value);
                    const AttrValueKind kind = AttrValueEncodingOf(v.BaseType).Kind;
                    const bool counted = kind == AttrValueKind::CountedString || kind == AttrValueKind::WideString;
                    // Drops the 4-byte type number and, for strings, the 4-byte count after it. A
                    // 32-bit number makes 8 bytes, of which the last 4 are kept; a counted string
                    // of 3 characters makes 11, of which the last 3 are kept.
                    v.Bytes = scratch.Code.substr(counted ? 8 : 4);
                }
                image.Values.push_back(std::move(v));
            }
            out.push_back(std::move(image));
        }
        return true;
    }

    // An entry is given no number of its own; its place in the table is its number. Types are
    // therefore first sorted into slots, and every slot from 0 to count - 1 must be filled exactly
    // once. List order A=2, B=0, C=1 is written as B, C, A.
    bool writeTypes() {
        const uint32_t count = model_.TypeNumberCount;
        std::vector<const TPSType*> slots(count, nullptr);
        for (const auto& type : model_.TypeList) {
            if (!type->IsUsed || type->ImageTypeNumber == NoImageTypeNumber) continue;
            // The range test comes first, since it guards the slot lookup after it. A number past
            // the end is reported with the same message as a duplicate.
            if (type->ImageTypeNumber >= count || slots[type->ImageTypeNumber])
                return internalError("type number " + std::to_string(type->ImageTypeNumber) + " given twice");
            slots[type->ImageTypeNumber] = type.get();
        }
        for (uint32_t number = 0; number < count; ++number) {
            const TPSType* slot = slots[number];
            if (!slot) return internalError("type number " + std::to_string(number) + " missing");
            ImageTypeEntry entry;
            if (!typeEntryOf(*slot, entry)) return false;
            if (!WriteTypeEntry(out_, entry)) {
                // A script can bring this about with a long parameter list, so it gets a message
                // for the script's writer; any other refusal means the model is inconsistent.
                if (entry.BaseType == BaseTypeProcPtr && entry.Text.size() > MaxImageShortText) {
                    compiler_.MakeError(ecCustomError, "A procedural type may have at most 254 parameters");
                    return false;
                }
                return internalError("type " + std::to_string(number) + " cannot be written");
            }
        }
        return true;
    }

    // Name, export flag and attributes come from the slot, while the form comes from the type it
    // stands for. The two differ for links and forward classes, which keep their own name but are
    // written with the other type's base code and details.
    bool typeEntryOf(const TPSType& slot, ImageTypeEntry& entry) {
        const std::string what = "type " + std::to_string(slot.ImageTypeNumber);
        entry.Exported = slot.IsExported;
        if (entry.Exported) entry.ExportName = slot.KeyName;
        const TPSType* type = imageFormOf(&slot);
        if (!type) return internalError(what + ": forward class without its class");
        entry.BaseType = ImageBaseTypeOf(type);
        if (entry.BaseType == BaseTypeReturnAddress) return internalError(what + ": no image form");
        // Switches on the compile-time kind, not on entry.BaseType, because several kinds share
        // one image code. Kinds that need nothing beyond the base code fall through to the
        // default.
        switch (type->BaseKind) {
        case BaseTypeInterface:
            if (const auto* i = TypeAs<TPSInterfaceType>(type); i && i->ScriptInterface)
                entry.Guid = i->ScriptInterface->InterfaceGuid;
            break;
        case BaseTypeClass:
            if (const auto* c = TypeAs<TPSClassType>(type); c && c->ScriptClass) entry.Text = c->ScriptClass->ClassKeyName;
            break;
        case BaseTypeProcPtr: {
            const auto* p = TypeAs<TPSProceduralType>(type);
            const TPSParametersDecl* header = p ? p->ProcHeader.get() : nullptr;
            const size_t count = header ? header->ParamList.size() : 0;
            // std::vector<bool> has no contiguous storage to make a span of.
            std::unique_ptr<bool[]> varParams(new bool[count + 1]);
            // Any mode other than pmIn counts as a var parameter here, just as in
            // BuildProcDeclarationText.
            for (size_t i = 0; i < count; ++i) varParams[i] = header->ParamList[i]->ParamMode != pmIn;
            entry.Text = BuildParamModeText(header && header->ResultType,
                                            std::span<const bool>(varParams.get(), count));
            break;
        }
        case BaseTypeSet: entry.SetBits = SetBitCount(type); break;
        case BaseTypeDynamicArray:
        case BaseTypeStaticArray: {
            const auto* a = TypeAs<TPSArrayType>(type);
            if (!a || !a->ElementType) return internalError(what + ": array without an element type");
            entry.ElementType = numberOf(a->ElementType);
            // Only a static array has a length to store; for a dynamic array the cast gives null
            // and ElementCount keeps its default.
            if (const auto* s = TypeAs<TPSStaticArrayType>(type)) entry.ElementCount = uint32_t(s->ArrayLength);
            break;
        }
        case BaseTypeRecord:
            if (const auto* r = TypeAs<TPSRecordType>(type))
                for (const auto& field : r->FieldList) entry.FieldTypes.push_back(numberOf(field->FieldType));
            break;
        default: break;
        }
        return attributesOf(slot.AttributeList.get(), entry.Attributes);
    }

    bool writeProcs() {
        for (size_t i = 0; i < model_.ProcList.size(); ++i) {
            TPSProcedure* proc = model_.ProcList[i].get();
            std::vector<ImageAttribute> attributes;
            if (!attributesOf(proc->AttributeList.get(), attributes)) return false;
            ImageProcEntry entry;
            if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc)) {
                // Must be taken before the entry is written: it marks the entry's first byte, from
                // which writeBodies finds the two fields to patch.
                internal->HeaderOffset = uint32_t(out_.Size());
                entry = ImageProcEntry::ScriptProc(internal->KeyName, BuildProcDeclarationText(*internal->ParamHeader),
                                                   std::move(attributes));
            } else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc); external && external->RegProc) {
                const TPSRegProc& reg = *external->RegProc;
                // Native names are short strings in the image. The host's
                // registration refuses longer ones already; a routine an
                // external declaration brought in is refused here.
                if (reg.KeyName.size() > MaxNativeRoutineNameLength) {
                    compiler_.MakeError(ecCustomError, "Native routine name longer than 255 characters: " + reg.KeyName);
                    return false;
                }
                // A routine with import text is found through that text, so its name is written
                // only when it is exported. One without import text has nothing but its name to be
                // found by, so the name is written in any case.
                if (!reg.ImportText.empty())
                    entry = ImageProcEntry::NativeWithDeclaration(reg.IsExported ? reg.KeyName : std::string(),
                                                                  reg.ImportText, std::move(attributes));
                else
                    entry = ImageProcEntry::NativeByName(reg.KeyName, std::move(attributes));
            } else {
                return internalError("procedure " + std::to_string(i) + " has no routine");
            }
            if (!WriteProcEntry(out_, entry)) return internalError("procedure " + std::to_string(i) + " cannot be written");
        }
        return true;
    }

    bool writeVars() {
        // Variables stored as pointers all share one pointer type. The scan does not stop at the
        // first match, so the last pointer type in the list is the one used.
        uint32_t pointerType = NoImageTypeNumber;
        for (const auto& type : model_.TypeList)
            if (type->BaseKind == BaseTypePointer) pointerType = type->ImageTypeNumber;
        for (const auto& var : model_.VarList) {
            ImageVarEntry entry;
            entry.TypeNumber = var->StoredAsPointer ? pointerType : numberOf(var->VarType);
            // Catches a variable whose type has no slot in the table before its entry can refer to
            // one that does not exist.
            if (entry.TypeNumber >= model_.TypeNumberCount)
                return internalError("variable " + var->KeyName + " has no type");
            entry.Exported = !var->ExportedName.empty();
            entry.Name = var->ExportedName;
            if (!WriteVarEntry(out_, entry)) return internalError("variable " + var->KeyName + " cannot be written");
        }
        return true;
    }

    bool writeBodies() {
        for (const auto& proc : model_.ProcList) {
            auto* internal = dynamic_cast<TPSInternalProcedure*>(proc.get());
            if (!internal) continue;
            // Gives a procedure without code a one-byte body, so no script procedure has a code
            // length of 0. The byte is stored in the model's procedure too.
            if (internal->Code.empty()) internal->Code.push_back(char(EmptyProcBody));
            const size_t offset = out_.Size();
            out_.WriteBytes(internal->Code);
            // Tested before patching, because the fields are 32 bits wide and the casts below
            // would cut off a larger offset.
            if (offset > UINT32_MAX || out_.Size() > UINT32_MAX) return internalError("image larger than 4 GB");
            // Code of 20 bytes that starts at offset 1000 puts 1000 in the offset field and 20 in
            // the length field of its entry.
            out_.PatchUInt32(internal->HeaderOffset + ProcEntryCodeOffsetField, uint32_t(offset));
            out_.PatchUInt32(internal->HeaderOffset + ProcEntryCodeLengthField, uint32_t(out_.Size() - offset));
        }
        return true;
    }

    // Names are matched to procedures by position, so one without a name still adds an empty
    // string. Leaving it out would shift every later name by one. The main block gets an empty
    // name as well.
    void writeDebugNames() {
        std::vector<std::string> procNames;
        for (const auto& proc : model_.ProcList) {
            if (auto* internal = dynamic_cast<TPSInternalProcedure*>(proc.get()))
                procNames.push_back(internal->KeyName == "!MAIN" ? std::string() : internal->DisplayName);
            else if (auto* external = dynamic_cast<TPSExternalProcedure*>(proc.get()))
                procNames.push_back(external->RegProc ? external->RegProc->DisplayName : std::string());
        }
        std::vector<std::string> globalNames;
        for (const auto& var : model_.VarList) globalNames.push_back(var->DisplayName);
        AppendDebugNames(compiler_.DebugOutput, procNames, globalNames);
    }

    TPSPascalCompiler& compiler_;
    TPSCompileModel& model_;
    ByteWriter out_;
};

}  // namespace

bool TPSPascalCompiler::WriteByteCodeImage() {
    // The host's callback runs before anything is written and can call the output off; in that
    // case no error is added here.
    if (OnBeforeOutput && !OnBeforeOutput(*this)) return false;
    return ImageWriter(*this).Write();
}
