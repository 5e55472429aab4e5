#include "script/host/script_input.h"

#include <algorithm>

bool InputInt(ScriptApiServices* services, const std::string& ACaption, const std::string& APrompt,
              int32_t& AValue, int32_t Min, int32_t Max) {
    if (!services) return false;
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
