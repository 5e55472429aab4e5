// The standard library through whole scripts: TObject, TPersistent and
// TComponent, the objects' lifetime, and what a script cannot load.
#include "library_test_support.h"

#include <string>
#include <vector>

namespace {

using StandardLibrary = LibraryHost;
using Lines = std::vector<std::string>;

// One owner with two owned components runs through naming, lookup, reordering and destruction.
// Each Log call adds one entry to log, so the expected list below reads in the order of the
// script's statements.
TEST_F(StandardLibrary, ComponentsOwnNameAndFindTheirComponents) {
    ASSERT_TRUE(Run("var c, a, b: TComponent;\n"
                    "begin\n"
                    "  c := TComponent.Create(nil);\n"
                    "  a := TComponent.Create(c);\n"
                    "  b := TComponent.Create(c);\n"
                    "  a.Name := 'First'; b.Name := 'Second';\n"
                    "  a.Tag := 42; b.DesignInfo := -7;\n"
                    "  Log(IntToStr(c.ComponentCount) + ' ' + c.Components[1].Name + ' ' +\n"
                    "      IntToStr(c.FindComponent('FIRST').Tag) + ' ' + IntToStr(b.DesignInfo));\n"
                    "  if c.FindComponent('none') = nil then Log('none');\n"
                    "  if (a.Owner = c) and (c.Owner = nil) then Log('owners');\n"
                    "  b.ComponentIndex := 0;\n"
                    "  Log(c.Components[0].Name + ' ' + IntToStr(a.ComponentIndex) + ' ' + IntToStr(c.ComponentIndex));\n"
                    "  b.ComponentIndex := 99;\n"
                    "  Log(c.Components[1].Name);\n"
                    "  Log(IntToStr(c.ComponentState));\n"
                    "  c.DestroyComponents;\n"
                    "  Log(IntToStr(c.ComponentCount));\n"
                    "  c.Free;\n"
                    "end."))
        << Error();
    // FindComponent ignores case: 'FIRST' finds the component named First and its Tag of 42.
    // Setting b's ComponentIndex to 0 pushes a from 0 to 1, while c, which has no owner, reports
    // -1. An index of 99 is past the end and puts b in the last place, so Components[1] is Second
    // again. DestroyComponents empties c but leaves c itself usable, hence the final count of 0.
    EXPECT_EQ(log, (Lines{"2 Second 42 -7", "none", "owners", "Second 1 -1", "Second", "0", "0"}));
    // DestroyComponents took a and b, and c.Free took c, so nothing is left for the end of the run
    // to clean up.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

TEST_F(StandardLibrary, ComponentNamesMustBeUniqueIdentifiers) {
    // TryName catches the exception inside the script, so a refused name becomes a log line and
    // the run itself still succeeds.
    ASSERT_TRUE(Run("var c, a, b: TComponent;\n"
                    "procedure TryName(x: TComponent; n: string);\n"
                    "begin\n"
                    "  try x.Name := n; Log('ok ' + x.Name); except Log(ExceptionParam); end;\n"
                    "end;\n"
                    "begin\n"
                    "  c := TComponent.Create(nil);\n"
                    "  a := TComponent.Create(c); b := TComponent.Create(c);\n"
                    "  TryName(a, 'Button1');\n"
                    "  TryName(b, 'BUTTON1');\n"
                    "  TryName(b, '1st');\n"
                    "  TryName(b, '');\n"
                    "  c.Free;\n"
                    "end."))
        << Error();
    // BUTTON1 collides with Button1 because names are compared without regard to case, and the
    // message quotes the name as it was given. The check covers components of the same owner, here
    // a and b under c.
    EXPECT_EQ(log, (Lines{"ok Button1", "A component named BUTTON1 already exists", "'1st' is not a valid component name",
                          "ok "}));
}

TEST_F(StandardLibrary, FreeingAnOwnerFreesWhatItOwnsAndUsingThemIsAnError) {
    // The script never frees a itself: freeing c does it, and the variable a still refers to the
    // dead object. The run must stop at a.Tag.
    EXPECT_FALSE(Run("var c, a: TComponent;\n"
                     "begin\n"
                     "  c := TComponent.Create(nil);\n"
                     "  a := TComponent.Create(c);\n"
                     "  c.Free;\n"
                     "  Log('freed');\n"
                     "  a.Tag := 1;\n"
                     "  Log('not reached');\n"
                     "end."));
    // The entry proves that c.Free itself succeeded and that the error came from the statement
    // after it.
    EXPECT_EQ(log, Lines{"freed"});
    EXPECT_EQ(Error(), "Could not call proc (object has been freed)");
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

struct UseAfterFreeCase {
    const char* what;
    const char* statement;  // after o.Free, with o a TComponent
};
constexpr UseAfterFreeCase kUseAfterFree[] = {
    {"method", "o.DestroyComponents;"},
    {"property read", "Log(IntToStr(o.ComponentCount));"},
    {"published property", "Log(o.Name);"},
    {"double free", "o.Free;"},
};

// Every case builds the same five-line program around its statement and must end in the same
// error, whether the dead object is reached by a method, a property or a second Free.
TEST_F(StandardLibrary, UseAfterFreeAndDoubleFreeAreRunTimeErrors) {
    for (const auto& c : kUseAfterFree) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Run(std::string("var o: TComponent;\nbegin\n  o := TComponent.Create(nil);\n  o.Free;\n  ") +
                         c.statement + "\nend."));
        EXPECT_EQ(Error(), "Could not call proc (object has been freed)");
        // The first o.Free is on row 4 and the case's statement on row 5, so the bound rejects an
        // error reported at the creation on row 3 or earlier.
        EXPECT_GE(host.GetRuntimeErrorRow(), 4u);
    }
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

TEST_F(StandardLibrary, FreeOnNilDoesNothingAndCreateMakesTheNamedClass) {
    // Both Assign calls raise inside a try, so the run goes on. The cast at the end goes through
    // o, declared as TObject, and still reaches the component's Name.
    ASSERT_TRUE(Run("var o: TObject; p: TPersistent; c: TComponent;\n"
                    "begin\n"
                    "  o := nil; o.Free;\n"
                    "  o := TObject.Create; o.Free;\n"
                    "  c := TComponent.Create(nil);\n"
                    "  p := TPersistent.Create;\n"
                    "  try p.Assign(c); except Log(ExceptionParam); end;\n"
                    "  try p.Assign(nil); except Log(ExceptionParam); end;\n"
                    "  if c is TPersistent then Log('is');\n"
                    "  o := c;\n"
                    "  Log(TComponent(o).Name + '.');\n"
                    "end."))
        << Error();
    // The message names the class of the source object, with the word nil in its place when there
    // is none. The lone dot is the Name of a component that was never given one, followed by the
    // '.' the script adds.
    EXPECT_EQ(log, (Lines{"Cannot assign a TComponent to a TPersistent", "Cannot assign a nil to a TPersistent", "is", "."}));
    // p and c were left behind: the end of the run freed them.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

TEST_F(StandardLibrary, ObjectsLeftByTheScriptAreFreedWithTheirOwners) {
    // Each pass makes an owner and two owned components. Even passes free the owner; odd ones drop
    // the only variable that held it, so 100 passes leave 300 objects for the end of the run.
    // Those must be freed once each, though an owner also frees what it owns.
    ASSERT_TRUE(Run("var i: Integer; c: TComponent;\n"
                    "begin\n"
                    "  for i := 1 to 200 do begin\n"
                    "    c := TComponent.Create(nil);\n"
                    "    TComponent.Create(c); TComponent.Create(c);\n"
                    "    if i mod 2 = 0 then c.Free;\n"
                    "  end;\n"
                    "end."))
        << Error();
    EXPECT_EQ(ObjLiveCount(), liveBefore);
    // A second run of the same program starts clean as well.
    EXPECT_TRUE(host.ExecuteScript());
    // ExecuteScript runs the program already loaded, without compiling it again, so objects
    // tracked from the first run must not carry over into the second.
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

TEST_F(StandardLibrary, ObjectsLeftByAFailedRunAreFreedToo) {
    // The divisor is a variable holding 0, so the division fails at run time, when the owner and
    // its component already exist.
    EXPECT_FALSE(Run("var c: TComponent; i: Integer;\n"
                     "begin\n"
                     "  c := TComponent.Create(nil);\n"
                     "  TComponent.Create(c);\n"
                     "  i := 0; i := 1 div i;\n"
                     "end."));
    EXPECT_EQ(ObjLiveCount(), liveBefore);
}

// Declared to scripts, never bound: such a script compiles without a
// message, but its byte code does not load.
struct UnboundCase {
    const char* statement;
    // The start of the import's name as the load error prints it. For a property, a trailing @
    // marks the write: reading Owner works in the first test, and only assigning to it cannot be
    // loaded.
    const char* importName;
};
constexpr UnboundCase kUnbound[] = {
    {"c.Destroying;", "class:TCOMPONENT|DESTROYING|"},
    {"c.FreeNotification(c);", "class:TCOMPONENT|FREENOTIFICATION|"},
    {"c.InsertComponent(c);", "class:TCOMPONENT|INSERTCOMPONENT|"},
    {"c.RemoveComponent(c);", "class:TCOMPONENT|REMOVECOMPONENT|"},
    {"c.Owner := nil;", "class:TCOMPONENT|OWNER@|"},
};

TEST_F(StandardLibrary, DeclaredButUnboundMembersDoNotLoad) {
    for (const auto& c : kUnbound) {
        SCOPED_TRACE(c.statement);
        // Compile also covers loading, so it returns false here even though the compiler accepted
        // the source. The message count of 0 and the erCannotImport code below tell the two stages
        // apart.
        EXPECT_FALSE(Compile(std::string("var c: TComponent;\nbegin\n  c := nil;\n  ") + c.statement + "\nend."));
        EXPECT_EQ(host.GetCompilerMessageCount(), 0u) << Messages();
        EXPECT_EQ(host.GetRuntimeErrorCode(), erCannotImport);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test that lets more text follow the name.
        EXPECT_EQ(Error().rfind(std::string("Cannot Import ") + c.importName, 0), 0u) << Error();
    }
}

TEST_F(StandardLibrary, InterfaceVariablesCompareAndAssignWithNil) {
    ASSERT_TRUE(Run("var i: IUnknown;\n"
                    "begin\n"
                    "  i := nil;\n"
                    "  if i = nil then Log('nil');\n"
                    "end."))
        << Error();
    EXPECT_EQ(log, Lines{"nil"});
}

TEST_F(StandardLibrary, WithoutTheClassesLibraryTheStandardOneStays) {
    // The flag has to be cleared before the first Run, since it decides which types the compiler
    // knows.
    classes.EnableClasses = false;
    ASSERT_TRUE(Run("var c: TComponent; begin c := TComponent.Create(nil); c.Free; Log('ok'); end.")) << Error();
    EXPECT_FALSE(Compile("var s: TStringList; begin end."));
    // Unlike an unbound member, a type that was not declared is refused by the compiler, so the
    // failure shows up in its messages.
    EXPECT_NE(Messages().find("Unknown type 'TStringList'"), std::string::npos) << Messages();
}

}  // namespace
