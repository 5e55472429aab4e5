// What the script API needs from the program's shell: the level file field
// (LoadLevel finds the level set in its directory, and the compile-time
// constants LEVELNUMBER and FILENAME come from it), the message box and the
// input dialogs. The shell implements it (its window, or standard
// input and output in console mode); the script engine never builds a
// dialog of its own.
//
// Every call comes on the program's one thread while a script compiles or
// runs. The signatures are those of the shell's script host events, so
// the shell can forward them one to one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScriptApiServices {
public:
    virtual ~ScriptApiServices() = default;

    // The text of the level file field.
    virtual std::string LevelFileName() = 0;
    // A message box, or a level-0 message in console mode.
    virtual void Alert(const std::string& text) = 0;
    // True with the new value when the user confirmed; false when
    // cancelled. value is the pre-filled answer on entry.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                            std::string& value) = 0;
    virtual bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                          int32_t max) = 0;
    virtual bool InputBool(const std::string& caption, const std::string& prompt, bool& value) = 0;
    // A combo box listing items, starting with value; any text may be
    // typed. No script calls it: a shell without it answers Cancel.
    virtual bool InputChoice(const std::string& /*caption*/, const std::string& /*prompt*/, std::string& /*value*/,
                             const std::vector<std::string>& /*items*/) {
        return false;
    }
};
