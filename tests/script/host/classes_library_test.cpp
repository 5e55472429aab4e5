// The classes library through whole scripts: string lists, bit sets,
// streams, the parser and collections.
#include "library_test_support.h"

#include "core/memory_budget.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// A fresh directory for the files a script reads and writes.
class ClassesLibrary : public LibraryHost {
protected:
    // The path is taken into dir only once mkdtemp has succeeded, so Path and Lit have a real
    // directory to build on by the time a test body runs.
    void SetUp() override {
        // mkdtemp replaces the six trailing X characters in the buffer it is given, so the pattern
        // has to be a writable string and the finished name is read back from the same variable.
        std::string pattern = (fs::temp_directory_path() / "quill_classes_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Removes whatever the scripts and the test left behind, including directories, pipes and
    // links. Links are removed themselves, not the things they point to.
    void TearDown() override { fs::remove_all(dir); }

    // Gives the bare path, as messages show it; Lit puts quotes round the same path for use in
    // script source. A test that checks an error text therefore needs both forms.
    std::string Path(const std::string& name) const { return (fs::path(dir) / name).string(); }
    // A Pascal string literal of a path.
    std::string Lit(const std::string& name) const { return "'" + Path(name) + "'"; }
    // Binary mode keeps the bytes as they are, so line ends can be compared exactly. A file that
    // cannot be opened gives an empty string rather than a failure.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Set by SetUp and removed by TearDown, so each test has its own directory and tests can reuse
    // file names such as list.txt.
    std::string dir;
};

// Walks one list through its editing calls. s[i] and s.Strings[i] reach the same items, and an
// index outside the list raises an exception that the script can catch, leaving the list as it
// was.
TEST_F(ClassesLibrary, StringListsAddInsertDeleteAndIndexByDefault) {
    ASSERT_TRUE(Run("var s: TStringList; t: TStrings; i: Integer;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  s.Add('one'); s.Append('three'); s.Insert(1, 'two');\n"
                    "  s[2] := 'THREE';\n"
                    "  Log(IntToStr(s.Count) + ' ' + s[0] + s.Strings[1] + s[2] + ' ' + IntToStr(s.IndexOf('Two')));\n"
                    "  s.Exchange(0, 2); s.Move(0, 1);\n"
                    "  try s.Move(1, 3); except Log(ExceptionParam); end;\n"
                    "  Log(s.CommaText);\n"
                    "  s.Delete(0);\n"
                    "  t := s;\n"
                    "  t.Clear;\n"
                    "  Log(IntToStr(s.Count));\n"
                    "  try Log(s[5]); except Log(ExceptionParam); end;\n"
                    "  s.Free;\n"
                    "end."))
        << Error();
    // IndexOf('Two') finds 'two' at 1, so the search ignores case. Exchange(0, 2) gives
    // THREE,two,one and Move(0, 1) then gives two,THREE,one; the refused Move(1, 3) changes
    // nothing. The count of 0 is read through s after t.Clear, because t names the same object.
    EXPECT_EQ(log, (Lines{"3 onetwoTHREE 1", "List index out of bounds (3)", "two,THREE,one", "0",
                          "List index out of bounds (5)"}));
}

// Count and items read in loops, where the engine reads them without the
// native frame: the limit read again on every pass while items go, through
// a TStrings variable, and every read the list refuses (an index out of
// range, a freed list, nil).
TEST_F(ClassesLibrary, ListsReadInLoopsAndTheReadsTheyRefuse) {
    // The items are the squares 1 to 36. Deleting item 0 on the pass with i = 2 moves the rest
    // down, so the next pass reads 25 and 16 is passed over; the loop ends at i = 4, since five
    // items are left.
    ASSERT_TRUE(Run("var s: TStringList; t: TStrings; c: TCollection; i, n: Integer; r: string;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  for i := 1 to 6 do s.Add(IntToStr(i * i));\n"
                    "  for i := 0 to s.Count - 1 do begin\n"
                    "    r := r + s[i] + s.Strings[i] + ',';\n"
                    "    if i = 2 then s.Delete(0);\n"
                    "  end;\n"
                    "  Log(r);\n"
                    "  t := s;\n"
                    "  for i := 0 to t.Count - 1 do n := n + Length(t[i]);\n"
                    "  Log(IntToStr(n));\n"
                    "  for i := 0 to 1 do begin r := s[i]; r[1] := 'X'; end;\n"
                    "  Log(s[0] + s[1] + r);\n"
                    "  for i := -1 to 1 do\n"
                    "    try Log(s[i * s.Count]); except Log(ExceptionParam); end;\n"
                    "  c := TCollection.Create; c.Add; c.Add;\n"
                    "  Log(IntToStr(c.Count)); c.Free;\n"
                    "  s.Free;\n"
                    "  try n := s.Count; except Log('freed: ' + ExceptionToString(ExceptionType, ExceptionParam)); end;\n"
                    "  s := nil;\n"
                    "  try r := s[0]; except Log('nil: ' + ExceptionToString(ExceptionType, ExceptionParam)); end;\n"
                    "end."))
        << Error();
    // The 8 is the summed length of 4, 9, 16, 25 and 36. In "49X" the items still read 4 and 9,
    // because changing r[1] alters the script's own copy of the text. With five items left, i *
    // s.Count asks for -5, 0 and 5, of which 0 alone is a valid index.
    EXPECT_EQ(log, (Lines{"11,44,99,2525,3636,", "8", "49X", "List index out of bounds (-5)", "4", "List index out of bounds (5)",
                          "2", "freed: Could not call proc (object has been freed)", "nil: Could not call proc"}));
}

// Object references copied as they are: passed to procedures and
// functions, kept in a record and an array, swapped, compared with each
// other and with nil, and a copy left holding an object that another copy
// freed.
TEST_F(ClassesLibrary, ReferencesCopiedPassedAndComparedLikeValues) {
    // p.a holds five two-character strings and p.b holds one of a single character, so the totals
    // 10 and 1 tell which list a reference names after it has been swapped, passed or returned.
    ASSERT_TRUE(Run("type TPair = record a, b: TStringList; n: Integer; end;\n"
                    "var p: TPair; lists: array[0..2] of TStringList; t, u: TStringList; i, n: Integer;\n"
                    "function Total(l: TStringList): Integer;\n"
                    "var k: Integer;\n"
                    "begin\n"
                    "  Result := 0;\n"
                    "  for k := 0 to l.Count - 1 do Result := Result + Length(l[k]);\n"
                    "end;\n"
                    "procedure Swap(var x, y: TStringList);\n"
                    "var z: TStringList;\n"
                    "begin\n"
                    "  z := x; x := y; y := z;\n"
                    "end;\n"
                    "function Longer(x, y: TStringList): TStringList;\n"
                    "begin\n"
                    "  if x.Count >= y.Count then Result := x else Result := y;\n"
                    "end;\n"
                    "begin\n"
                    "  p.a := TStringList.Create; p.b := TStringList.Create;\n"
                    "  for i := 1 to 5 do p.a.Add(IntToStr(i * 11));\n"
                    "  p.b.Add('x');\n"
                    "  lists[0] := p.a; lists[1] := p.b; lists[2] := nil;\n"
                    "  Swap(lists[0], lists[1]);\n"
                    "  Log(IntToStr(Total(lists[0])) + ' ' + IntToStr(Total(lists[1])) + ' ' + IntToStr(Total(Longer(p.a, p.b))));\n"
                    "  n := 0;\n"
                    "  for i := 0 to 2 do\n"
                    "    if lists[i] = nil then n := n + 100\n"
                    "    else if lists[i] = p.a then n := n + 10 else n := n + 1;\n"
                    "  Log(IntToStr(n));\n"
                    "  t := p.b; u := t; p.b := nil;\n"
                    "  u.Free;\n"
                    "  try Log(IntToStr(t.Count)); except Log(ExceptionParam); end;\n"
                    "  try Log(IntToStr(Total(lists[0]))); except Log(ExceptionParam); end;\n"
                    "  p.a.Free;\n"
                    "end."))
        << Error();
    // After Swap, lists[0] is p.b and lists[1] is p.a, hence 1 and 10, and Longer picks p.a for
    // the last 10. The 111 adds 1 for p.b, 10 for p.a and 100 for nil. Setting p.b to nil frees
    // nothing; u.Free does, and then both t and lists[0] report the freed object, the latter from
    // inside Total.
    EXPECT_EQ(log, (Lines{"1 10 10", "111", "object has been freed", "object has been freed"}));
}

// Covers the three ways a sorted list treats a string it already holds: dropped by default,
// refused under dupError, and kept under dupAccept. Insert is refused whatever the text, since a
// chosen position could break the order.
TEST_F(ClassesLibrary, SortedListsFindTheirPlaceAndRefuseDuplicatesWhenAsked) {
    ASSERT_TRUE(Run("var s: TStringList; i: Integer;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  s.CommaText := 'pear,Apple,fig';\n"
                    "  s.Sorted := True;\n"
                    "  Log(s.CommaText);\n"
                    "  Log(IntToStr(s.Add('banana')) + ' ' + IntToStr(s.Add('APPLE')) + ' ' + IntToStr(s.Count));\n"
                    "  if s.Find('FIG', i) then Log('found ' + IntToStr(i));\n"
                    "  if not s.Find('cherry', i) then Log('missing ' + IntToStr(i));\n"
                    "  s.Duplicates := dupError;\n"
                    "  try s.Add('pear'); except Log(ExceptionParam); end;\n"
                    "  try s.Insert(0, 'x'); except Log(ExceptionParam); end;\n"
                    "  s.Duplicates := dupAccept;\n"
                    "  s.Add('Pear');\n"
                    "  Log(s.CommaText + ' ' + IntToStr(s.IndexOf('PEAR')));\n"
                    "  s.Free;\n"
                    "end."))
        << Error();
    // 'banana' goes in at 1. 'APPLE' matches 'Apple' without regard to case, so Add gives the
    // existing index 0 and the count stays at 4. Find gives the place where a missing string would
    // go, which for 'cherry' is 2, before 'fig'. The accepted 'Pear' lands ahead of 'pear', and
    // IndexOf gives the first of the two equal entries, 3.
    EXPECT_EQ(log, (Lines{"Apple,fig,pear", "1 0 4", "found 2", "missing 2", "String list does not allow duplicates",
                          "Operation not allowed on sorted list", "Apple,banana,fig,Pear,pear 3"}));
}

// Three views of the same lines are checked together: name=value pairs, the text with line ends,
// and the comma-separated form with its quoting rules in both directions.
TEST_F(ClassesLibrary, NamesValuesTextAndCommaText) {
    ASSERT_TRUE(Run("var s: TStringList;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  s.Values['width'] := '10';\n"
                    "  s.Values['Height'] := '20';\n"
                    "  s.Values['WIDTH'] := '30';\n"
                    "  s.Add('plain');\n"
                    "  Log(s.Names[0] + '=' + s.Values['width'] + ' ' + s.Names[2] + '. ' + IntToStr(s.IndexOfName('height')));\n"
                    "  s.Values['height'] := '';\n"
                    "  Log(s.Text);\n"
                    "  s.CommaText := ' a, \"b c\" ,\"say \"\"hi\"\"\",, d e,';\n"
                    "  Log(IntToStr(s.Count) + ':' + s[0] + '|' + s[1] + '|' + s[2] + '|' + s[3] + '|' + s[4] + '|' + s[5] + '|' + s[6]);\n"
                    "  Log(s.CommaText);\n"
                    "  s.Text := 'x' + #13#10 + 'y' + #13 + 'z' + #10 + #10;\n"
                    "  Log(IntToStr(s.Count));\n"
                    "  s.Free;\n"
                    "end."))
        << Error();
    // Writing Values['WIDTH'] replaces the whole line found for 'width', name included, and
    // writing an empty value deletes the Height line. In CommaText, blanks outside quotes separate
    // items just as commas do, so "d e" gives two, while ",," and the trailing comma each give an
    // empty one, seven in all. In Text, #13#10 counts as one line end and #13 or #10 alone also
    // ends a line, giving x, y, z and an empty line.
    EXPECT_EQ(log, (Lines{"WIDTH=30 . 1", "WIDTH=30\nplain\n", "7:a|b c|say \"hi\"||d|e|",
                          "a,\"b c\",\"say \"\"hi\"\"\",,d,e,", "4"}));
}

// Each string can carry an object reference, which moves with it through InsertObject, AddStrings
// and IndexOfObject. One list even refers to itself, so clearing up must not follow these
// references endlessly.
TEST_F(ClassesLibrary, ObjectsAndTextAsPChar) {
    ASSERT_TRUE(Run("var s, t: TStringList; c: TComponent; p: PChar;\n"
                    "begin\n"
                    "  s := TStringList.Create; t := TStringList.Create;\n"
                    "  c := TComponent.Create(nil); c.Name := 'Thing';\n"
                    "  s.AddObject('with', c); s.InsertObject(0, 'first', nil);\n"
                    "  Log(TComponent(s.Objects[1]).Name + ' ' + IntToStr(s.IndexOfObject(c)));\n"
                    "  s.Objects[0] := s;\n"
                    "  t.SetText('a' + #10 + 'b');\n"
                    "  p := t.GetText;\n"
                    "  Log(p);\n"
                    "  t.AddStrings(s);\n"
                    "  Log(t.CommaText + ' ' + IntToStr(t.IndexOfObject(c)));\n"
                    "  if t.Equals(t) and not t.Equals(s) and not t.Equals(nil) then Log('equals');\n"
                    "  t.Assign(s);\n"
                    "  if t.Equals(s) then Log('assigned');\n"
                    "end."))
        << Error();
    // InsertObject at 0 pushes 'with' and its component to 1. GetText ends the last line too, so
    // 'a', 'b' comes back as "a\nb\n". AddStrings appends the two strings of s after a and b,
    // which puts the component at index 3.
    EXPECT_EQ(log, (Lines{"Thing 1", "a\nb\n", "a,b,first,with 3", "equals", "assigned"}));
    // The script frees none of its three objects, so an unchanged count shows that ending the run
    // disposes of objects left behind, the list that refers to itself included.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// The warning comes from the compiler and does not stop the script: the object can still be made
// and freed, and the exception comes when an abstract method is called.
TEST_F(ClassesLibrary, AbstractClassesWarnWhenConstructed) {
    const char* script =
        "var s: TStrings; l: TStringList;\n"
        "begin\n"
        "  s := TStrings.Create;\n"
        "  l := TStringList.Create;\n"
        "  try s.Add('x'); except Log(ExceptionParam); end;\n"
        "  s.Free; l.Free;\n"
        "end.";
    ASSERT_TRUE(Run(script)) << Error();
    // One message and no more, so TStringList.Create draws no warning. This has to stop the test
    // when it fails, because the next checks read message 0.
    ASSERT_EQ(host.GetCompilerMessageCount(), 1u) << Messages();
    EXPECT_NE(host.GetCompilerMessageText(0).find("Abstract Class Construction"), std::string::npos);
    // The warning must point at the third line of the script, where TStrings.Create stands; the
    // column after the colon is left open.
    EXPECT_NE(host.GetCompilerMessageText(0).find("(3:"), std::string::npos) << host.GetCompilerMessageText(0);
    EXPECT_EQ(log, Lines{"Abstract Error"});
}

// Handlers receive the list as Sender and may call back into it. The last handler tries to free
// the list while its own Add is still running, which has to be refused, as Add goes on using the
// list once the handler returns.
TEST_F(ClassesLibrary, OnChangeCallsTheScriptProcedure) {
    ASSERT_TRUE(Run("var s: TStringList; n: Integer;\n"
                    "procedure Changed(Sender: TObject);\n"
                    "begin\n"
                    "  n := n + 1;\n"
                    "  Log('changed ' + IntToStr(TStringList(Sender).Count));\n"
                    "end;\n"
                    "procedure Changing(Sender: TObject);\n"
                    "begin\n"
                    "  Log('changing');\n"
                    "end;\n"
                    "procedure FreeIt(Sender: TObject);\n"
                    "begin\n"
                    "  try Sender.Free; except Log(ExceptionParam); end;\n"
                    "end;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  s.OnChange := @Changed;\n"
                    "  s.OnChanging := @Changing;\n"
                    "  s.Add('a');\n"
                    "  s.BeginUpdate; s.Add('b'); s.Add('c'); s.EndUpdate;\n"
                    "  s.OnChanging := nil;\n"
                    "  s.OnChange := @FreeIt;\n"
                    "  s.Add('d');\n"
                    "  Log(IntToStr(s.Count) + ' ' + IntToStr(n));\n"
                    "end."))
        << Error();
    // BeginUpdate fires OnChanging once and EndUpdate fires OnChange once, so the two adds between
    // them give a single "changed 3". The final Add runs FreeIt instead of Changed: the count
    // reaches 4 while n stays at 2.
    EXPECT_EQ(log, (Lines{"changing", "changed 1", "changing", "changed 3",
                          "Cannot free a TStringList while its own native code is running", "4 2"}));
    // Because the free was refused and the script makes no other, the list is still alive at the
    // last statement and has to be released with the run.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// A handler runs in the middle of a change: whatever it does to the list
// or to the other objects the change works on, the change never reaches
// past the list's end or into a freed object.
TEST_F(ClassesLibrary, EventsThatChangeThingsMeanwhileAreSafe) {
    // Empty takes itself off the list before it calls Clear, otherwise Clear would fire OnChanging
    // and call it again. FreeSource acts on s while t is copying from it, so the list being read
    // needs the same protection as the list being changed.
    ASSERT_TRUE(Run("var s, t: TStringList;\n"
                    "procedure Empty(Sender: TObject);\n"
                    "begin\n"
                    "  TStringList(Sender).OnChanging := nil;\n"
                    "  TStringList(Sender).Clear;\n"
                    "end;\n"
                    "procedure FreeSource(Sender: TObject);\n"
                    "begin\n"
                    "  try s.Free; except Log(ExceptionParam); end;\n"
                    "end;\n"
                    "begin\n"
                    "  s := TStringList.Create; t := TStringList.Create;\n"
                    "  s.CommaText := 'a,b,c';\n"
                    "  s.OnChanging := @Empty;\n"
                    "  try s.Delete(2); except Log(ExceptionParam); end;\n"
                    "  s.CommaText := 'a,b,c';\n"
                    "  t.OnChanging := @FreeSource;\n"
                    "  t.AddStrings(s);\n"
                    "  t.OnChanging := nil;\n"
                    "  Log(t.CommaText + ' ' + s.CommaText);\n"
                    "end."))
        << Error();
    // Index 2 was valid when Delete was called, but the handler emptied the list, so the index is
    // judged against the list as it is after the event. The refusal to free s appears once, so
    // AddStrings fires OnChanging once for its three strings, and the copy is complete.
    EXPECT_EQ(log, (Lines{"List index out of bounds (2)", "Cannot free a TStringList while its own native code is running",
                          "a,b,c a,b,c"}));
    // Neither list is freed by the script, so this also shows that the refused free left no object
    // behind after the run.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// Again adds to the list that called it, so each call goes one level deeper through both script
// and native code. The run must end with a script error and not by exhausting the thread's stack.
TEST_F(ClassesLibrary, AnEventThatFiresItselfWithoutEndStopsTheScript) {
    EXPECT_FALSE(Run("var s: TStringList;\n"
                     "procedure Again(Sender: TObject);\n"
                     "begin\n"
                     "  TStringList(Sender).Add('x');\n"
                     "end;\n"
                     "begin\n"
                     "  s := TStringList.Create;\n"
                     "  s.OnChange := @Again;\n"
                     "  s.Add('a');\n"
                     "end."));
    // The exact text matters: the nesting limit is reported as an ordinary runtime error, which
    // the host can show like the others.
    EXPECT_EQ(Error(), "Out Of Stack Range");
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// On a thread with a small stack the nesting ends before the stack does.
TEST_F(ClassesLibrary, AnEventThatFiresItselfOnASmallStackStopsTheScript) {
    // Starts as true, so finding false after the join proves that the job really ran and that the
    // script failed.
    bool ran = true;
    // Wrapped in a std::function so that its address can travel through the one void pointer
    // pthread_create passes on. It captures locals by reference, so it must not outlive this test
    // body.
    std::function<void()> job = [&] {
        ran = Run("var s: TStringList;\n"
                  "procedure Again(Sender: TObject);\n"
                  "begin\n"
                  "  TStringList(Sender).Insert(0, 'x');\n"
                  "end;\n"
                  "begin\n"
                  "  s := TStringList.Create;\n"
                  "  s.OnChange := @Again;\n"
                  "  s.Add('a');\n"
                  "end.");
    };
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    // 768 KiB, or 786432 bytes. The size has to be set in the attributes before the thread is
    // created, and std::thread offers no way to do that, which is why pthreads are used directly.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, size_t(768) << 10), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer pthread_create expects; the
    // state it needs comes in through the pointer to job.
    const auto body = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, &job), 0);
    // Waits for the script to end before ran and the host's error are read. The join also keeps
    // job and the fixture alive for as long as the thread uses them.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Error(), "Out Of Stack Range");
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// Scripts may print or store these values as numbers, so the numbers themselves are part of the
// interface. A reordered enumeration or a record of another size would show up here.
TEST_F(ClassesLibrary, ConstantsAndTypesAsListed) {
    ASSERT_TRUE(Run("var r: TRect; st: TComponentState; h: THANDLE; a: TAlignment; o: TOperation;\n"
                    "begin\n"
                    "  r.Left := 1; r.Bottom := 4; st := [csLoading, csDesignInstance]; h := -1;\n"
                    "  a := taCenter; o := opRemove;\n"
                    "  Log(IntToStr(soFromEnd) + ' ' + IntToStr(Ord(toFloat)) + ' ' + IntToStr(fmCreate) + ' ' +\n"
                    "      IntToStr(fmShareDenyNone) + ' ' + IntToStr(SecsPerDay) + ' ' + IntToStr(MSecPerDay) + ' ' +\n"
                    "      IntToStr(DateDelta) + ' ' + IntToStr(Ord(dupError)) + ' ' + IntToStr(SizeOf(r)) + ' ' +\n"
                    "      IntToStr(Ord(a) + Ord(o)) + ' ' + IntToStr(h));\n"
                    "  if csDesignInstance in st then Log('set');\n"
                    "end."))
        << Error();
    // The 16 is SizeOf of TRect, four fields of 4 bytes. The 3 is Ord(taCenter) + Ord(opRemove), 2
    // + 1. A THANDLE prints -1 and so is signed. Milliseconds per day are 86400 * 1000 = 86400000.
    EXPECT_EQ(log, (Lines{"2 4 65535 64 86400 86400000 693594 2 16 3 -1", "set"}));
}

// The error starts in script code called from native code that was itself called from script. It
// has to pass through s.Add and end the outer script as well, and not stop at the handler.
TEST_F(ClassesLibrary, AScriptErrorInAnEventReachesTheCallingScript) {
    EXPECT_FALSE(Run("var s: TStringList;\n"
                     "procedure Fail(Sender: TObject);\n"
                     "var i: Integer;\n"
                     "begin\n"
                     "  i := 0; i := 1 div i;\n"
                     "end;\n"
                     "begin\n"
                     "  s := TStringList.Create;\n"
                     "  s.OnChange := @Fail;\n"
                     "  s.Add('a');\n"
                     "  Log('not reached');\n"
                     "end."));
    // An empty log shows that the statement after s.Add did not run.
    EXPECT_TRUE(log.empty());
    // Only part of the text is compared, so a position or other detail around the message does not
    // matter.
    EXPECT_NE(Error().find("Division by zero"), std::string::npos) << Error();
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// Writing past the end enlarges the set, while reading past the end raises an exception and leaves
// the size alone.
TEST_F(ClassesLibrary, BitsGrowWhenWritten) {
    ASSERT_TRUE(Run("var b: TBits; i: Integer;\n"
                    "begin\n"
                    "  b := TBits.Create;\n"
                    "  b.Size := 3;\n"
                    "  b.Bits[0] := True; b.Bits[1] := True;\n"
                    "  Log(IntToStr(b.OpenBit));\n"
                    "  b.Bits[9] := True;\n"
                    "  b.Bits[2] := True;\n"
                    "  Log(IntToStr(b.Size) + ' ' + IntToStr(b.OpenBit));\n"
                    "  try if b.Bits[10] then Log('?'); except Log(ExceptionParam); end;\n"
                    "  b.Free;\n"
                    "end."))
        << Error();
    // With bits 0 and 1 set in a set of 3, the first open bit is 2. Writing bit 9 raises the size
    // to 10, and once bit 2 is set the first open bit is 3. Bit 10 is one past the end, so reading
    // it fails.
    EXPECT_EQ(log, (Lines{"2", "10 3", "Bits index out of range"}));
}

// The buffer strings are given their length before each read, because a read fills the characters
// that are there and does not lengthen the string.
TEST_F(ClassesLibrary, MemoryStreamsWriteSeekAndReadBack) {
    ASSERT_TRUE(Run("var m, copy: TMemoryStream; buf: string; n: Integer;\n"
                    "begin\n"
                    "  m := TMemoryStream.Create;\n"
                    "  m.WriteBuffer('Hello, world', 12);\n"
                    "  Log(IntToStr(m.Position) + ' ' + IntToStr(m.Size));\n"
                    "  m.Seek(7, soFromBeginning);\n"
                    "  buf := '.....';\n"
                    "  n := m.Read(buf, 5);\n"
                    "  Log(IntToStr(n) + ' ' + buf);\n"
                    "  m.Position := -5; m.Seek(2, soFromEnd);\n"
                    "  n := m.Write('!!', 2);\n"
                    "  Log(IntToStr(n) + ' ' + IntToStr(m.Size));\n"
                    "  m.Seek(-3, soFromCurrent);\n"
                    "  buf := '...';\n"
                    "  m.ReadBuffer(buf, 3);\n"
                    "  Log(buf);\n"
                    "  copy := TMemoryStream.Create;\n"
                    "  Log(IntToStr(copy.CopyFrom(m, 0)) + ' ' + IntToStr(copy.Position));\n"
                    "  copy.SetSize(5); copy.Position := 0;\n"
                    "  buf := '     '; copy.Read(buf, 5);\n"
                    "  Log(buf);\n"
                    "  try m.ReadBuffer(buf, 5); except Log(ExceptionParam); end;\n"
                    "  m.Clear;\n"
                    "  Log(IntToStr(m.Size));\n"
                    "end."))
        << Error();
    // Seek(2, soFromEnd) moves from 12 to 14, so writing two bytes makes the size 16 and leaves a
    // gap at 12 and 13 that reads as zeros. Going back 3 reads bytes 13 to 15, a zero and "!!";
    // the expected string needs its explicit length, as a plain literal would end at the zero.
    // CopyFrom with a count of 0 copies the whole source, 16 bytes.
    EXPECT_EQ(log, (Lines{"12 12", "5 world", "2 16", std::string("\0!!", 3),
                          "16 16", "Hello", "Stream read error", "0"}));
    // Neither stream is freed by the script, so both must go with the run.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// A position far past the end is accepted, since it takes no memory. It is the write there that
// would need 2147483647 + 1 bytes, one more than a signed 32-bit size can hold, and it must fail
// without wrapping round.
TEST_F(ClassesLibrary, MemoryStreamsStayWithinTheirBound) {
    ASSERT_TRUE(Run("var m: TMemoryStream;\n"
                    "begin\n"
                    "  m := TMemoryStream.Create;\n"
                    "  try m.Size := 2147483647; except Log(ExceptionParam); end;\n"
                    "  m.Position := 2147483647;\n"
                    "  try m.Write('x', 1); except Log(ExceptionParam); end;\n"
                    "  Log(IntToStr(m.Size));\n"
                    "end."))
        << Error();
    // The final 0 shows that neither refused growth left the stream partly enlarged.
    EXPECT_EQ(log, (Lines{"Out of memory while expanding memory stream", "Out of memory while expanding memory stream", "0"}));
}

// The count is checked against the string's length before any byte moves; without that, reading 4
// bytes into 'abc' would write past the end of its text.
TEST_F(ClassesLibrary, ABufferStringShorterThanTheCountIsRefused) {
    // Read and Write normally report a short transfer through their result, yet here they raise
    // the same exception as the Buffer forms: the fault lies in the buffer, not in the stream.
    for (const char* call : {"m.Read(buf, 4)", "m.Write(buf, 4)", "m.ReadBuffer(buf, 4)", "m.WriteBuffer(buf, 4)"}) {
        SCOPED_TRACE(call);
        // The fixture's log is emptied on each pass, so the exact comparison below sees the lines
        // of one call.
        log.clear();
        ASSERT_TRUE(Run(std::string("var m: TMemoryStream; buf: string;\n"
                                    "begin\n"
                                    "  m := TMemoryStream.Create; m.Size := 10;\n"
                                    "  buf := 'abc';\n"
                                    "  try ") + call + "; except Log(ExceptionParam); end;\n"
                                    "  Log(buf + ' ' + IntToStr(m.Position));\n"
                                    "end."))
            << Error();
        // The stream holds 10 bytes, so the refusal cannot come from a lack of data. An unchanged
        // buffer and a position of 0 show that nothing was transferred first.
        EXPECT_EQ(log, (Lines{"The buffer string holds 3 characters, fewer than the 4 asked for", "abc 0"}));
    }
}

// Reading into a string writes the bytes into the variable named, made
// the only holder of its text first; whatever shared the text keeps it (a
// function's literal result, a constant, another variable). The same holds
// for the routines of the engine that change a string in place.
TEST_F(ClassesLibrary, WritingIntoAStringChangesOnlyTheVariableNamed) {
    // One row: the statements to run, a Pascal expression that shows the variables afterwards, and
    // the text it should give.
    struct Case {
        const char* statements;
        const char* shown;
        const char* expected;
    };
    // The stream holds WXYZ, so a changed t reads WXYZ, and an 'abcd' next to it is a holder that
    // must keep its text. Calling Lit again after the change shows whether the function's own
    // literal was overwritten. For the string routines, Delete(t, 2, 2) takes 'bc' out of 'abcd'
    // and leaves 'ad', and Insert at 2 gives 'aqbcd'.
    const Case cases[] = {
        {"t := Lit; M.Read(t, 4);", "Lit + ' ' + t", "abcd WXYZ"},
        {"t := Lit; M.ReadBuffer(t, 4);", "Lit + ' ' + t", "abcd WXYZ"},
        {"t := C; u := t; M.Read(t, 4);", "C + ' ' + u + ' ' + t", "abcd abcd WXYZ"},
        {"SetArrayLength(a, 1); a[0] := Lit; u := a[0]; M.ReadBuffer(a[0], 4);", "u + ' ' + a[0]", "abcd WXYZ"},
        {"t := Lit; u := t; t[2] := 'x';", "Lit + ' ' + u + ' ' + t", "abcd abcd axcd"},
        {"t := Lit; u := t; SetLength(t, 2);", "Lit + ' ' + u + ' ' + t", "abcd abcd ab"},
        {"t := Lit; u := t; Delete(t, 2, 2);", "Lit + ' ' + u + ' ' + t", "abcd abcd ad"},
        {"t := Lit; u := t; Insert('q', t, 2);", "Lit + ' ' + u + ' ' + t", "abcd abcd aqbcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        log.clear();
        // The common start uses t to fill the stream and then rewinds it, so each row has to
        // assign t before using it as the target.
        ASSERT_TRUE(Run(std::string("const C = 'abcd';\n"
                                    "var M: TMemoryStream; t, u: string; a: array of string;\n"
                                    "function Lit: string;\n"
                                    "begin\n"
                                    "  Result := 'abcd';\n"
                                    "end;\n"
                                    "begin\n"
                                    "  M := TMemoryStream.Create; t := 'WXYZ'; M.Write(t, 4); M.Position := 0;\n  ") +
                        c.statements + "\n  Log(" + c.shown + ");\n  M.Free;\nend."))
            << Error();
        EXPECT_EQ(log, Lines{c.expected});
    }
    // The bytes read need a variable to go to.
    EXPECT_FALSE(Compile("var M: TMemoryStream; begin M := TMemoryStream.Create; M.Read('abcd', 4); end."));
}

// The same file is read through a file stream, a handle stream and the list's own file methods, to
// show that they agree on both the position and the contents.
TEST_F(ClassesLibrary, FileStreamsSaveAndReloadAStringList) {
    ASSERT_TRUE(Run("var s, t: TStringList; f: TFileStream; h: THandleStream; buf: string;\n"
                    "begin\n"
                    "  s := TStringList.Create;\n"
                    "  s.CommaText := 'alpha,beta,\"gamma delta\"';\n"
                    "  f := TFileStream.Create(" + Lit("list.txt") + ", fmCreate);\n"
                    "  s.SaveToStream(f);\n"
                    "  f.Free;\n"
                    "  f := TFileStream.Create(" + Lit("list.txt") + ", fmOpenRead or fmShareDenyWrite);\n"
                    "  h := THandleStream.Create(f.Handle);\n"
                    "  buf := '......';\n"
                    "  h.ReadBuffer(buf, 6);\n"
                    "  Log(buf + ' ' + IntToStr(f.Position));\n"
                    "  t := TStringList.Create;\n"
                    "  t.LoadFromStream(f);\n"
                    "  Log(t.CommaText);\n"
                    "  f.Free;\n"
                    "  Log(IntToStr(h.Read(buf, 1)));\n"
                    "  t.LoadFromFile(" + Lit("list.txt") + ");\n"
                    "  t.Add('epsilon');\n"
                    "  t.SaveToFile(" + Lit("list.txt") + ");\n"
                    "  s.LoadFromFile(" + Lit("list.txt") + ");\n"
                    "  Log(IntToStr(s.Count) + ' ' + s[3]);\n"
                    "end."))
        << Error();
    // h uses the descriptor of f, so its read of "alpha\n" moves the position of f to 6, and
    // LoadFromStream carries on from there with two lines left. Once f is freed its handle is no
    // longer usable, and h.Read gives 0 bytes. The reloaded file has three lines and gains
    // 'epsilon' at index 3.
    EXPECT_EQ(log, (Lines{"alpha\n 6", "beta,\"gamma delta\"", "0", "4 epsilon"}));
    // Each line is written with a single #10, the last one too.
    EXPECT_EQ(ReadAll(Path("list.txt")), "alpha\nbeta\ngamma delta\nepsilon\n");
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// Each way of opening or saving is aimed at something it cannot use. The failure has to reach the
// script as an exception it can catch, and what stands at the path must be left as it was.
TEST_F(ClassesLibrary, FilesThatCannotBeOpenedRaiseScriptExceptions) {
    fs::create_directory(Path("dir"));
    // Opening a pipe for reading normally waits until a writer comes, so an open that did not rule
    // pipes out would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    { std::ofstream(Path("keep.txt")) << "old"; }
    struct Case {
        const char* statement;
        std::string message;  // the start of the exception's text
    };
    // The @ markers stand for paths that are known only at run time. The messages contain the path
    // without quotes, so they are built with Path, while the statements get a quoted literal from
    // expand. Rows that end at the closing quote, or before a number, leave the rest of the text
    // open.
    const Case cases[] = {
        {"f := TFileStream.Create(@missing, fmOpenRead);", "Cannot open file \"" + Path("missing") + "\". No such file"},
        {"f := TFileStream.Create(@dir, fmOpenRead);", "Cannot open file \"" + Path("dir") + "\". not a regular file"},
        {"f := TFileStream.Create(@dir, fmCreate);", "Cannot create file \"" + Path("dir") + "\". Is a directory"},
        {"f := TFileStream.Create(@fifo, fmOpenReadWrite);", "Cannot open file \"" + Path("fifo") + "\""},
        {"f := TFileStream.Create(@keep, 3);", "Cannot open file \"" + Path("keep.txt") + "\". Invalid file mode 3"},
        {"f := TFileStream.Create(@keep, fmOpenRead or $80);", "Cannot open file \"" + Path("keep.txt") + "\". Invalid file mode"},
        {"s.LoadFromFile(@dir);", "Cannot open file \"" + Path("dir") + "\". not a regular file"},
        {"s.LoadFromFile(@fifo);", "Cannot open file \"" + Path("fifo") + "\". not a regular file"},
        {"m.LoadFromFile(@missing);", "Cannot open file \"" + Path("missing") + "\". No such file"},
        {"s.SaveToFile(@dir);", "Cannot write file \"" + Path("dir") + "\": not a regular file"},
        {"m.SaveToFile(@fifo);", "Cannot write file \"" + Path("fifo") + "\": not a regular file"},
        {"r := TResourceStream.Create(0, 'LOGO', 'RCDATA');", "Resource LOGO not found"},
        {"r := TResourceStream.CreateFromID(0, 7, 'RCDATA');", "Resource 7 not found"},
    };
    // Takes the statement by value and edits the copy, so the table keeps its markers. For
    // example, @keep becomes the quoted path of keep.txt.
    auto expand = [&](std::string text) {
        // The first element spells out std::pair, which fixes the element type; the remaining
        // braces are converted to it.
        for (auto [name, file] : {std::pair{"@missing", "missing"}, {"@dir", "dir"}, {"@fifo", "fifo"},
                                  {"@keep", "keep.txt"}}) {
            // Searches again from the start after each replacement until no marker is left. The
            // literal put in must not contain the marker itself, or this loop would not end.
            for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::strlen(name), Lit(file));
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        log.clear();
        ASSERT_TRUE(Run("var f: TFileStream; s: TStringList; m: TMemoryStream; r: TResourceStream;\n"
                        "begin\n"
                        "  s := TStringList.Create; m := TMemoryStream.Create;\n"
                        "  try " + expand(c.statement) + " except Log(ExceptionParam); end;\n"
                        "end."))
            << Error();
        // Exactly one line means exactly one exception: none would mean that the open was
        // accepted. The next check reads log[0] and relies on this one stopping the test.
        ASSERT_EQ(log.size(), 1u);
        // rfind with a start of 0 can match only at the beginning, so this is a prefix test; the
        // system's wording after the prefix may vary.
        EXPECT_EQ(log[0].rfind(c.message, 0), 0u) << log[0];
    }
    // The refused modes must be rejected before the file is opened in a way that could empty it.
    EXPECT_EQ(ReadAll(Path("keep.txt")), "old");
    // Saving to a directory's name must not have replaced the directory with a file.
    EXPECT_TRUE(fs::is_directory(Path("dir")));
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// What scripts may not open, whatever the name: a device, a file of the
// kernel's file systems (the program's own memory among them) and a link
// that stands for one of the program's open descriptors, also when a
// symbolic link leads there.
TEST_F(ClassesLibrary, DevicesKernelFilesAndDescriptorLinksAreRefused) {
    { std::ofstream(Path("held.txt")) << "held"; }
    // Kept open through the whole loop, so that the descriptor links in the table lead to a real
    // open file. Their refusal then comes from the kind of link and not from a missing target.
    const int held = ::open(Path("held.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string fd = std::to_string(held);
    // The three links give an ordinary name to each refused kind, so a check of the name's text
    // alone would let them through; what the name leads to has to be examined.
    fs::create_symlink("/dev/null", Path("null-link"));
    fs::create_symlink("/proc/self/mem", Path("mem-link"));
    fs::create_symlink("/proc/self/fd/" + fd, Path("fd-link"));
    // The message names the reason, and the rows rely on which reason wins: /proc/self/fd/N lies
    // in the proc file system too, but is reported as a link to an open file.
    const std::string device = "a device, not a regular file";
    const std::string proc = "a file of the kernel's proc file system";
    const std::string link = "named through a link to an open file";
    struct Case {
        std::string statement;
        std::string message;  // the start of the exception's text
    };
    // Reading, writing, creating, loading and saving are all covered, since each could reach the
    // file by a path of its own. /dev/fd and /dev/stdout lead to /proc/self/fd on Linux, so they
    // count as descriptor links and not as devices.
    std::vector<Case> cases = {
        {"f := TFileStream.Create('/proc/self/mem', fmOpenReadWrite);", "Cannot open file \"/proc/self/mem\". " + proc},
        {"f := TFileStream.Create(" + Lit("mem-link") + ", fmOpenWrite);", "Cannot open file \"" + Path("mem-link") + "\". " + proc},
        {"f := TFileStream.Create('/dev/null', fmOpenReadWrite);", "Cannot open file \"/dev/null\". " + device},
        {"f := TFileStream.Create(" + Lit("null-link") + ", fmCreate);", "Cannot create file \"" + Path("null-link") + "\". " + device},
        {"f := TFileStream.Create('/proc/self/fd/" + fd + "', fmOpenRead);", "Cannot open file \"/proc/self/fd/" + fd + "\". " + link},
        {"f := TFileStream.Create('/dev/fd/" + fd + "', fmOpenReadWrite);", "Cannot open file \"/dev/fd/" + fd + "\". " + link},
        {"f := TFileStream.Create(" + Lit("fd-link") + ", fmOpenRead);", "Cannot open file \"" + Path("fd-link") + "\". " + link},
        {"f := TFileStream.Create('/dev/stdout', fmOpenWrite);", "Cannot open file \"/dev/stdout\". " + link},
        {"s.LoadFromFile('/proc/self/status');", "Cannot open file \"/proc/self/status\". " + proc},
        {"m.LoadFromFile('/dev/fd/" + fd + "');", "Cannot open file \"/dev/fd/" + fd + "\". " + link},
        {"m.LoadFromFile('/dev/zero');", "Cannot open file \"/dev/zero\". " + device},
        {"s.SaveToFile('/proc/self/mem');", "Cannot write file \"/proc/self/mem\": " + proc},
        {"m.SaveToFile('/proc/self/fd/" + fd + "');", "Cannot write file \"/proc/self/fd/" + fd + "\": " + link},
        {"m.SaveToFile(" + Lit("null-link") + ");", "Cannot write file \"" + Path("null-link") + "\": " + device},
    };
    // Any file of the sys file system that this machine has.
    for (const char* file : {"/sys/kernel/uevent_seqnum", "/sys/kernel/address_bits", "/sys/devices/system/cpu/online"}) {
        // The files differ from one kernel to another, so the first one found adds a single row. A
        // machine with none of them adds no row, and the test still runs.
        if (!fs::is_regular_file(file)) continue;
        cases.push_back({std::string("f := TFileStream.Create('") + file + "', fmOpenRead);",
                         std::string("Cannot open file \"") + file + "\". a file of the kernel's sys file system"});
        break;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        log.clear();
        // The list and the memory stream are given contents first, so that the save rows have
        // something to write and would do damage if they were let through.
        ASSERT_TRUE(Run("var f: TFileStream; s: TStringList; m: TMemoryStream;\n"
                        "begin\n"
                        "  s := TStringList.Create; s.Add('x'); m := TMemoryStream.Create; m.WriteBuffer('y', 1);\n"
                        "  try " + c.statement + " except Log(ExceptionParam); end;\n"
                        "end."))
            << Error();
        ASSERT_EQ(log.size(), 1u);
        // Compares the start only, so more text may follow the reason without failing the test.
        EXPECT_EQ(log[0].rfind(c.message, 0), 0u) << log[0];
    }
    ::close(held);
    // No row may have changed the file through its descriptor.
    EXPECT_EQ(ReadAll(Path("held.txt")), "held");
    // Creating or saving through the link was refused, and the link itself was not replaced by a
    // new regular file either.
    EXPECT_TRUE(fs::is_symlink(Path("null-link")));
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// A new size takes effect on the file at once. Shrinking must not leave the position beyond the
// end, where the next write would open a gap.
TEST_F(ClassesLibrary, FileStreamsChangeTheirSize) {
    ASSERT_TRUE(Run("var f: TFileStream;\n"
                    "begin\n"
                    "  f := TFileStream.Create(" + Lit("sized.bin") + ", fmCreate);\n"
                    "  f.Size := 10; f.Position := 8;\n"
                    "  f.Size := 4;\n"
                    "  Log(IntToStr(f.Size) + ' ' + IntToStr(f.Position));\n"
                    "  try f.Size := -5; except Log(ExceptionParam); end;\n"
                    "  f.Free;\n"
                    "end."))
        << Error();
    // The size goes from 10 to 4 while the position is 8, and the position comes back as 4. A
    // negative size raises an exception before it reaches the file.
    EXPECT_EQ(log, (Lines{"4 4", "Cannot set the stream's size: the size -5 is negative"}));
    // Read from the file system once the stream is freed: the refused -5 left the 4 bytes in
    // place.
    EXPECT_EQ(fs::file_size(Path("sized.bin")), 4u);
}

// Handle 1 is the process's standard output, which no file stream opened. A script may make the
// object, but transfers through it move nothing, so a script cannot reach descriptors of the
// program by guessing numbers.
TEST_F(ClassesLibrary, HandleStreamsReachOnlyTheFilesOfFileStreams) {
    ASSERT_TRUE(Run("var h: THandleStream; buf: string;\n"
                    "begin\n"
                    "  h := THandleStream.Create(1);\n"
                    "  Log(IntToStr(h.Write('text', 4)) + ' ' + IntToStr(h.Handle));\n"
                    "  buf := 'x';\n"
                    "  Log(IntToStr(h.Read(buf, 1)) + ' ' + IntToStr(h.Seek(0, soFromEnd)));\n"
                    "  h.Free;\n"
                    "end."))
        << Error();
    // Write and Read report 0 bytes and Seek reports -1, all without an exception. The Handle
    // property still gives back the 1 it was created with.
    EXPECT_EQ(log, (Lines{"0 1", "0 -1"}));
}

// Saves over an existing, longer file and then looks for remains, both in the file's contents and
// in the directory.
TEST_F(ClassesLibrary, MemoryStreamsSaveToFilesAtomically) {
    { std::ofstream(Path("data.bin")) << "previous content"; }
    ASSERT_TRUE(Run("var m, back: TMemoryStream; buf: string;\n"
                    "begin\n"
                    "  m := TMemoryStream.Create;\n"
                    "  m.WriteBuffer('new', 3);\n"
                    "  m.SaveToFile(" + Lit("data.bin") + ");\n"
                    "  back := TMemoryStream.Create;\n"
                    "  back.LoadFromFile(" + Lit("data.bin") + ");\n"
                    "  buf := '...'; back.Read(buf, 3);\n"
                    "  Log(buf + ' ' + IntToStr(back.Size));\n"
                    "  back.Clear;\n"
                    "  back.LoadFromStream(m);\n"
                    "  back.Seek(0, soFromEnd);\n"
                    "  m.SaveToStream(back);\n"
                    "  Log(IntToStr(back.Size));\n"
                    "end."))
        << Error();
    // LoadFromStream puts the 3 bytes of m into back, and SaveToStream writes the same 3 at the
    // end, which makes 6. Both therefore carry the whole contents of m.
    EXPECT_EQ(log, (Lines{"new 3", "6"}));
    // The old text was longer than the new, so writing over it without shortening the file would
    // leave its tail behind "new".
    EXPECT_EQ(ReadAll(Path("data.bin")), "new");
    // Nothing but the file itself is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Steps through a small form text token by token. The script must call NextToken exactly as often
// as there are tokens, so a changed source line needs its calls changed too. The stream is cleared
// and reused for the output of HexToBinary while the parser is still in the middle of its text.
TEST_F(ClassesLibrary, TheParserReadsSymbolsStringsAndNumbers) {
    ASSERT_TRUE(Run("var m: TMemoryStream; p: TParser; t: string;\n"
                    "begin\n"
                    "  m := TMemoryStream.Create;\n"
                    "  t := 'object Form1: TForm' + #10 + '  Caption = ''It''''s''#33' + #10 +\n"
                    "       '  Left = -12' + #10 + '  Scale = 1.5e2' + #10 + '  Data = {0A0B}' + #10 + 'end';\n"
                    "  m.WriteBuffer(t, Length(t));\n"
                    "  m.Position := 0;\n"
                    "  p := TParser.Create(m);\n"
                    "  p.CheckTokenSymbol('OBJECT');\n"
                    "  p.NextToken;\n"
                    "  Log(p.TokenComponentIdent + ' ' + IntToStr(p.SourceLine));\n"
                    "  p.NextToken; p.CheckToken(':'); p.NextToken;\n"
                    "  if p.TokenSymbolIs('tform') then Log('class ' + p.TokenString);\n"
                    "  p.NextToken; p.NextToken; p.NextToken;\n"
                    "  if p.Token = toString then Log(p.TokenString + ' ' + IntToStr(p.SourceLine));\n"
                    "  p.NextToken; p.NextToken; p.NextToken;\n"
                    "  Log(IntToStr(p.TokenInt) + ' ' + IntToStr(p.SourcePos));\n"
                    "  p.NextToken; p.NextToken; p.NextToken;\n"
                    "  if p.Token = toFloat then Log(FloatToStr(p.TokenFloat));\n"
                    "  p.NextToken; p.NextToken; p.NextToken;\n"
                    "  p.CheckToken('{');\n"
                    "  m.Clear;\n"
                    "  p.HexToBinary(m);\n"
                    "  Log(IntToStr(m.Size) + ' ' + p.TokenString);\n"
                    "  p.NextToken; p.NextToken;\n"
                    "  if p.Token = toEOF then Log('eof');\n"
                    "  try p.CheckToken(toSymbol); except Log(ExceptionParam); end;\n"
                    "  try p.ErrorStr('Custom'); except Log(ExceptionParam); end;\n"
                    "  m.Free;\n"
                    "  try p.HexToBinary(m); except Log(ExceptionParam); end;\n"
                    "  p.Free;\n"
                    "end."))
        << Error();
    EXPECT_EQ(log, (Lines{"Form1 1", "class TForm", "It's! 2", "-12 52", "150", "2 }", "eof",
                          "Identifier expected on line 6", "Custom on line 6",
                          "The object passed has been freed"}));
}

// Items can join through Add, Insert, their own constructor or the Collection property, and leave
// through Free, Collection := nil or Clear. The count, the indexes and the IDs have to stay in
// step through each of these.
TEST_F(ClassesLibrary, CollectionsAddInsertReindexAndFindByID) {
    ASSERT_TRUE(Run("var c: TCollection; a, b, x: TCollectionItem; i: Integer;\n"
                    "begin\n"
                    "  c := TCollection.Create;\n"
                    "  a := c.Add; a.DisplayName := 'a';\n"
                    "  b := TCollectionItem.Create(c); b.DisplayName := 'b';\n"
                    "  x := c.Insert(0);\n"
                    "  Log(IntToStr(c.Count) + ' ' + c.Items[0].DisplayName + ' ' + IntToStr(x.ID) + ' ' + IntToStr(a.Index));\n"
                    "  x.Index := 2;\n"
                    "  Log(c.Items[0].DisplayName + c.Items[1].DisplayName + ' ' + IntToStr(x.Index));\n"
                    "  if c.FindItemID(1) = b then Log('found b');\n"
                    "  if c.FindItemID(9) = nil then Log('no 9');\n"
                    "  c.BeginUpdate; c.EndUpdate;\n"
                    "  c.Items[2] := a;\n"
                    "  Log(x.DisplayName + ' ' + IntToStr(c.Count));\n"
                    "  a.Free;\n"
                    "  Log(IntToStr(c.Count) + ' ' + c.Items[0].DisplayName);\n"
                    "  try x.Index := 5; except Log(ExceptionParam); end;\n"
                    "  x.Collection := nil;\n"
                    "  Log(IntToStr(c.Count) + ' ' + IntToStr(x.Index));\n"
                    "  x.Collection := c;\n"
                    "  Log(IntToStr(c.Count) + ' ' + IntToStr(x.ID));\n"
                    "  c.Clear;\n"
                    "  Log(IntToStr(c.Count));\n"
                    "  try b.DisplayName := 'gone'; except Log(ExceptionToString(ExceptionType, ExceptionParam)); end;\n"
                    "end."))
        << Error();
    // IDs follow creation and not position: a is 0, b is 1, and x is 2 although it was inserted
    // first. An item without a name shows its class name. Assigning to Items[2] copies the name of
    // a into x and does not swap the objects, so the count stays at 3. An item outside a
    // collection has index -1, and x gets a new ID of 3 when it rejoins. Clear frees the items, so
    // b is dead afterwards.
    EXPECT_EQ(log, (Lines{"3 TCollectionItem 2 1", "ab 2", "found b", "no 9", "a 3", "2 b",
                          "List index out of bounds (5)", "1 -1", "2 3", "0",
                          "Could not call proc (object has been freed)"}));
    // The collection itself is never freed by the script, and x has changed owner twice, so this
    // catches both a leaked item and one released twice.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// What the class library holds is charged to the script memory budget:
// each growth below passes a small budget and ends the run with "Out Of
// Memory", and the memory goes back once the run is cleared.
TEST_F(ClassesLibrary, GrowthBeyondTheMemoryBudgetIsOutOfMemory) {
    { std::ofstream(Path("lines.txt")) << std::string(4 << 20, '\n'); }
    // what names the row in failure output; the other two are put together into a script,
    // declarations first.
    struct Case {
        const char* what;
        const char* variables;
        std::string statements;
    };
    // Each row passes 16 MiB (16777216 bytes) by adding up: 64 strings of 1 MiB, 200000000 bits or
    // 25000000 bytes, eight streams of 4000000, 400 writes of 65536, or 40000 names of 1000. The 4
    // MiB file would fit as plain bytes, but as a list it is over four million strings. The
    // 6000000-byte stream fits too, so the parsers must be charged as well, and 300000 empty lists
    // pass the limit only if each is charged about 56 bytes or more.
    const Case cases[] = {
        {"1 MiB strings in a list", "s: TStringList; t: string; i: Integer;",
         "s := TStringList.Create; t := StringOfChar('x', 1048576); for i := 1 to 64 do s.Add(t);"},
        {"a file of line ends in a list", "s: TStringList;",
         "s := TStringList.Create; s.LoadFromFile(" + Lit("lines.txt") + ");"},
        {"a bit set", "b: TBits;", "b := TBits.Create; b.Size := 200000000;"},
        {"memory streams sized", "m: TMemoryStream; i: Integer;",
         "for i := 1 to 8 do begin m := TMemoryStream.Create; m.SetSize(4000000); end;"},
        {"a memory stream written", "m: TMemoryStream; t: string; i: Integer;",
         "m := TMemoryStream.Create; t := StringOfChar('x', 65536); for i := 1 to 400 do m.WriteBuffer(t, 65536);"},
        {"files in memory streams", "m: TMemoryStream; i: Integer;",
         "for i := 1 to 8 do begin m := TMemoryStream.Create; m.LoadFromFile(" + Lit("lines.txt") + "); end;"},
        {"parsers of a stream", "m: TMemoryStream; p: TParser; i: Integer;",
         "m := TMemoryStream.Create; m.SetSize(6000000);"
         " for i := 1 to 4 do begin m.Position := 0; p := TParser.Create(m); end;"},
        {"named collection items", "c: TCollection; it: TCollectionItem; t: string; i: Integer;",
         "c := TCollection.Create; t := StringOfChar('x', 1000);"
         " for i := 1 to 40000 do begin it := c.Add; it.DisplayName := t; end;"},
        {"objects never freed", "s: TStringList; i: Integer;", "for i := 1 to 300000 do s := TStringList.Create;"},
    };
    // The budget is a setting outside the fixture, so the old value is kept here and put back
    // after each row.
    const size_t budget = ScriptMemoryBudget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set relative to what is in use now, so each row has 16 MiB of its own whatever earlier
        // rows or the fixture still hold.
        SetScriptMemoryBudget(ScriptMemoryUsed() + (16u << 20));
        const size_t before = ScriptMemoryUsed();
        EXPECT_FALSE(Run(std::string("var ") + c.variables + "\nbegin\n  " + c.statements + "\nend."));
        EXPECT_EQ(host.GetRuntimeErrorCode(), erOutOfMemory);
        EXPECT_EQ(host.GetRuntimeErrorText(), "Out Of Memory");
        // A failed run may still hold its variables and objects. Stopping it and compiling an
        // empty script clears them, so the memory can be measured afterwards.
        host.StopScript();
        ASSERT_TRUE(Compile("begin end."));
        // Allows 1 MiB of difference for what the host itself keeps, far less than the 16 MiB a
        // leaked row would leave.
        EXPECT_LT(ScriptMemoryUsed(), before + (1u << 20));
        SetScriptMemoryBudget(budget);
    }
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers' own memory hides the script's
// A figure of this process's memory from /proc/self/status ("VmRSS",
// "VmSize"), in KiB; -1 when it is not there.
long MemoryKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    // A line looks like "VmRSS:     1234 kB". The colon is part of the match, so a longer field
    // name does not fit, and stol skips the blanks and stops before the unit, giving 1234.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The growths that once went far past the budget stop near it: each runs
// in a child process under a budget of 64 MiB, ends with "Out Of Memory",
// and its peak resident memory stays within the budget and a small
// constant above what it started with. (The child's address space is
// limited too, so that a growth the budget missed fails instead of taking
// the machine's memory.)
TEST_F(ClassesLibrary, GrowthStopsNearTheBudget) {
    // Budget is 67108864 bytes and Slack 16777216. The file is 40 MiB, so its bytes alone would
    // fit the budget, but its nearly 42 million empty strings do not.
    constexpr long Budget = 64 << 20, Slack = 16 << 20;
    { std::ofstream(Path("lines.txt")) << std::string(40 << 20, '\n'); }
    // The requests are far larger than the budget: 2147483647 bits take 256 MiB, as does each
    // memory stream, so a single one is already too much. The charge therefore has to be checked
    // before the memory is taken, or the peak would show it.
    const std::string cases[] = {
        "var s: TStringList; t: string; i: Integer;\n"
        "begin s := TStringList.Create; t := StringOfChar('x', 1048576); for i := 1 to 1000 do s.Add(t); end.",
        "var b: TBits; i: Integer;\n"
        "begin for i := 1 to 8 do begin b := TBits.Create; b.Size := 2147483647; end; end.",
        "var m: TMemoryStream; i: Integer;\n"
        "begin for i := 1 to 8 do begin m := TMemoryStream.Create; m.SetSize(268435456); end; end.",
        "var s: TStringList;\nbegin s := TStringList.Create; s.LoadFromFile(" + Lit("lines.txt") + "); end.",
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script);
        // Measured before the fork, because the child starts with a copy of this process and both
        // limits below are counted from that starting point.
        const long startKiB = MemoryKiB("VmRSS"), sizeKiB = MemoryKiB("VmSize");
        ASSERT_GT(startKiB, 0);
        // A separate process is needed for each script: peak memory never goes down within a
        // process, and an address space limit set here would also bind the tests that follow.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The present address space in bytes plus 1 GiB. That is well above the 64 MiB budget,
            // so the budget should stop the script first and this limit matters only if it does
            // not.
            const rlim_t room = (rlim_t(sizeKiB) << 10) + (rlim_t(1) << 30);
            const rlimit limit{room, room};
            ::setrlimit(RLIMIT_AS, &limit);
            // Changes the child's copy alone, so the parent has no budget to restore.
            SetScriptMemoryBudget(ScriptMemoryUsed() + Budget);
            // Exit code 2 sets a child that cannot run even an empty script apart from a script
            // that ended the wrong way. _exit skips the fixture's TearDown and the exit handlers,
            // so the child does not delete the directory the parent still uses.
            if (!Run("begin end.")) ::_exit(2);  // the limit leaves room for a run
            const bool ran = Run(script);
            ::_exit(!ran && host.GetRuntimeErrorCode() == erOutOfMemory ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        // wait4 is used because it returns the resource usage of this one child along with its
        // status.
        ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
        // Code 0 means that the script failed with erOutOfMemory. A child ended by a signal, such
        // as a crash or the kernel reclaiming memory, fails here too, since WIFEXITED is then
        // false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // On Linux ru_maxrss is in KiB, like the VmRSS figure, so the limit in bytes is shifted
        // down to match: 80 MiB becomes 81920 KiB.
        EXPECT_LE(usage.ru_maxrss - startKiB, (Budget + Slack) >> 10);
    }
}
#endif

// The switch is read when a script is compiled, so it must be set before the first Compile. It
// removes the stream types and also the list methods that work on files.
TEST_F(ClassesLibrary, WithoutStreamsTheStreamNamesAreUnknown) {
    classes.EnableStreams = false;
    // The third script names no stream type at all, and fails because LoadFromFile is not declared
    // on the list.
    for (const char* script : {"var s: TStream; begin end.", "var f: TFileStream; begin end.",
                               "var s: TStringList; begin s := TStringList.Create; s.LoadFromFile('x'); end."}) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(Compile(script));
        EXPECT_NE(Messages().find("Unknown"), std::string::npos) << Messages();
    }
    // The rest of the library has to stay usable, so a list can still be made, filled, read and
    // freed.
    ASSERT_TRUE(Run("var s: TStringList; begin s := TStringList.Create; s.Add('x'); Log(s.Text); s.Free; end."))
        << Error();
    EXPECT_EQ(log, Lines{"x\n"});
}

}  // namespace
