// A scripted stand-in for the shell's services: the level file field, a
// record of every call, and the answers the input dialogs give.
#pragma once

#include "script/host/script_api_services.h"

#include <string>
#include <vector>

struct FakeServices : ScriptApiServices {
    std::string levelFileName;
    std::vector<std::string> calls;  // "Alert:text", "InputInt:caption|prompt|value|min|max", ...

    // The next dialog's answer: confirmed or cancelled, and what the user
    // typed (in place of the pre-filled value when confirmed).
    bool confirm = true;
    std::string answerText;
    int32_t answerInt = 0;
    bool answerBool = false;

    std::string LevelFileName() override { return levelFileName; }
    void Alert(const std::string& text) override { calls.push_back("Alert:" + text); }
    bool InputQuery(const std::string& caption, const std::string& prompt, bool maskInput,
                    std::string& value) override {
        calls.push_back("InputQuery:" + caption + "|" + prompt + "|" + (maskInput ? "masked" : "plain") + "|" +
                        value);
        if (confirm) value = answerText;
        else value = "changed although cancelled";
        return confirm;
    }
    bool InputInt(const std::string& caption, const std::string& prompt, int32_t& value, int32_t min,
                  int32_t max) override {
        calls.push_back("InputInt:" + caption + "|" + prompt + "|" + std::to_string(value) + "|" +
                        std::to_string(min) + "|" + std::to_string(max));
        value = confirm ? answerInt : -12345;
        return confirm;
    }
    bool InputBool(const std::string& caption, const std::string& prompt, bool& value) override {
        calls.push_back("InputBool:" + caption + "|" + prompt + "|" + (value ? "true" : "false"));
        value = confirm ? answerBool : !value;
        return confirm;
    }
    bool InputChoice(const std::string& caption, const std::string& prompt, std::string& value,
                     const std::vector<std::string>& items) override {
        std::string call = "InputChoice:" + caption + "|" + prompt + "|" + value;
        for (const std::string& item : items) call += "|" + item;
        calls.push_back(call);
        value = confirm ? answerText : "changed although cancelled";
        return confirm;
    }
};
