// The classes script library: its constants and types, and the classes
// TStream, TStrings, TStringList, TBits, the handle, file, memory and
// resource streams, TParser and the collections over the native object
// model (native_strings.h, native_streams.h, native_bits.h,
// native_parser.h, native_collections.h).
#include "script/host/classes_library.h"

#include "core/string_store.h"
#include "script/host/library_handlers.h"
#include "script/host/library_tables.h"
#include "script/host/native_bits.h"
#include "script/host/native_collections.h"
#include "script/host/native_parser.h"
#include "script/host/native_streams.h"
#include "script/host/native_strings.h"

#include <climits>

using namespace library_handlers;

namespace {

// An object value of a property write: nullptr for nil, EClassError for
// a freed object or one of another class.
template <class T>
T* ObjectValue(const TPSNativeCall& c) {
    // Handle 0 is nil and returns before the lookup, so the error below is kept for handles that
    // should name an object but do not.
    ObjHandle h = c.ValueObject();
    if (h == 0) return nullptr;
    T* object = TObject::FromHandle<T>(h);
    // FromHandle gives nullptr both for a dead handle and for a live object of another class.
    // ObjIsLive tells the two apart, so the script gets the message that fits.
    if (!object) throw EClassError(ObjIsLive(h) ? "Invalid class typecast" : "The object passed has been freed");
    return object;
}

// ---- TStream ------------------------------------------------------------------------------

// READ, WRITE, READBUFFER and WRITEBUFFER take a script string as their
// buffer. The string must hold at least count characters; a shorter one is
// refused before anything is read or written, so no call reaches past it.
// A count of 0 or less touches no buffer.
//
// WRITE and WRITEBUFFER only read the string's characters. READ and
// READBUFFER write them, so they take the string as a var parameter: the
// bytes go into the variable the script names, made its text's only
// holder first (copy on write), and never into another variable, a
// constant or a level field that shares the text.
StrHandle BufferString(const TPSNativeCall& c, int32_t count) {
    // The tests run left to right, each making the next one possible: there must be an argument,
    // then a data pointer and a type, before BaseType can be read. Only a slot of type AnsiString
    // passes, because the next statement reads the slot's bytes as a StrHandle and any other type
    // would be taken for a handle it is not.
    if (c.Args.empty() || !c.Args[0].Dta || !c.Args[0].aType || c.Args[0].aType->BaseType != BaseTypeAString)
        throw EClassError("Type Mismatch");
    StrHandle s = LoadValue<StrHandle>(c.Args[0].Dta);
    // The sign is tested before the cast, because a negative count turned into uint32_t becomes
    // huge: -1 would be 4294967295 and fail against any string. With the text 'abc', a count of 3
    // passes, 4 raises, and 0 or -1 goes through without a length check.
    if (count > 0 && uint32_t(count) > StrLength(s))
        throw EClassError("The buffer string holds " + std::to_string(StrLength(s)) + " characters, fewer than the " +
                          std::to_string(count) + " asked for");
    return s;
}
// The type check in BufferString runs even when count is 0 or less, so a wrong argument type is
// reported whatever the count. The stream then gets nullptr together with that count.
const char* SourceBuffer(const TPSNativeCall& c, int32_t count) {
    StrHandle s = BufferString(c, count);
    return count > 0 ? StrData(s) : nullptr;
}
// Works in three steps: check the string, make its text unshared, put the resulting handle back
// into the script's variable. The pointer returned is into that variable's own text, with room for
// at least count characters.
char* TargetBuffer(const TPSNativeCall& c, int32_t count) {
    StrHandle s = BufferString(c, count);
    // Leaves before StrMakeUnique, so a read of nothing neither copies the text nor changes the
    // variable.
    if (count <= 0) return nullptr;
    char* bytes = StrMakeUnique(&s);
    // StrMakeUnique takes the handle by address and may replace it. Without this store the
    // variable would still name the old text, and the bytes read would land in a string the script
    // never sees.
    StoreValue<StrHandle>(c.Args[0].Dta, s);
    return bytes;
}

// The string keeps its length whatever the stream delivers; nothing here cuts it to the number of
// bytes read. A script that asks for 10 and gets 4 as the result must itself take only the first 4
// characters.
void TStreamRead(TPSNativeCall& c) {
    int32_t count = IntArg(c, 1);
    c.SetResultInt(Self<TStream>(c).Read(TargetBuffer(c, count), count));
}
void TStreamWrite(TPSNativeCall& c) {
    int32_t count = IntArg(c, 1);
    c.SetResultInt(Self<TStream>(c).Write(SourceBuffer(c, count), count));
}
void TStreamSeek(TPSNativeCall& c) { c.SetResultInt(Self<TStream>(c).Seek(IntArg(c, 0), IntArg(c, 1))); }
// Uses the same buffer rules as READ, but there is no result, so the script has no byte count to
// look at afterwards.
void TStreamReadBuffer(TPSNativeCall& c) {
    int32_t count = IntArg(c, 1);
    Self<TStream>(c).ReadBuffer(TargetBuffer(c, count), count);
}
void TStreamWriteBuffer(TPSNativeCall& c) {
    int32_t count = IntArg(c, 1);
    Self<TStream>(c).WriteBuffer(SourceBuffer(c, count), count);
}
void TStreamCopyFrom(TPSNativeCall& c) {
    c.SetResultInt(Self<TStream>(c).CopyFrom(NeededObjectArg<TStream>(c, 0), IntArg(c, 1)));
}
void TStreamPositionRead(TPSNativeCall& c) { c.SetResultInt(Self<TStream>(c).Position()); }
// Property writes receive the assigned value through IntValue, ValueInt, ValueString or
// ValueObject. The numbered arguments are left for the index of an indexed property, so a plain
// property such as this one reads none.
void TStreamPositionWrite(TPSNativeCall& c) { Self<TStream>(c).SetPosition(IntValue(c)); }
void TStreamSizeRead(TPSNativeCall& c) { c.SetResultInt(Self<TStream>(c).Size()); }
void TStreamSizeWrite(TPSNativeCall& c) { Self<TStream>(c).SetSize(IntValue(c)); }

// ---- TStrings, TStringList -----------------------------------------------------------------

// A PChar result keeps its text for as long as the program.
void SetResultPChar(TPSNativeCall& c, std::string_view text) {
    // Any result slot that is not a PChar, or a call without a result slot or type, takes the
    // ordinary string path. Only past this test may a PCharHandle be stored in the slot.
    if (!c.Result.Dta || !c.Result.aType || c.Result.aType->BaseType != BaseTypePChar) {
        c.SetResultString(text);
        return;
    }
    HString s(text);
    PCharHandle p = PCharFromString(s.handle());
    // The executor is given the handle before it is stored in the result, so the script never
    // holds a PChar whose text nobody keeps.
    c.Exec.KeepPCharText(p);
    StoreValue<PCharHandle>(c.Result.Dta, p);
}

// These handlers share one pattern: Self finds the native object behind the call, the argument
// helpers read by position counted from 0, and the result is set last. The positions must agree
// with the parameter order in the declaration strings of TStringsMembers.
void TStringsAdd(TPSNativeCall& c) { c.SetResultInt(Self<TStrings>(c).Add(StrArg(c, 0))); }
void TStringsAppend(TPSNativeCall& c) { Self<TStrings>(c).Append(StrArg(c, 0)); }
void TStringsAddStrings(TPSNativeCall& c) { Self<TStrings>(c).AddStrings(NeededObjectArg<TStrings>(c, 0)); }
void TStringsClear(TPSNativeCall& c) { Self<TStrings>(c).Clear(); }
void TStringsDelete(TPSNativeCall& c) { Self<TStrings>(c).Delete(IntArg(c, 0)); }
void TStringsIndexOf(TPSNativeCall& c) { c.SetResultInt(Self<TStrings>(c).IndexOf(StrArg(c, 0))); }
void TStringsInsert(TPSNativeCall& c) { Self<TStrings>(c).Insert(IntArg(c, 0), StrArg(c, 1)); }
void TStringsLoadFromFile(TPSNativeCall& c) { Self<TStrings>(c).LoadFromFile(StrArg(c, 0)); }
void TStringsSaveToFile(TPSNativeCall& c) { Self<TStrings>(c).SaveToFile(StrArg(c, 0)); }
void TStringsBeginUpdate(TPSNativeCall& c) { Self<TStrings>(c).BeginUpdate(); }
void TStringsEndUpdate(TPSNativeCall& c) { Self<TStrings>(c).EndUpdate(); }
// Takes the list with ObjectArg and tests the pointer, so comparing with nil answers False. The
// test must stay in front of the dereference.
void TStringsEquals(TPSNativeCall& c) {
    TStrings* other = ObjectArg<TStrings>(c, 0);
    c.SetResultBool(other && Self<TStrings>(c).Equals(*other));
}
void TStringsExchange(TPSNativeCall& c) { Self<TStrings>(c).Exchange(IntArg(c, 0), IntArg(c, 1)); }
void TStringsIndexOfName(TPSNativeCall& c) { c.SetResultInt(Self<TStrings>(c).IndexOfName(StrArg(c, 0))); }
void TStringsLoadFromStream(TPSNativeCall& c) { Self<TStrings>(c).LoadFromStream(NeededObjectArg<TStream>(c, 0)); }
void TStringsMove(TPSNativeCall& c) { Self<TStrings>(c).Move(IntArg(c, 0), IntArg(c, 1)); }
void TStringsSaveToStream(TPSNativeCall& c) { Self<TStrings>(c).SaveToStream(NeededObjectArg<TStream>(c, 0)); }
// SETTEXT is declared with a PChar parameter while the Text property takes a string, but both end
// in SetTextStr and so replace the lines in the same way.
void TStringsSetText(TPSNativeCall& c) { Self<TStrings>(c).SetTextStr(StrArg(c, 0)); }
// ArgObject passes the handle on as it is, with no lookup of the object or its class. This lets a
// script attach an object of any class, or nil, to a line.
void TStringsAddObject(TPSNativeCall& c) {
    c.SetResultInt(Self<TStrings>(c).AddObject(StrArg(c, 0), c.ArgObject(1)));
}
// GETTEXT returns the same text as the Text property. It goes through SetResultPChar because it is
// declared as PCHAR, and that result needs text which outlives the call.
void TStringsGetText(TPSNativeCall& c) { SetResultPChar(c, Self<TStrings>(c).GetTextStr()); }
void TStringsIndexOfObject(TPSNativeCall& c) { c.SetResultInt(Self<TStrings>(c).IndexOfObject(c.ArgObject(0))); }
void TStringsInsertObject(TPSNativeCall& c) {
    Self<TStrings>(c).InsertObject(IntArg(c, 0), StrArg(c, 1), c.ArgObject(2));
}

void TStringsCountRead(TPSNativeCall& c) { c.SetResultInt(Self<TStrings>(c).Count()); }
void TStringsTextRead(TPSNativeCall& c) { c.SetResultString(Self<TStrings>(c).GetTextStr()); }
void TStringsTextWrite(TPSNativeCall& c) { Self<TStrings>(c).SetTextStr(c.ValueString().view()); }
void TStringsCommaTextRead(TPSNativeCall& c) { c.SetResultString(Self<TStrings>(c).GetCommaText()); }
void TStringsCommaTextWrite(TPSNativeCall& c) { Self<TStrings>(c).SetCommaText(c.ValueString().view()); }
void TStringsStringsRead(TPSNativeCall& c) { c.SetResultString(Self<TStrings>(c).Get(IntArg(c, 0))); }
// Argument 0 is the index and the new text is the property value: for List.Strings[2] := 'x' the
// handler calls Put(2, "x").
void TStringsStringsWrite(TPSNativeCall& c) { Self<TStrings>(c).Put(IntArg(c, 0), c.ValueString().str()); }
// Objects are kept as the handles the script gave, freed or not.
void TStringsObjectsRead(TPSNativeCall& c) { c.SetResultObject(Self<TStrings>(c).GetObject(IntArg(c, 0))); }
void TStringsObjectsWrite(TPSNativeCall& c) { Self<TStrings>(c).PutObject(IntArg(c, 0), c.ValueObject()); }
void TStringsNamesRead(TPSNativeCall& c) { c.SetResultString(Self<TStrings>(c).Names(IntArg(c, 0))); }
void TStringsValuesRead(TPSNativeCall& c) { c.SetResultString(Self<TStrings>(c).Values(StrArg(c, 0))); }
// The index of Values is a string: List.Values['a'] := 'b' arrives with 'a' as argument 0 and 'b'
// as the value.
void TStringsValuesWrite(TPSNativeCall& c) { Self<TStrings>(c).SetValue(StrArg(c, 0), c.ValueString().view()); }

// The direct reads of Count and Strings (see TPSMemberReader): false
// wherever the read helpers above raise, which they then report.
template <class T, class F>
bool ReadDirectly(ObjHandle self, F read) noexcept {
    // The function is noexcept, so an exception that got out would end the program through
    // std::terminate. Catching everything and returning false turns each failure into a request
    // for the ordinary read handler, which can raise it properly for the script.
    try {
        T* object = TObject::FromHandle<T>(self);
        // A nil or freed handle, or an object of another class, is answered with false before read
        // runs, so the callback can count on a live object of type T.
        if (!object) return false;
        read(*object);
        return true;
    } catch (...) {
        return false;
    }
}
// The unnamed integer is the index, which Count has no use for; it is there because plain and
// indexed readers share one signature. The value means something only when the function returns
// true.
bool TStringsCountReader(ObjHandle self, int32_t, int32_t& value) {
    return ReadDirectly<TStrings>(self, [&](TStrings& s) { value = s.Count(); });
}
// An index outside the list makes GetShared throw, ReadDirectly returns false, and value has not
// been assigned. The read then goes to TStringsStringsRead, which raises the error the script
// sees.
bool TStringsStringsReader(ObjHandle self, int32_t index, HString& value) {
    return ReadDirectly<TStrings>(self, [&](TStrings& s) { value = s.GetShared(index); });
}

// INDEX is a var parameter, so the position is written back into argument 1 after the search,
// whether or not the text was found. It starts at 0, so the script never receives an unset number.
void TStringListFind(TPSNativeCall& c) {
    int32_t index = 0;
    bool found = Self<TStringList>(c).Find(StrArg(c, 0), index);
    c.SetArgInt(1, index);
    c.SetResultBool(found);
}
void TStringListSort(TPSNativeCall& c) { Self<TStringList>(c).Sort(); }
void TStringListDuplicatesRead(TPSNativeCall& c) { c.SetResultInt(Self<TStringList>(c).Duplicates); }
void TStringListDuplicatesWrite(TPSNativeCall& c) {
    int32_t value = IntValue(c);
    // The script type lists dupIgnore, dupAccept and dupError, the ordinals 0 to 2, so -1 or 3
    // raises here. The check stands before the cast and the store, which leaves the list's setting
    // as it was when the value is refused.
    if (value < dupIgnore || value > dupError) throw EClassError("Invalid property value");
    Self<TStringList>(c).Duplicates = TDuplicates(value);
}
void TStringListSortedRead(TPSNativeCall& c) { c.SetResultBool(Self<TStringList>(c).Sorted()); }
void TStringListSortedWrite(TPSNativeCall& c) { Self<TStringList>(c).SetSorted(c.ValueInt() != 0); }
// Event properties travel through c.Method instead of a value or a result: the read handlers fill
// it from the list and the write handlers copy it into the list. Nothing is called here; the
// assignment only changes which script method the event holds.
void TStringListOnChangeRead(TPSNativeCall& c) { c.Method = Self<TStringList>(c).OnChange.method; }
void TStringListOnChangeWrite(TPSNativeCall& c) { Self<TStringList>(c).OnChange.method = c.Method; }
void TStringListOnChangingRead(TPSNativeCall& c) { c.Method = Self<TStringList>(c).OnChanging.method; }
void TStringListOnChangingWrite(TPSNativeCall& c) { Self<TStringList>(c).OnChanging.method = c.Method; }

// ---- TBits -----------------------------------------------------------------------------------

void TBitsOpenBit(TPSNativeCall& c) { c.SetResultInt(Self<TBits>(c).OpenBit()); }
void TBitsBitsRead(TPSNativeCall& c) { c.SetResultBool(Self<TBits>(c).Bits(IntArg(c, 0))); }
// Any nonzero value sets the bit and 0 clears it; the bit's number is argument 0, as in the read
// handler.
void TBitsBitsWrite(TPSNativeCall& c) { Self<TBits>(c).SetBits(IntArg(c, 0), c.ValueInt() != 0); }
void TBitsSizeRead(TPSNativeCall& c) { c.SetResultInt(Self<TBits>(c).Size()); }
void TBitsSizeWrite(TPSNativeCall& c) { Self<TBits>(c).SetSize(IntValue(c)); }

// ---- handle, file, memory and resource streams -------------------------------------------

// The class a stream constructor makes must be exactly its own.
void CheckConstructedClass(const TPSNativeCall& c, const TObjectClass& cls) {
    // Compares the addresses of the class objects, so a descendant does not pass. The callers
    // build one fixed C++ type with make_unique; without this check, asking for a TFileStream
    // through the THandleStream constructor would quietly give a plain THandleStream.
    if (&ClassToConstruct(c) != &cls) throw EClassError("Cannot create a " + c.Class->ClassName() + " this way");
}

// The check comes first so that a refused call creates no object. The new stream is handed to
// Constructed as a unique_ptr, which makes ownership pass in one step with no moment where an
// exception could leak it.
void THandleStreamCreate(TPSNativeCall& c) {
    CheckConstructedClass(c, THandleStream::StaticClass());
    Constructed(c, std::make_unique<THandleStream>(IntArg(c, 0)));
}
void THandleStreamHandleRead(TPSNativeCall& c) { c.SetResultInt(Self<THandleStream>(c).Handle()); }

// TFileStream.Create: a new file stream whatever class the script named.
void CreateFileStreamForScript(TPSNativeCall& c) {
    // The file stream is fully built before Constructed is entered. If its constructor throws, for
    // example because the file cannot be opened, no half-made object reaches the script.
    Constructed(c, std::make_unique<TFileStream>(StrArg(c, 0), uint32_t(c.ArgInt(1))));
}

void TCustomMemoryStreamSaveToStream(TPSNativeCall& c) {
    Self<TCustomMemoryStream>(c).SaveToStream(NeededObjectArg<TStream>(c, 0));
}
void TCustomMemoryStreamSaveToFile(TPSNativeCall& c) { Self<TCustomMemoryStream>(c).SaveToFile(StrArg(c, 0)); }
void TMemoryStreamClear(TPSNativeCall& c) { Self<TMemoryStream>(c).Clear(); }
void TMemoryStreamLoadFromStream(TPSNativeCall& c) {
    Self<TMemoryStream>(c).LoadFromStream(NeededObjectArg<TStream>(c, 0));
}
void TMemoryStreamLoadFromFile(TPSNativeCall& c) { Self<TMemoryStream>(c).LoadFromFile(StrArg(c, 0)); }
// SETSIZE is a method, so the new size is argument 0, whereas a write to the inherited SIZE
// property finds it in the property value. Both end in a SetSize call on the stream.
void TMemoryStreamSetSize(TPSNativeCall& c) { Self<TMemoryStream>(c).SetSize(IntArg(c, 0)); }

// No stream is built and Constructed is never called: the handler only passes the resource name,
// argument 1, to NotFound. The INSTANCE and RESTYPE arguments are not read.
void TResourceStreamCreate(TPSNativeCall& c) { TResourceStream::NotFound(StrArg(c, 1)); }
// The numeric id takes the place of the name and is turned into decimal text, so id 42 is reported
// as "42".
void TResourceStreamCreateFromID(TPSNativeCall& c) { TResourceStream::NotFound(std::to_string(IntArg(c, 1))); }

// ---- TParser ----------------------------------------------------------------------------------

void TParserCreate(TPSNativeCall& c) {
    // The parser is built as exactly TParser, so a descendant is refused here before the stream
    // argument is even looked at.
    CheckConstructedClass(c, TParser::StaticClass());
    Constructed(c, std::make_unique<TParser>(NeededObjectArg<TStream>(c, 0)));
}
// A Char argument arrives as its ordinal and is narrowed back to a character: 65 becomes 'A'.
void TParserCheckToken(TPSNativeCall& c) { Self<TParser>(c).CheckToken(char(c.ArgInt(0))); }
void TParserCheckTokenSymbol(TPSNativeCall& c) { Self<TParser>(c).CheckTokenSymbol(StrArg(c, 0)); }
void TParserError(TPSNativeCall& c) { Self<TParser>(c).Error(IntArg(c, 0)); }
void TParserErrorStr(TPSNativeCall& c) { Self<TParser>(c).ErrorStr(StrArg(c, 0)); }
void TParserHexToBinary(TPSNativeCall& c) { Self<TParser>(c).HexToBinary(NeededObjectArg<TStream>(c, 0)); }
// The cast to uint8_t keeps the ordinal between 0 and 255. Where char is signed, a token character
// of code 200 would otherwise widen to -56 and match no Char value in the script.
void TParserNextToken(TPSNativeCall& c) { c.SetResultInt(uint8_t(Self<TParser>(c).NextToken())); }
void TParserSourcePos(TPSNativeCall& c) { c.SetResultInt(Self<TParser>(c).SourcePos()); }
void TParserTokenComponentIdent(TPSNativeCall& c) { c.SetResultString(Self<TParser>(c).TokenComponentIdent()); }
void TParserTokenFloat(TPSNativeCall& c) { c.SetResultFloat(Self<TParser>(c).TokenFloat()); }
void TParserTokenInt(TPSNativeCall& c) { c.SetResultInt(Self<TParser>(c).TokenInt()); }
void TParserTokenString(TPSNativeCall& c) { c.SetResultString(Self<TParser>(c).TokenString()); }
void TParserTokenSymbolIs(TPSNativeCall& c) { c.SetResultBool(Self<TParser>(c).TokenSymbolIs(StrArg(c, 0))); }
void TParserSourceLineRead(TPSNativeCall& c) { c.SetResultInt(Self<TParser>(c).SourceLine()); }
// Needs the same cast as NEXTTOKEN, so that both give the script the same ordinal for the same
// token.
void TParserTokenRead(TPSNativeCall& c) { c.SetResultInt(uint8_t(Self<TParser>(c).Token())); }

// ---- collections ------------------------------------------------------------------------------

void TCollectionItemCreate(TPSNativeCall& c) {
    // Makes an instance of the class the script asked for, so descendants of TCollectionItem can
    // use this constructor. That is why there is no CheckConstructedClass here, unlike in the
    // constructors that build one fixed type.
    std::unique_ptr<TCollectionItem> item = NewInstanceAs<TCollectionItem>(c);
    // The item joins its collection while the unique_ptr still owns it. If the argument is refused
    // or SetCollection throws, the item is destroyed and the script gets no object. The result of
    // ObjectArg is passed on without a test, so SetCollection has to accept nullptr for a nil
    // collection.
    item->SetCollection(ObjectArg<TCollection>(c, 0));
    Constructed(c, std::move(item));
}
void TCollectionItemCollectionRead(TPSNativeCall& c) { SetResultObject(c, Self<TCollectionItem>(c).Collection()); }
void TCollectionItemCollectionWrite(TPSNativeCall& c) {
    // Assigning nil passes nullptr to SetCollection. A freed object or one that is not a
    // collection raises in ObjectValue, before the item is changed.
    Self<TCollectionItem>(c).SetCollection(ObjectValue<TCollection>(c));
}
void TCollectionItemIDRead(TPSNativeCall& c) { c.SetResultInt(Self<TCollectionItem>(c).ID()); }
void TCollectionItemIndexRead(TPSNativeCall& c) { c.SetResultInt(Self<TCollectionItem>(c).Index()); }
void TCollectionItemIndexWrite(TPSNativeCall& c) { Self<TCollectionItem>(c).SetIndex(IntValue(c)); }
void TCollectionItemDisplayNameRead(TPSNativeCall& c) { c.SetResultString(Self<TCollectionItem>(c).DisplayName()); }
void TCollectionItemDisplayNameWrite(TPSNativeCall& c) {
    Self<TCollectionItem>(c).SetDisplayName(c.ValueString().str());
}

void TCollectionAdd(TPSNativeCall& c) { SetResultObject(c, Self<TCollection>(c).Add()); }
void TCollectionBeginUpdate(TPSNativeCall& c) { Self<TCollection>(c).BeginUpdate(); }
void TCollectionClear(TPSNativeCall& c) { Self<TCollection>(c).Clear(); }
void TCollectionEndUpdate(TPSNativeCall& c) { Self<TCollection>(c).EndUpdate(); }
void TCollectionFindItemID(TPSNativeCall& c) { SetResultObject(c, Self<TCollection>(c).FindItemID(IntArg(c, 0))); }
void TCollectionInsert(TPSNativeCall& c) { SetResultObject(c, Self<TCollection>(c).Insert(IntArg(c, 0))); }
void TCollectionCountRead(TPSNativeCall& c) { c.SetResultInt(Self<TCollection>(c).Count()); }
// Must give the same number as TCollectionCountRead, since either of them may serve a script's
// read of COUNT. The c inside the lambda is the collection, not a native call.
bool TCollectionCountReader(ObjHandle self, int32_t, int32_t& value) {
    return ReadDirectly<TCollection>(self, [&](TCollection& c) { value = c.Count(); });
}
// A class reference as the number the class registry gives it.
void TCollectionItemClassRead(TPSNativeCall& c) { c.SetResultInt(Self<TCollection>(c).ItemClass().ClassRef()); }
void TCollectionItemsRead(TPSNativeCall& c) { SetResultObject(c, Self<TCollection>(c).Items(IntArg(c, 0))); }
void TCollectionItemsWrite(TPSNativeCall& c) {
    // The index is argument 0 and the item is the property value. ObjectValue has already refused
    // freed objects and other classes, so SetItem sees a live item or nullptr.
    Self<TCollection>(c).SetItem(IntArg(c, 0), ObjectValue<TCollectionItem>(c));
}
// The constructors taking the item class (bound, not declared to scripts).
void TCollectionCreate(TPSNativeCall& c) {
    // Only TCollection itself may be made here; TOwnedCollection has its own handler because its
    // arguments are laid out differently.
    CheckConstructedClass(c, TCollection::StaticClass());
    // The item class arrives as a class number and is turned into a class by CollectionItemClassOf
    // before the collection is built.
    Constructed(c, std::make_unique<TCollection>(CollectionItemClassOf(uint32_t(c.ArgInt(0)))));
}
void TOwnedCollectionCreate(TPSNativeCall& c) {
    CheckConstructedClass(c, TOwnedCollection::StaticClass());
    // The owner comes first, so the item class number is argument 1 here, not argument 0 as in
    // TCollectionCreate. The owner is read with ObjectArg and handed on untested.
    Constructed(c, std::make_unique<TOwnedCollection>(ObjectArg<TPersistent>(c, 0),
                                                      CollectionItemClassOf(uint32_t(c.ArgInt(1)))));
}

// ---- the table ---------------------------------------------------------------------------

using B = LibraryBinding;
using K = LibraryConstantKind;
// Every property marked R in the tables below has nullptr as its write handler, and every RW
// property has both handlers. Change the mode and the handler together.
constexpr bool R = true, RW = false;  // property modes
// Marks single members that belong to the stream part of the library. TStrings needs it because
// the class itself is there without streams, while its four load and save methods are not.
constexpr auto S = LibStreamsOnly;

// Each row holds the script name, the Pascal type, the kind and the value. Names such as
// fmOpenRead take their value from the native headers, so scripts and C++ code use the same
// numbers. A day has 24 * 60 * 60 = 86400 seconds and 86400 * 1000 = 86400000 milliseconds, which
// still fits a 32-bit Longint.
constexpr LibraryConstant Constants[] = {
    {"soFromBeginning", "Longint", K::Integer, soFromBeginning},
    {"soFromCurrent", "Longint", K::Integer, soFromCurrent},
    {"soFromEnd", "Longint", K::Integer, soFromEnd},
    {"toEOF", "Char", K::Char, toEOF},
    {"toSymbol", "Char", K::Char, toSymbol},
    {"toString", "Char", K::Char, toString},
    {"toInteger", "Char", K::Char, toInteger},
    {"toFloat", "Char", K::Char, toFloat},
    {"fmCreate", "Longint", K::Integer, fmCreate},
    {"fmOpenRead", "Longint", K::Integer, fmOpenRead},
    {"fmOpenWrite", "Longint", K::Integer, fmOpenWrite},
    {"fmOpenReadWrite", "Longint", K::Integer, fmOpenReadWrite},
    {"fmShareCompat", "Longint", K::Integer, fmShareCompat},
    {"fmShareExclusive", "Longint", K::Integer, fmShareExclusive},
    {"fmShareDenyWrite", "Longint", K::Integer, fmShareDenyWrite},
    {"fmShareDenyRead", "Longint", K::Integer, fmShareDenyRead},
    {"fmShareDenyNone", "Longint", K::Integer, fmShareDenyNone},
    {"SecsPerDay", "Longint", K::Integer, 86400},
    {"MSecPerDay", "Longint", K::Integer, 86400000},
    {"DateDelta", "Longint", K::Integer, 693594},
};

// The definitions are Pascal text. The order inside TDuplicates matters, because
// TStringListDuplicatesWrite casts the script's ordinal straight to the native enumeration. Member
// declarations below rely on these names, for example TNOTIFYEVENT for ONCHANGE and THANDLE for
// the resource streams; Pascal ignores the difference in case.
constexpr LibraryType Types[] = {
    {"TAlignment", "(taLeftJustify, taRightJustify, taCenter)"},
    {"THelpEvent", "function (Command: Word; Data: Longint; var CallHelp: Boolean): Boolean"},
    {"TGetStrProc", "procedure(const S: string)"},
    {"TDuplicates", "(dupIgnore, dupAccept, dupError)"},
    {"TOperation", "(opInsert, opRemove)"},
    {"THANDLE", "Longint"},
    {"TNotifyEvent", "procedure (Sender: TObject)"},
};

// The declaration strings and the handlers form one contract. BUFFER is argument 0 and COUNT
// argument 1, and BUFFER must stay a var parameter in READ and READBUFFER, because TargetBuffer
// stores a new string handle into it. WRITE and WRITEBUFFER only read the text and take it by
// value.
constexpr LibraryMember TStreamMembers[] = {
    LibMethod("function READ(var BUFFER:STRING;COUNT:LONGINT):LONGINT", B::AbstractMethod, TStreamRead, "TMemoryStream"),
    LibMethod("function WRITE(BUFFER:STRING;COUNT:LONGINT):LONGINT", B::AbstractMethod, TStreamWrite, "TMemoryStream"),
    LibMethod("function SEEK(OFFSET:LONGINT;ORIGIN:WORD):LONGINT", B::AbstractMethod, TStreamSeek, "TMemoryStream"),
    LibMethod("procedure READBUFFER(var BUFFER:STRING;COUNT:LONGINT)", B::Method, TStreamReadBuffer),
    LibMethod("procedure WRITEBUFFER(BUFFER:STRING;COUNT:LONGINT)", B::Method, TStreamWriteBuffer),
    LibMethod("function COPYFROM(SOURCE:TSTREAM;COUNT:LONGINT):LONGINT", B::Method, TStreamCopyFrom),
    LibProperty("POSITION", "LONGINT", RW, TStreamPositionRead, TStreamPositionWrite),
    LibProperty("SIZE", "LONGINT", RW, TStreamSizeRead, TStreamSizeWrite),
};

// A property's type string names the value type first and then the index type: "String Integer" is
// text found by number, "String String" is text found by name. Count and Strings carry a direct
// reader besides their handler. Strings is also the default property, so List[0] means
// List.Strings[0].
constexpr LibraryMember TStringsMembers[] = {
    LibMethod("function Add(S: string): Integer;", B::VirtualMethod, TStringsAdd),
    LibMethod("procedure Append(S: string);", B::Method, TStringsAppend),
    LibMethod("procedure AddStrings(Strings: TStrings);", B::VirtualMethod, TStringsAddStrings),
    LibMethod("procedure Clear;", B::AbstractMethod, TStringsClear, "TStringList"),
    LibMethod("procedure Delete(Index: Integer);", B::AbstractMethod, TStringsDelete, "TStringList"),
    LibMethod("function IndexOf(const S: string): Integer; ", B::VirtualMethod, TStringsIndexOf),
    LibMethod("procedure Insert(Index: Integer; S: string); ", B::AbstractMethod, TStringsInsert, "TStringList"),
    LibReader(LibProperty("Count", "Integer", R, TStringsCountRead, nullptr), {TStringsCountReader, nullptr, false}),
    LibProperty("Text", "String", RW, TStringsTextRead, TStringsTextWrite),
    LibProperty("CommaText", "String", RW, TStringsCommaTextRead, TStringsCommaTextWrite),
    S(LibMethod("procedure LoadFromFile(FileName: string); ", B::VirtualMethod, TStringsLoadFromFile)),
    S(LibMethod("procedure SaveToFile(FileName: string); ", B::VirtualMethod, TStringsSaveToFile)),
    LibDefault(LibReader(LibProperty("Strings", "String Integer", RW, TStringsStringsRead, TStringsStringsWrite),
                         {nullptr, TStringsStringsReader, true})),
    LibProperty("Objects", "TObject Integer", RW, TStringsObjectsRead, TStringsObjectsWrite),
    LibMethod("procedure BeginUpdate;", B::Method, TStringsBeginUpdate),
    LibMethod("procedure EndUpdate;", B::Method, TStringsEndUpdate),
    LibMethod("function Equals(Strings: TStrings): Boolean;", B::Method, TStringsEquals),
    LibMethod("procedure Exchange(Index1, Index2: Integer);", B::VirtualMethod, TStringsExchange),
    LibMethod("function IndexOfName(Name: string): Integer;", B::Method, TStringsIndexOfName),
    S(LibMethod("procedure LoadFromStream(Stream: TStream); ", B::VirtualMethod, TStringsLoadFromStream)),
    LibMethod("procedure Move(CurIndex, NewIndex: Integer); ", B::VirtualMethod, TStringsMove),
    S(LibMethod("procedure SaveToStream(Stream: TStream); ", B::VirtualMethod, TStringsSaveToStream)),
    LibMethod("procedure SetText(Text: PChar); ", B::VirtualMethod, TStringsSetText),
    LibProperty("Names", "String Integer", R, TStringsNamesRead, nullptr),
    LibProperty("Values", "String String", RW, TStringsValuesRead, TStringsValuesWrite),
    LibMethod("function ADDOBJECT(S:STRING;AOBJECT:TOBJECT):INTEGER", B::VirtualMethod, TStringsAddObject),
    LibMethod("function GETTEXT:PCHAR", B::VirtualMethod, TStringsGetText),
    LibMethod("function INDEXOFOBJECT(AOBJECT:TOBJECT):INTEGER", B::Method, TStringsIndexOfObject),
    LibMethod("procedure INSERTOBJECT(INDEX:INTEGER;S:STRING;AOBJECT:TOBJECT)", B::Method, TStringsInsertObject),
};

// The two events are marked EventProperty because their handlers exchange the method through
// c.Method; as ordinary properties they would be expected to use a value and a result. INDEX in
// FIND has to stay a var parameter, since the handler writes the position back into it.
constexpr LibraryMember TStringListMembers[] = {
    LibMethod("function FIND(S:STRING;var INDEX:INTEGER):BOOLEAN", B::VirtualMethod, TStringListFind),
    LibMethod("procedure SORT", B::VirtualMethod, TStringListSort),
    LibProperty("DUPLICATES", "TDUPLICATES", RW, TStringListDuplicatesRead, TStringListDuplicatesWrite),
    LibProperty("SORTED", "BOOLEAN", RW, TStringListSortedRead, TStringListSortedWrite),
    LibProperty("ONCHANGE", "TNOTIFYEVENT", RW, TStringListOnChangeRead, TStringListOnChangeWrite, B::EventProperty),
    LibProperty("ONCHANGING", "TNOTIFYEVENT", RW, TStringListOnChangingRead, TStringListOnChangingWrite,
                B::EventProperty),
};

constexpr LibraryMember TBitsMembers[] = {
    LibMethod("function OPENBIT:INTEGER", B::Method, TBitsOpenBit),
    LibProperty("BITS", "BOOLEAN INTEGER", RW, TBitsBitsRead, TBitsBitsWrite),
    LibProperty("SIZE", "INTEGER", RW, TBitsSizeRead, TBitsSizeWrite),
};

constexpr LibraryMember THandleStreamMembers[] = {
    LibMethod("constructor CREATE(AHANDLE:INTEGER)", B::Constructor, THandleStreamCreate),
    LibProperty("HANDLE", "INTEGER", R, THandleStreamHandleRead, nullptr),
};

constexpr LibraryMember TFileStreamMembers[] = {
    LibMethod("constructor CREATE(FILENAME:STRING;MODE:WORD)", B::Constructor, CreateFileStreamForScript),
};

constexpr LibraryMember TCustomMemoryStreamMembers[] = {
    LibMethod("procedure SAVETOSTREAM(STREAM:TSTREAM)", B::Method, TCustomMemoryStreamSaveToStream),
    LibMethod("procedure SAVETOFILE(FILENAME:STRING)", B::Method, TCustomMemoryStreamSaveToFile),
};

constexpr LibraryMember TMemoryStreamMembers[] = {
    LibMethod("procedure CLEAR", B::Method, TMemoryStreamClear),
    LibMethod("procedure LOADFROMSTREAM(STREAM:TSTREAM)", B::Method, TMemoryStreamLoadFromStream),
    LibMethod("procedure LOADFROMFILE(FILENAME:STRING)", B::Method, TMemoryStreamLoadFromFile),
    LibMethod("procedure SETSIZE(NEWSIZE:LONGINT)", B::Method, TMemoryStreamSetSize),
};

constexpr LibraryMember TResourceStreamMembers[] = {
    LibMethod("constructor CREATE(INSTANCE:THANDLE;RESNAME:STRING;RESTYPE:PCHAR)", B::Constructor,
              TResourceStreamCreate),
    LibMethod("constructor CREATEFROMID(INSTANCE:THANDLE;RESID:INTEGER;RESTYPE:PCHAR)", B::Constructor,
              TResourceStreamCreateFromID),
};

// NEXTTOKEN and TOKEN are declared as CHAR although their handlers set an integer result: the
// number is the character's ordinal, to be compared with constants such as toSymbol.
constexpr LibraryMember TParserMembers[] = {
    LibMethod("constructor CREATE(STREAM:TSTREAM)", B::Constructor, TParserCreate),
    LibMethod("procedure CHECKTOKEN(T:CHAR)", B::Method, TParserCheckToken),
    LibMethod("procedure CHECKTOKENSYMBOL(S:STRING)", B::Method, TParserCheckTokenSymbol),
    LibMethod("procedure ERROR(IDENT:INTEGER)", B::Method, TParserError),
    LibMethod("procedure ERRORSTR(MESSAGE:STRING)", B::Method, TParserErrorStr),
    LibMethod("procedure HEXTOBINARY(STREAM:TSTREAM)", B::Method, TParserHexToBinary),
    LibMethod("function NEXTTOKEN:CHAR", B::Method, TParserNextToken),
    LibMethod("function SOURCEPOS:LONGINT", B::Method, TParserSourcePos),
    LibMethod("function TOKENCOMPONENTIDENT:STRING", B::Method, TParserTokenComponentIdent),
    LibMethod("function TOKENFLOAT:EXTENDED", B::Method, TParserTokenFloat),
    LibMethod("function TOKENINT:LONGINT", B::Method, TParserTokenInt),
    LibMethod("function TOKENSTRING:STRING", B::Method, TParserTokenString),
    LibMethod("function TOKENSYMBOLIS(S:STRING):BOOLEAN", B::Method, TParserTokenSymbolIs),
    LibProperty("SOURCELINE", "INTEGER", R, TParserSourceLineRead, nullptr),
    LibProperty("TOKEN", "CHAR", R, TParserTokenRead, nullptr),
};

// CREATE is the one virtual constructor in these tables. It goes with NewInstanceAs in its
// handler, which builds whichever item class the call names.
constexpr LibraryMember TCollectionItemMembers[] = {
    LibMethod("Constructor CREATE( COLLECTION : TCOLLECTION)", B::VirtualConstructor, TCollectionItemCreate),
    LibProperty("COLLECTION", "TCOLLECTION", RW, TCollectionItemCollectionRead, TCollectionItemCollectionWrite),
    LibProperty("ID", "INTEGER", R, TCollectionItemIDRead, nullptr),
    LibProperty("INDEX", "INTEGER", RW, TCollectionItemIndexRead, TCollectionItemIndexWrite),
    LibProperty("DISPLAYNAME", "STRING", RW, TCollectionItemDisplayNameRead, TCollectionItemDisplayNameWrite),
};

constexpr LibraryMember TCollectionMembers[] = {
    LibDeclaredOnly("Function OWNER : TPERSISTENT"),
    LibMethod("Function ADD : TCOLLECTIONITEM", B::Method, TCollectionAdd),
    LibMethod("Procedure BEGINUPDATE", B::Method, TCollectionBeginUpdate),
    LibMethod("Procedure CLEAR", B::Method, TCollectionClear),
    LibMethod("Procedure ENDUPDATE", B::Method, TCollectionEndUpdate),
    LibMethod("Function FINDITEMID( ID : INTEGER) : TCOLLECTIONITEM", B::Method, TCollectionFindItemID),
    LibMethod("Function INSERT( INDEX : INTEGER) : TCOLLECTIONITEM", B::Method, TCollectionInsert),
    LibReader(LibProperty("COUNT", "INTEGER", R, TCollectionCountRead, nullptr), {TCollectionCountReader, nullptr, false}),
    // No type TCOLLECTIONITEMCLASS exists: scripts never see this one.
    LibProperty("ITEMCLASS", "TCOLLECTIONITEMCLASS", R, TCollectionItemClassRead, nullptr),
    LibProperty("ITEMS", "TCOLLECTIONITEM INTEGER", RW, TCollectionItemsRead, TCollectionItemsWrite),
    LibBoundOnly("CREATE", B::Constructor, TCollectionCreate),
};

constexpr LibraryMember TOwnedCollectionMembers[] = {
    LibBoundOnly("CREATE", B::Constructor, TOwnedCollectionCreate),
};

// Names for the two bool columns of the class table, so that a row can be read without counting
// its fields.
constexpr bool Abstract = true, Streams = true;
// A class whose parent is in this table stands after that parent, as TStream, THandleStream and
// TFileStream show; keep that order when adding rows. TObject and TPersistent are not here and
// must already come from the standard library. TCollectionItem and TCollection mention each other,
// so the earlier row names "TCollection" in its sixth field.
constexpr LibraryClass Classes[] = {
    {"TStream", "TObject", &TStream::StaticClass, Abstract, Streams, nullptr, TStreamMembers},
    {"TStrings", "TPersistent", &TStrings::StaticClass, Abstract, false, nullptr, TStringsMembers},
    {"TStringList", "TStrings", &TStringList::StaticClass, false, false, nullptr, TStringListMembers},
    {"TBits", "TObject", &TBits::StaticClass, false, false, nullptr, TBitsMembers},
    {"THandleStream", "TStream", &THandleStream::StaticClass, false, Streams, nullptr, THandleStreamMembers},
    {"TFileStream", "THandleStream", &TFileStream::StaticClass, false, Streams, nullptr, TFileStreamMembers},
    {"TCustomMemoryStream", "TStream", &TCustomMemoryStream::StaticClass, Abstract, Streams, nullptr,
     TCustomMemoryStreamMembers},
    {"TMemoryStream", "TCustomMemoryStream", &TMemoryStream::StaticClass, false, Streams, nullptr,
     TMemoryStreamMembers},
    {"TResourceStream", "TCustomMemoryStream", &TResourceStream::StaticClass, false, Streams, nullptr,
     TResourceStreamMembers},
    {"TParser", "TObject", &TParser::StaticClass, false, false, nullptr, TParserMembers},
    {"TCollectionItem", "TPersistent", &TCollectionItem::StaticClass, false, false, "TCollection",
     TCollectionItemMembers},
    {"TCollection", "TPersistent", &TCollection::StaticClass, false, false, nullptr, TCollectionMembers},
    {"TOwnedCollection", "TCollection", &TOwnedCollection::StaticClass, false, false, nullptr,
     TOwnedCollectionMembers},
};

}  // namespace

// The library is assembled on the first call and lives until the program ends, so callers may keep
// the reference. Initialization of a local static is thread-safe in C++.
const ScriptLibrary& ClassesLibrary() {
    static const ScriptLibrary library{Constants, Types, Classes};
    return library;
}

// Binds the handlers from the same tables that hold the declarations. The streams flag should
// match the one given to CompileTimeImportClasses, so that what a script can compile against and
// what is bound at run time stay the same set.
void RunTimeImportClasses(TPSRuntimeClassImporter& importer, bool streams) {
    BindLibrary(importer, ClassesLibrary(), streams);
}
