// The byte-code loader: turns an image into the executer's type records,
// procedure records, global variables and exported-variable records,
// checking the whole image as it reads it front to back. The first fault
// refuses the image: its error is recorded and the executer is left empty,
// never half loaded. The entry layouts are those of image_format.h; this
// file builds the run-time records from the decoded entries.
#include "script/vm/executer.h"

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/image_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Room for all global variables of one program together. A script's own
// globals may hold whole copies of the element table (under 6 MiB each);
// a program whose globals need more is refused as an invalid type.
constexpr uint64_t MaxGlobalDataSize = 64u << 20;

TPSError LoadErrorOf(ImageFault fault) {
    switch (fault) {
        case ImageFault::None: return ErNoError;
        case ImageFault::InvalidHeader: return erInvalidHeader;
        case ImageFault::UnexpectedEof: return erUnexpectedEof;
        case ImageFault::InvalidType: return erInvalidType;
        case ImageFault::TypeMismatch: return ErTypeMismatch;
        case ImageFault::OutOfRange: return ErOutOfRange;
        case ImageFault::NoMainProc: return erNoMainProc;
    }
    return ErInternalError;
}

class ImageLoader {
public:
    ImageLoader(TPSExec& exec, std::string_view image, std::vector<std::unique_ptr<TPSTypeRec>>& types,
                std::vector<std::unique_ptr<TPSProcRec>>& procs, std::unique_ptr<TPSStack>& globals,
                std::vector<TPSExportedVar>& exported, const std::vector<TPSRuntimeAttributeType>& attributeTypes,
                TPSTypeSource& typeSource, std::vector<std::unique_ptr<TPSTypeRec>>& keptTypes)
        : exec_(exec), image_(image), in_(image), types_(types), procs_(procs), globals_(globals),
          exported_(exported), attributeTypes_(attributeTypes), typeSource_(typeSource), keptTypes_(keptTypes) {}

    // False: the error is recorded (except for a refused attribute).
    bool Load(uint32_t& mainProc) {
        TPSHeader h;
        if (!ok(ReadImageHeader(in_, h))) return false;
        build_ = h.BuildNumber;
        if (!takeKeptTypes()) {
            while (!keptTypes_.empty()) keptTypes_.pop_back();
            typeSource_ = TPSTypeSource{};
            entries_.reserve(std::min<size_t>(h.TypeCount, in_.Remaining()));
            for (uint32_t i = 0; i < h.TypeCount; ++i)
                if (!loadType()) return false;
            noteTypeSource();
        }
        procs_.reserve(std::min<size_t>(h.ProcCount, in_.Remaining() / 2));
        for (uint32_t i = 0; i < h.ProcCount; ++i)
            if (!loadProc(i)) return false;
        if (!loadVars(h.VarCount)) return false;
        if (!ok(CheckMainProcNumber(h))) return false;
        mainProc = h.MainProcNumber;
        return true;
    }

private:
    bool ok(ImageFault fault) {
        if (fault == ImageFault::None) return true;
        exec_.ReportRuntimeError(LoadErrorOf(fault), std::string(), nullptr);
        return false;
    }

    // The records of the last program's types when this image's types are
    // the same bytes (and none of them has gained attributes since); the
    // reading goes on after them.
    bool takeKeptTypes() {
        const std::string& same = typeSource_.Image;
        if (!typeSource_.Valid || keptTypes_.empty() || image_.substr(0, same.size()) != same) return false;
        for (const auto& t : keptTypes_)
            if (t->Attributes().AttributeCount() != 0) return false;
        if (same.size() < in_.Position() || !in_.Skip(same.size() - in_.Position())) return false;
        types_ = std::move(keptTypes_);
        keptTypes_.clear();
        typeEntries_ = &typeSource_.Entries;
        return true;
    }

    // After the type entries were read: where the records came from, for
    // the next load of the same types, unless one has attributes.
    void noteTypeSource() {
        for (const auto& t : types_)
            if (t->Attributes().AttributeCount() != 0) return;
        typeSource_.Image = std::string(image_.substr(0, in_.Position()));
        typeSource_.Entries = std::move(entries_);
        typeSource_.Valid = true;
        typeEntries_ = &typeSource_.Entries;
    }

