// Objects scripts make. Every object a script's constructor call creates is
// remembered by the executer it ran in; when the run ends the host frees
// those the script left behind (FreeScriptObjects), so a script that
// forgets a Free leaks nothing past its run. Objects go in the order their
// owners would free them: an object nobody owns is freed, newest first,
// and takes what it owns with it (a component its owned components, a
// collection its items); an object owned by something the script did not
// make stays with its owner.
//
// The list lives as a resource of the executer, so a program that is
// cleared (a new compile, the executer's end) frees the rest as well.
#pragma once

class TPSExec;
class TObject;

// Remembers an object a script made in this executer.
void AdoptScriptObject(TPSExec& exec, TObject* object);
// Frees every remembered object that is still alive, as described above.
void FreeScriptObjects(TPSExec& exec);
