// The two script libraries the classes plug-in (plugins.h) brings to every
// compile: the standard library (TObject, TPersistent, TComponent and their
// types) and the classes library (string lists, bit sets, streams, the
// text parser, collections). Each has a compile-time half that declares to
// the compiler and a run-time half that binds the members in the class
// importer; the plug-in calls the standard library first.
#pragma once

class TPSPascalCompiler;
class TPSRuntimeClassImporter;
struct ScriptLibrary;

// The two libraries' tables (library_tables.h).
const ScriptLibrary& StandardLibrary();
const ScriptLibrary& ClassesLibrary();

void CompileTimeImportStd(TPSPascalCompiler& compiler);
void CompileTimeImportClasses(TPSPascalCompiler& compiler, bool streams);
void RunTimeImportStd(TPSRuntimeClassImporter& importer);
void RunTimeImportClasses(TPSRuntimeClassImporter& importer, bool streams);
