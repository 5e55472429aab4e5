// The script's input dialogs: InputInt, InputBool and InputQuery, and
// InputChoice for host programs (scripts cannot call it). The dialogs
// themselves belong to the shell (its window, or a prompt on standard
// output answered on standard input in console mode); these routines hand
// the question over and write the answer back only when the user
// confirmed, so a cancelled dialog leaves the script's variable as it was.
// Without a shell every dialog counts as cancelled.
//
// The window lays out the InputInt, InputBool and InputChoice dialogs in
// dialog units (InputDialogLayout below), so they keep their proportions
// with any default font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/host/script_api_services.h"

// A whole number within Min..Max, pre-filled with AValue. The shell applies
// the bounds to the answer as a spin edit would; when Min > Max the bounds
// do not apply.
bool InputInt(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
              int32_t& AValue, int32_t Min, int32_t Max);
// A check box whose caption is the prompt, checked as AValue.
bool InputBool(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
               bool& AValue);
// A line of text, pre-filled with Value, shown masked when MaskInput.
bool ScriptInputQuery(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
                      bool MaskInput, std::string& Value);

// The longest text the choice dialog's combo box takes.
inline constexpr std::size_t MaxChoiceLength = 255;
// A combo box that lists AItems and starts with AValue; any text may be
// typed. On OK, AValue is the box's text and AIsItem tells whether that
// text is one of the items; AIsItem is False after a cancel.
bool InputChoice(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
                 std::string& AValue, const std::vector<std::string>& AItems, bool& AIsItem);

// The character size to use where none is measured.
struct CharSize {
    int32_t cx, cy;
};
CharSize FixedCharSize();
// a * b div c without overflow in the product (div truncates toward zero).
// Raises EDivByZero for c = 0 and EIntError when the quotient does not fit.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// ---- Dialog units ----
// The average character size of the default font: the width of this
// sample div 52 (not 67, its length: the measure is meant to run wide)
// and the sample's height. Horizontal sizes are then multiples of cx / 4,
// vertical ones of cy / 8, each rounded down.
inline constexpr const char* DialogUnitSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890()|_ ";
inline constexpr int32_t DialogUnitSampleDivisor = 52;
CharSize DialogUnits(int32_t sampleWidth, int32_t sampleHeight);

struct DialogRect {
    int32_t left, top, width, height;
    bool operator==(const DialogRect&) const = default;
};
// Where everything of an input dialog goes, in pixels of its client area.
// The field is the spin edit, the check box or the combo box.
struct InputDialogLayout {
    bool hasLabel;  // an empty prompt has no label
    DialogRect label;
    int32_t clientWidth, clientHeight;
    DialogRect field, ok, cancel;
};
// promptLength: the prompt's length in characters (0: no label).
InputDialogLayout LayoutInputDialog(CharSize units, std::size_t promptLength);