    bool loadType() {
        ImageTypeEntry e;
        if (!ok(ReadTypeEntryHead(in_, types_.size(), e))) return false;
        std::unique_ptr<TPSTypeRec> rec = CreateTypeRec(&exec_, e.BaseType);
        switch (e.BaseType) {
            case BaseTypeProcPtr: static_cast<TPSTypeRec_ProcPtr&>(*rec).ParamInfo = e.Text; break;
            case BaseTypeClass: static_cast<TPSTypeRec_Class&>(*rec).CN = e.Text; break;
            case BaseTypeInterface: static_cast<TPSTypeRec_Interface&>(*rec).Guid = e.Guid; break;
            case BaseTypeSet: static_cast<TPSTypeRec_Set&>(*rec).SetBitSize(e.SetBits); break;
            case BaseTypeDynamicArray:
                static_cast<TPSTypeRec_Array&>(*rec).ArrayType = types_[e.ElementType].get();
                break;
            case BaseTypeStaticArray: {
                auto& a = static_cast<TPSTypeRec_StaticArray&>(*rec);
                a.ArrayType = types_[e.ElementType].get();
                a.Size = e.ElementCount;
                break;
            }
            case BaseTypeRecord: {
                auto& r = static_cast<TPSTypeRec_Record&>(*rec);
                for (uint32_t f : e.FieldTypes) r.AddField(types_[f].get());
                break;
            }
            default: break;
        }
        if (e.Exported) rec->SetExportName(e.ExportName);
        // Types too big for memory or nested too deeply for the value
        // routines are refused like any other type this engine cannot hold.
        if (!rec->ComputeSize()) return ok(ImageFault::InvalidType);
        types_.push_back(std::move(rec));
        entries_.push_back(std::move(e));
        if (build_ < PSFirstTypeAttributeBuild) return true;
        return loadAttributes(types_.back()->Attributes());
    }

    bool loadProc(uint32_t procNo) {
        ImageProcEntry p;
        if (!ok(ReadProcEntryHead(in_, p))) return false;
        std::unique_ptr<TPSProcRec> rec;
        if (p.IsExternal()) {
            auto ext = std::make_unique<TPSExternalProcRec>(&exec_);
            ext->Name = p.Name;
            ext->Decl = p.Declaration;
            ext->ProcNo = procNo;
            if (!exec_.ResolveImport(ext->Name, *ext)) {
                exec_.ReportRuntimeError(erCannotImport, p.Name.empty() ? p.Declaration : p.Name, nullptr);
                return false;
            }
            rec = std::move(ext);
        } else {
            auto in = std::make_unique<TPSInternalProcRec>(&exec_);
            in->Code = std::string(ProcBody(image_, p));
            in->ProcNo = procNo;
            if (p.Flags & ProcFlagExport) {
                in->ExportName = p.Name;
                in->ExportDecl = p.Declaration;
                in->ExportNameHash = ComputeNameHash(p.Name);
            }
            rec = std::move(in);
        }
        if ((p.Flags & ProcFlagAttributes) && !loadAttributes(rec->Attributes())) return false;
        procs_.push_back(std::move(rec));
        return true;
    }

    // The entries first, then one block sized for exactly these globals
    // (an item is its 8-byte head and its data, rounded up to 8 bytes).
    bool loadVars(uint32_t count) {
        std::vector<ImageVarEntry> vars;
        vars.reserve(std::min<size_t>(count, in_.Remaining() / 5));
        uint64_t size = 0;
        for (uint32_t i = 0; i < count; ++i) {
            ImageVarEntry& v = vars.emplace_back();
            if (!ok(ReadVarEntry(in_, uint32_t(types_.size()), v))) return false;
            size += sizeof(TPSVariant) + types_[v.TypeNumber]->RealSize + StackItemAlignment - 1;
        }
        globals_ = std::make_unique<TPSStack>(size_t(std::min(size, MaxGlobalDataSize)));
        for (uint32_t i = 0; i < count; ++i) {
            const ImageVarEntry& v = vars[i];
            if (!globals_->PushValue(types_[v.TypeNumber].get())) return ok(ImageFault::InvalidType);
            if (v.Exported) exported_.push_back({v.Name, ComputeNameHash(v.Name), i});
        }
        return true;
    }

