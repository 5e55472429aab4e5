/*
 * Defines the longer texts that the header declares extern: the help and about messages and the
 * script the editor starts with.
 */
#include "app/window_layout.h"

// A const object at namespace scope is private to its source file by default; the extern
// declaration in the included header is what lets other files link to it.
const char* const HelpText =
    "Quillmark help: see the README file that comes with the program, and the example scripts in its "
    "examples folder.";

const char* const AboutText =
    "Quillmark BETA 3\r\n"
    "A script tool for Quarrex level files.\r\n"
    "\r\n"
    "Built with C++20, CMake, GoogleTest and Qt 6.";

// One element per editor line, without line ends. The vector is built during static
// initialization, so initializers of globals in other source files must not read it. The first
// element has the same text as IncludeLine.
const std::vector<std::string> DefaultScriptLines = {
    "{$I quillmark.qmk}",
    "(* This is a default Script in Quillmark ",
    "which simply outputs some information",
    "about the currently loaded level*)",
    "var",
    "  I: Integer;{ We need one integer variable for a few for-loops}",
    "",
    "begin",
    "// Show some standard data...",
    "  Mess(Filename);",
    "  Mess('Level Name: ' + level.name);",
    "  Mess('Level Author: ' + level.author);",
    "  Messi('Current level was saved with game version', [level.game_version]);",
    "",
    "// Show envelopes",
    "  for I:=0 to 3 do",
    "  if level.envelope[I].text <> '' then",
    "  Mess('envelope ' + IntToStr(I+1) + ': ' + level.envelope[I].text);",
    "",
    "// Show descriptions of Custom Elements",
    "  for I:=1 to 256 do",
    "  if element_info[CE(I)].modified_settings then",
    "    Mess('CE' + IntToStr(I) + ': ' + element_info[CE(I)].description);",
    "",
    "// Show descriptions of Group Elements",
    "  for I:=1 to 32 do",
    "  if element_info[GE(I)].modified_settings then",
    "    Mess('GE' + IntToStr(I) + ': ' + element_info[GE(I)].description);",
    "end.",
};
