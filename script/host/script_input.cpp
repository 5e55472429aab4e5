/*
 * Puts a script's questions to the shell and works out where the controls of an input dialog go.
 * The question routines share one path: without services they return False, otherwise the shell
 * gets a copy of the caller's value, which is stored back only after a confirmed answer. The
 * layout takes a character size, such as one from DialogUnits or FixedCharSize, and turns dialog
 * units into whole pixels through MulDiv.
 */
#include "script/host/script_input.h"

#include <algorithm>
#include <limits>

#include "core/exceptions.h"

bool InputInt(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
              int32_t& AValue, int32_t Min, int32_t Max) {
    if (!services) return false;
    // The shell edits this copy, so a number it changed before a cancel never reaches AValue.
    int32_t value = AValue;
    if (!services->InputInt(ACaption, APrompt, value, Min, Max)) return false;
    // Whatever the shell's dialog did, the answer keeps to the bounds.
    AValue = Min <= Max ? std::clamp(value, Min, Max) : value;
    return true;
}

bool InputBool(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
               bool& AValue) {
    if (!services) return false;
    bool value = AValue;
    if (!services->InputBool(ACaption, APrompt, value)) return false;
    AValue = value;
    return true;
}

bool ScriptInputQuery(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
                      bool MaskInput, std::string& Value) {
    if (!services) return false;
    std::string value = Value;
    if (!services->InputQuery(ACaption, APrompt, MaskInput, value)) return false;
    Value = std::move(value);
    return true;
}

bool InputChoice(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
                 std::string& AValue, const std::vector<std::string>& AItems, bool& AIsItem) {
    // Cleared ahead of both early returns, so a missing shell and a cancel report the same.
    AIsItem = false;
    if (!services) return false;
    std::string value = AValue;
    if (!services->InputChoice(ACaption, APrompt, value, AItems)) return false;
    // The search must precede the move below, which leaves value unspecified. The match is exact:
    // typing "red" for an item "Red" yields False.
    AIsItem = std::find(AItems.begin(), AItems.end(), value) != AItems.end();
    AValue = std::move(value);
    return true;
}

CharSize FixedCharSize() { return {8, 8}; }

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) throw EDivByZero("Division by zero");
    // The product of two 32-bit factors fits 64 bits, so only the quotient needs a range check:
    // -2147483648 * -1 / 1 gives 2147483648, one too many.
    const int64_t quotient = int64_t{a} * b / c;
    if (quotient < std::numeric_limits<int32_t>::min() || quotient > std::numeric_limits<int32_t>::max())
        throw EIntError("Integer overflow");
    return static_cast<int32_t>(quotient);
}

CharSize DialogUnits(int32_t sampleWidth, int32_t sampleHeight) {
    return {sampleWidth / DialogUnitSampleDivisor, sampleHeight};
}

InputDialogLayout LayoutInputDialog(CharSize units, std::size_t promptLength) {
    const int32_t cx = units.cx, cy = units.cy;
    // At 8 by 8, x(7) is 7 * 8 / 4 = 14 and y(19) is 19 * 8 / 8 = 19.
    auto x = [cx](int32_t n) { return MulDiv(n, cx, 4); };
    auto y = [cy](int32_t n) { return MulDiv(n, cy, 8); };
    InputDialogLayout layout{};
    layout.hasLabel = promptLength > 0;
    if (layout.hasLabel) {
        const int64_t width = static_cast<int64_t>(promptLength) * cx + 1;
        layout.label = {x(7), y(8), static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max())),
                        cy};
    }
    layout.clientWidth = x(172);
    layout.clientHeight = y(58);
    layout.field = {x(7), y(19), x(160), MulDiv(7, cy, 4)};
    // In dialog units OK ends at 37 + 50 = 87 and Cancel starts at 92, which leaves a gap of 5.
    const int32_t buttonTop = y(39), buttonWidth = x(50), buttonHeight = 2 * cy;
    layout.ok = {x(37), buttonTop, buttonWidth, buttonHeight};
    layout.cancel = {x(92), buttonTop, buttonWidth, buttonHeight};
    return layout;
}