    // Reads an attribute block into the owner's attributes and lets the
    // registered attribute types check each attribute.
    bool loadAttributes(TPSRuntimeAttributes& owner) {
        std::vector<ImageAttribute> attributes;
        if (!ok(ReadAttributeBlock(in_, *typeEntries_, attributes))) return false;
        for (const ImageAttribute& a : attributes) {
            TPSRuntimeAttribute* attr = owner.NewAttribute();
            attr->SetAttribType(a.TypeName);
            for (const ImageAttributeValue& v : a.Values) {
                TPSTypeRec* type = types_[v.TypeNumber].get();
                PPSVariant item = attr->NewAttributeValue(type);
                if (!item) return ok(ImageFault::OutOfRange);  // more values than the attribute can hold
                storeAttributeValue(ItemData(item), type, v.Bytes);
            }
            for (size_t i = attributeTypes_.size(); i-- > 0;) {
                const TPSRuntimeAttributeType& t = attributeTypes_[i];
                if (t.TypeNameHash == attr->AttribTypeHash && t.TypeName == attr->AttribType && t.Handler &&
                    !t.Handler(&exec_, attr->AttribType, attr))
                    return false;  // refused: the load fails without an error code
            }
        }
        return true;
    }

    // The value bytes as the image reader checked them against the type.
    void storeAttributeValue(uint8_t* data, TPSTypeRec* type, const std::string& bytes) {
        switch (type->BaseType) {
            case BaseTypeProcPtr: {
                ProcPtrValue pv;  // the method words stay nil
                pv.ProcNo = GetUInt32LE(bytes.data());
                StoreValue(data, pv);
                break;
            }
            case BaseTypeAString: StoreValue<StrHandle>(data, StrCreate(bytes)); break;
            case BaseTypePChar: {
                // PChar values hold no count of their own: the executer
                // keeps the text as long as the program.
                StrHandle s = StrCreate(bytes);
                PCharHandle p = PCharFromString(s);
                StrRelease(s);
                exec_.KeepPCharText(p);
                StoreValue<PCharHandle>(data, p);
                break;
            }
            case BaseTypeWString: {
                std::u16string w(bytes.size() / 2, u'\0');
                for (size_t i = 0; i < w.size(); ++i)
                    w[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
                StoreValue<WStrHandle>(data, WStrCreate(w));
                break;
            }
            default:
                std::memcpy(data, bytes.data(), std::min<size_t>(bytes.size(), type->RealSize));
                break;
        }
    }

    TPSExec& exec_;
    std::string_view image_;
    ByteReader in_;
    uint32_t build_ = PSCurrentBuildNo;
    std::vector<std::unique_ptr<TPSTypeRec>>& types_;
    std::vector<std::unique_ptr<TPSProcRec>>& procs_;
    std::unique_ptr<TPSStack>& globals_;
    std::vector<TPSExportedVar>& exported_;
    const std::vector<TPSRuntimeAttributeType>& attributeTypes_;
    TPSTypeSource& typeSource_;
    std::vector<std::unique_ptr<TPSTypeRec>>& keptTypes_;
    // The decoded type entries, which attribute values are read by: those
    // read here, or the type source's once it holds them.
    std::vector<ImageTypeEntry> entries_;
    const std::vector<ImageTypeEntry>* typeEntries_ = &entries_;
};

}  // namespace

bool TPSExec::LoadByteCode(std::string_view image) {
    ClearProgram();
    bool loaded = false;
    try {
        ImageLoader loader(*this, image, FTypes, FProcs, FGlobalVars, FExportedVars, FAttributeTypes, FTypeSource,
                           FKeptTypes);
        uint32_t mainProc = PSNoMainProc;
        loaded = loader.Load(mainProc);
        if (loaded) FMainProc = mainProc;
    } catch (...) {
        // Out of memory (or of type record names) while building records,
        // or an exception from an import handler: the image is refused
        // like any other.
        RecordNativeException(this, std::current_exception());
        loaded = false;
    }
    if (!loaded) {
        ClearProgram();
        return false;
    }
    FStatus = isLoaded;
    return true;
}
