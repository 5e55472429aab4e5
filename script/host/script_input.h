// The script's input dialogs: InputInt, InputBool and InputQuery. The
// dialogs themselves belong to the shell (its window, or a prompt on
// standard output answered on standard input in console mode); these
// routines hand the question over and write the answer back only when the
// user confirmed, so a cancelled dialog leaves the script's variable as it
// was. Without a shell every dialog counts as cancelled.
#pragma once

#include <cstdint>
#include <string>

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
